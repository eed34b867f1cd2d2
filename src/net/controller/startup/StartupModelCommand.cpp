#include "net/controller/startup/StartupModelCommand.h"

#include "kernel/vo/common/StartupVO.h"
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
#include "net/model/services/facades.h"
#include "net/model/shop/BillingProxy.h"
#include "net/model/shop/ShopProxy.h"

namespace net {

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

    if (startup->isMobile()) mapProxy<BillingProxy>();
    mapProxy<TrainingProxy>();
    mapProxy<InventoryProxy>();
    mapProxy<ShopProxy>();
    mapProxy<MonsterProxy>();
}

}  // namespace net
