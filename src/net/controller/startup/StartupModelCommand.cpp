/*
 * Registers the net module's proxies during the start-up, in three stages: the configuration
 * loaders, then the service facades with the user's proxy, then the proxies for the shop,
 * monsters, world, quests and combat. StartupPhaseCommand runs it before StartupControllerCommand,
 * which maps the commands and sends GET_BOOTSTRAP, so the proxies are in place when those commands
 * look them up. Of the start parameters, the facades take the API path and environment, and the
 * user's proxy the environment and affiliate.
 */
#include "net/controller/startup/StartupModelCommand.h"

#include "kernel/vo/common/StartupVO.h"
#include "net/model/combat/RoundProxy.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/config/ShopConfigLoaderProxy.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/monsters/TrainingProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialPreventionProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "net/model/services/facades.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/shop/BillingProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "net/model/user/LeaderboardProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/StartCombatProxy.h"
#include "net/model/world/WorldProxy.h"

namespace net {

// The parameters are read without a null check; StartupPhaseCommand::executePhase throws on null
// before it runs this command.
void StartupModelCommand::execute(kernel::StartupVO* startup) {
    // The configuration comes first: the facades and the user's state ask for its common part as they are mapped.
    mapProxy<UniverseConfigLoaderProxy>();
    mapProxy<UserConfigLoaderProxy>();
    mapProxy<ShopConfigLoaderProxy>();
    mapProxy<MonsterConfigLoaderProxy>();
    mapProxy<QuestConfigLoaderProxy>();
    mapProxy<FunctionalItemConfigLoaderProxy>();
    mapProxy<PvpConfigLoaderProxy>();

    mapServiceFacades(*this, startup->apiPath, startup->environment);
    mapProxy<UserProxy>(startup->environment, startup->affiliate);

    // On other platforms no BillingProxy gets mapped, so code shared with them has to allow for
    // its absence.
    if (startup->isMobile()) mapProxy<BillingProxy>();
    mapProxy<TrainingProxy>();
    mapProxy<InventoryProxy>();
    mapProxy<ShopProxy>();
    mapProxy<MonsterProxy>();
    mapProxy<WorldProxy>();
    mapProxy<AchievementsProxy>();
    mapProxy<TutorialProxy>();
    mapProxy<MiniGameProxy>();
    mapProxy<StoryProxy>();
    mapProxy<RoundProxy>();
    mapProxy<StartCombatProxy>();
    mapProxy<SharedObjectProxy>();
    mapProxy<TutorialPreventionProxy>();
    mapProxy<LeaderboardProxy>();
}

}  // namespace net
