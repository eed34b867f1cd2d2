/*
 * Creates config loaders whose failures and repair requests come back to this proxy and leave it
 * as kernel notifications. `loadIndispensable` adds a check after loading, and `failed_` lets only
 * the first failure cause a logout.
 */
#include "net/model/config/BaseConfigLoaderProxy.h"

#include "kernel/log/LogVO.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/user/UserProxy.h"

namespace net {

using namespace kernel;

namespace {
constexpr auto FAILURE_REASON = "Error Loading Config";
}

Ref<ConfigLoader> BaseConfigLoaderProxy::createLoader(const std::string& folder, bool required) {
    return make<ConfigLoader>(folder, required, bind(this, &BaseConfigLoaderProxy::reportFailure),
                              bind(this, &BaseConfigLoaderProxy::requestRepair));
}

void BaseConfigLoaderProxy::loadIndispensable(ConfigLoader& loader, const std::string& id,
                                              const Callback<>& onComplete) {
    // The callback keeps its own reference to the loader, so the loader lives until the callback
    // has run. Verification comes before `onComplete`.
    loader.add({id}, bind(this, [loader = Ref<ConfigLoader>(&loader), id, onComplete] {
                   loader->verify({id});
                   onComplete();
               }));
}

void BaseConfigLoaderProxy::requestRepair(ContentRepair& repair) {
    sendKernel(KernelNotifications::REPAIR_CONTENT, &repair);
}

void BaseConfigLoaderProxy::reportFailure(const std::string& path) {
    // One report is enough: the player is logged out by the first.
    if (failed_) return;
    // Set before anything is sent, so a further failure reported during the logout stops at the
    // check above.
    failed_ = true;
    Logger::instance().log(LogLevelE::FATAL, this, std::string(FAILURE_REASON) + ": " + path);
    const auto* users = findProxy<UserProxy>();
    // Without a user proxy or a user this is false, and the failure is still reported.
    const bool insider = users && users->userVO() && users->userVO()->isEmployeeOrAdmin();
    sendKernel(KernelNotifications::AUTO_LOGOUT, AutoLogOutVO{insider, FAILURE_REASON, path});
}

}  // namespace net
