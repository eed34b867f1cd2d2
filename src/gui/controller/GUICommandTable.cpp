/*
 * Gathers the command mappings of the GUI's features into one call on a single module. Each
 * feature keeps its own mapping function, so a new feature needs a function of its own and a line
 * here.
 */
#include "gui/controller/GUICommandTable.h"

#include "gui/controller/core/coreCommands.h"
#include "gui/controller/phase/combat/CombatPhaseCommands.h"
#include "gui/controller/startup/StartupCommands.h"
#include "gui/view/bonus/DailyBonusCommands.h"
#include "gui/view/chest/ChestOpeningScreenMediator.h"
#include "gui/view/collection/MonsterCollectionScreenMediator.h"
#include "gui/view/details/MonsterDetailsScreenMediator.h"
#include "gui/view/grouping/groupingCommands.h"
#include "gui/view/home/homeCommands.h"
#include "gui/view/leaderboard/LeaderboardPopupMediator.h"
#include "gui/view/settings/SettingsPopupMediator.h"
#include "gui/view/shop/BuyProductPopupMediator.h"
#include "gui/view/story/storyCommands.h"
#include "gui/view/tutorial/tutorialCommands.h"

namespace gui {

void mapCommandTable(const mvc::Actor& module) {
    mapStartupCommands(module);
    // These commands look up their proxies when they run and not when they are mapped, so the
    // proxies have to be registered before the first loader notification is sent.
    mapLoaderCommands(module);
    mapSystemPopupCommands(module);
    mapHomeCommands(module);
    mapLeaderboardCommands(module);
    mapBuyProductCommands(module);
    mapSettingsCommands(module);
    mapStoryCommands(module);
    mapCollectionCommands(module);
    mapDetailsCommands(module);
    mapTutorialCommands(module);
    mapGroupingCommands(module);
    mapChestCommands(module);
    mapDailyBonusCommands(module);
    mapCombatPhaseCommands(module);
}

}  // namespace gui
