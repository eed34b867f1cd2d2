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

void grantChestContents(Call& call, const Chest& chest, double factor = 1);
/// Puts a won chest into the first empty slot, or outside the chamber.
void grantChest(Call& call, const Chest& chest);
void grantExperience(Call& call, int xp);

}  // namespace devserver
