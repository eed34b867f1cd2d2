#pragma once

#include <functional>

#include "TurnFixture.h"

// Pieces of effect descriptions and the row of a table of whole turns.

namespace impact::test {

inline constexpr auto SELF = "TARGET_SELF_SINGLE";
inline constexpr auto OTHER = "TARGET_OTHER_SINGLE";

/// The player lines of a hit of 20 from Pip's skill "fx" on Ozz.
inline const std::string PURE = "[1] pureDMGIncreased Ozz";
inline const std::string DEALS_20 = "[-1] actionDealsDamage Pip fx 20";

/// A formula, condition, trigger or action element with its parameters, as in "α=1.5".
std::string element(const std::string& tag, const std::string& nameAttribute, const std::string& name,
                    const std::vector<std::string>& parameters = {}, const std::string& attributes = {});

inline std::string formula(const std::string& name, const std::vector<std::string>& parameters = {}) {
    return element("formular", "name", name, parameters);
}

inline std::string action(const std::string& name, const std::vector<std::string>& parameters = {}) {
    return element("action", "name", name, parameters);
}

/// A direct effect `id` of the phase on the target with the body.
std::string direct(const std::string& id, const std::string& phase, const std::string& target, const std::string& body);

/// The hit of the turn's action on the opponent, in the phase "per".
std::string hit();

/// One whole turn of the player's monster, which plays the description `elements` against the opponent's.
struct TurnRow {
    const char* name;
    std::string elements;
    FighterBuild player{};
    FighterBuild opponent{};
    SkillSpec skill{.damage = 20};
    /// From 12345 the draws are 0.82415, 0.89824, 0.75616, 0.48696, ...; from 1 they are 0.16807, 0.75249, 0.50073,
    /// ...; from 42 they are 0.05894, 0.42223, 0.10009, ...
    std::int32_t seed = 12345;
    double playerHp = 80;
    double opponentHp = 80;
    unsigned draws = 0;
    /// Exactly the player lines of the turn, each as "[side] text".
    std::vector<std::string> readable{};
    /// Technical lines that the turn writes, each as "[side] text".
    std::vector<std::string> technical{};
    std::string trend = "default";
    /// Anything else the row checks.
    std::function<void(const TurnFixture&)> more{};
};

inline void PrintTo(const TurnRow& row, std::ostream* out) {
    *out << row.name;
}

/// Plays the row's turn and checks it.
class TurnTable : public TurnFixture, public testing::WithParamInterface<TurnRow> {
protected:
    void playRow();
};

std::string rowName(const testing::TestParamInfo<TurnRow>& row);

}  // namespace impact::test
