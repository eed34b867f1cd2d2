#pragma once

#include "kernel/analysis/IAnalysis.h"

namespace trellisk {
struct Access;
}

namespace kernel {

/// The one door for analytics: `Dudiz::hook().commit(Dudiz::STORY, {id, step, completed})`. Until the start-up has
/// found out whether the analytics service is usable, the hook only buffers. Dudiz.cpp lists each event's parameters.
struct Dudiz {
    static constexpr auto APP_START = "appStart";
    static constexpr auto CHEST_DECRYPT = "chestDecrypt";
    static constexpr auto CHEST_OPEN = "chestOpen";
    static constexpr auto COMBAT_COMPLETE = "combatComplete";
    static constexpr auto COMBAT_START = "combatStart";
    static constexpr auto GAME_SERVICES = "gameServices";
    static constexpr auto LEVEL_UP = "levelUp";
    static constexpr auto MINI_GAME = "miniGame";
    static constexpr auto MONSTER_CONVERT = "monsterConvert";
    static constexpr auto MONSTER_HEAL = "monsterHeal";
    static constexpr auto MONSTER_IN_COMBAT = "monsterInCombat";
    static constexpr auto MONSTER_UPGRADE = "monsterUpgrade";
    static constexpr auto PURCHASE = "purchase";
    static constexpr auto RESOURCE = "resource";
    static constexpr auto SKIP = "skip";
    static constexpr auto STORY = "story";
    static constexpr auto TUTORIAL = "tutorial";
    static constexpr auto NOTIFICATION_NOTIFY = "notificationNotify";
    static constexpr auto NOTIFICATION_SELECTED = "notificationSelected";

    // Properties of the player.
    static constexpr auto LEVEL_PROPERTY = "level";
    static constexpr auto TESTUSER_PROPERTY = "testuser";

    static IAnalysis& hook();
    static void screwHook(const trellisk::Access&, IAnalysis& analysis);

    /// The parameter object under an event's name or any other, for callers that fill one step by step. It is the
    /// same object for the whole run; `dump` empties it first.
    static runtime::Json& params(const std::string& name, bool dump = false);

    /// An event's parameter names in order; null for an unknown event.
    static const std::vector<std::string>* parameterNames(const std::string& event);
    /// Whether an event also enters the navigation history.
    static bool entersHistory(const std::string& event);
};

}  // namespace kernel
