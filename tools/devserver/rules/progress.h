#pragma once

// A player's way through the game: the start, the days played and the achievements.

#include "devserver/rules/Call.h"

namespace devserver {

/// Gives an empty player what the configuration starts everyone with.
void welcome(Call& call);

bool initialTutorialCompleted(const Call& call);
int starsOf(const Player& player, std::string_view keyPrefix = "");

/// Moves the daily bonus on when a new day has begun in the player's time zone.
void noteTheDay(Call& call);
Seconds nextDayAt(const Player& player);

/// Counts every achievement afresh and pays those that are not collected by hand.
void updateAchievements(Call& call);
/// Pays the next step of an achievement. False when that has not been reached.
bool collectAchievementStep(Call& call, const Xml& achievement);

}  // namespace devserver
