/*
 * Loads the basic account files in one go and then lets the bootstrap result be evaluated.
 */
#include "net/model/config/UserConfigLoaderProxy.h"

#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "net/NetModuleNotifications.h"

namespace net {

using namespace kernel;

void UserConfigLoaderProxy::loadConfigs() {
    DebugUtils::addTimeLog("loading basics", this);
    loader_->add({"avatars", "userlevel", "chests", "trainingBooks", "chamber", "dailyBonus", "sounds"},
                 bind(this, &UserConfigLoaderProxy::onConfigsLoaded));
}

void UserConfigLoaderProxy::onConfigsLoaded() {
    // "avatars" and "sounds" may be missing without stopping the start. If one is installed but
    // unreadable, add() has already reported it, which failed() shows.
    if (!loader_->verify({"userlevel", "chests", "trainingBooks", "chamber", "dailyBonus"}) || failed()) return;
    DebugUtils::addTimeLog("loaded basics", this);
    sendKernel(KernelNotifications::HIDE_SPLASH, 2);
    send(NetModuleNotifications::EVALUATE_BOOTSTRAP_RESULT);
}

}  // namespace net
