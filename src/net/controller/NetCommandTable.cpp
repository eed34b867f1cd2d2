/*
 * Gathers the map functions of the net features behind a single call. Each function registers its
 * feature's commands on the module passed in. A new feature needs its header and its line here,
 * otherwise its commands stay unmapped.
 */
#include "net/controller/NetCommandTable.h"

#include "net/controller/account/AccountCommands.h"
#include "net/controller/achievement/AchievementCommands.h"
#include "net/controller/bootstrap/BootstrapCommands.h"
#include "net/controller/chest/ChestCommands.h"
#include "net/controller/combat/combatCommands.h"
#include "net/controller/log/LogCommands.h"
#include "net/controller/monsters/MonsterCommands.h"
#include "net/controller/pvp/PvpCommands.h"
#include "net/controller/settings/SettingsCommands.h"
#include "net/controller/shop/ShopCommands.h"
#include "net/controller/startup/StartupCommands.h"
#include "net/controller/tutorial/TutorialCommands.h"
#include "net/controller/user/LeaderboardCommands.h"
#include "net/controller/world/WorldCommands.h"

namespace net {

// One line for each feature, which maps its own commands. The order makes no difference.
void mapNetCommands(const mvc::Actor& module) {
    mapStartupCommands(module);
    // The steps mapped here unmap themselves as they run, so a second call of mapNetCommands would
    // make them ready to run again.
    mapBootstrapCommands(module);
    mapLogCommands(module);
    mapCombatCommands(module);
    mapLeaderboardCommands(module);
    mapWorldCommands(module);
    mapMonsterCommands(module);
    mapShopCommands(module);
    mapChestCommands(module);
    mapSettingsCommands(module);
    mapTutorialCommands(module);
    mapAchievementCommands(module);
    mapAccountCommands(module);
    mapPvpCommands(module);
}

}  // namespace net
