#pragma once

// The player's state as the protocol tells it.

#include "devserver/rules/Call.h"

namespace devserver {

domain::Person personMessage(const Player& player);
domain::Team teamMessage(const Player& player, bool offense);
domain::Achievement achievementMessage(const Player& player, const std::string& id);
domain::FunctionalItem itemMessage(const Player& player, const std::string& id);

domain::Stage stageMessage(const Call& call, const Xml& location);
domain::Dungeon dungeonMessage(const Call& call, const Xml& location);
domain::Boss bossMessage(const Call& call, const Xml& location);
domain::Continent continentMessage(const Call& call, const std::string& id);

domain::BootstrapResponse bootstrapMessage(const Call& call);

/// Adds the new totals of whatever differs between `before` and the call's player.
void addChanges(const Call& call, Player before, domain::BackPack& backPack);

}  // namespace devserver
