#pragma once

// The figures of a player's monsters, which the rules name by their sku.

#include "devserver/rules/Call.h"

namespace devserver {

/// The id under which the client knows a monster, and back again. `skuOfOwn` refuses an id that is not the player's.
std::string monsterId(const Player& owner, const std::string& sku);
std::string skuOfOwn(const Player& player, const std::string& id);

/// `attribute` is "health", "damage", "luck" or "regenerationrate".
double attributeOf(const Call& call, const std::string& sku, std::string_view attribute);
int maxHealth(const Call& call, const std::string& sku);
/// The time from no health to full health.
int recoverySeconds(const Call& call, const std::string& sku);
/// The factor by which the monster's items raise its "recovery" or "training".
double itemFactor(const Call& call, const std::string& sku, std::string_view bonus);

double currentHealth(const Call& call, const std::string& sku);
void setHealth(Call& call, const std::string& sku, double health);

/// Gives the player a monster at full health with its latest skills, in place of any of that kind.
void addMonster(Call& call, const std::string& sku, int level);
/// The same, except that a kind which the player owns already brings training points instead.
void gainMonster(Call& call, const std::string& sku, int level);

/// The training points for beating a monster of that level.
int trainingYield(const GameConfig& config, int level);

}  // namespace devserver
