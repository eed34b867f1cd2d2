#pragma once

#include "kernel/combat/BattleLog.h"

/// How the rules and the flow of a fight write to the battle log. A side is one of `BattleLog`'s, and
/// `CombatMonsterVO::logSide()` gives a monster's.
namespace kernel::battleLines {

inline constexpr auto BUNDLE = "battlelog";

/// A line in plain English, for support.
void technical(int side, const std::string& line);

/// A technical line of a label directly followed by a number, which is handed back.
double figure(int side, const std::string& label, double value);

/// A line for the player: the bundle's text for the key.
void localized(int side, const std::string& key, const std::vector<std::string>& arguments);

/// The text that `localized` would write.
std::string textOf(const std::string& key, const std::vector<std::string>& arguments);

}  // namespace kernel::battleLines
