#pragma once

// What the player pays and gets.

#include "devserver/rules/Call.h"

namespace devserver {

/// Takes the amount or refuses. Free currency that the player lacks is bought with premium currency.
void pay(Player& player, const std::string& currency, int amount);

/// `type` is "currency", "functionalItem" (in either case) or "monster".
void grant(Call& call, const std::string& type, const std::string& id, int amount);
/// Rolls and grants the `reward` children of an element, with amounts and chances multiplied by `factor`.
void grantRewards(Call& call, const Xml& holder, double factor = 1);
/// Rolls an element's `amount`, which is a number or a range such as "60-120".
int rollAmount(const Call& call, const Xml& element, double factor = 1);
/// What a spot holds when it is full: the lowest figure of its resource's range, the one that its pin on the map shows.
/// A harvest pays exactly this, so that the pin never promises less or more than the player gets.
int spotYield(const GameConfig& config, const std::string& spotId);

void grantChestContents(Call& call, const Chest& chest, double factor = 1);
/// Puts a won chest into the first empty slot, or outside the chamber.
void grantChest(Call& call, const Chest& chest);
void grantExperience(Call& call, int xp);

}  // namespace devserver
