/*
 * Runs the start-up step that loads the universe file and, once it is there, hands over to the
 * quest configuration.
 */
#include "net/model/config/UniverseConfigLoaderProxy.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "net/NetModuleNotifications.h"

namespace net {

using namespace kernel;

void UniverseConfigLoaderProxy::loadUniverse() {
    DebugUtils::addTimeLog("loading", this);
    Dudiz::hook().commit(Dudiz::AppStart{.id = 22, .step = "load configs", .completed = false});
    loader_->add({"universe"}, bind(this, &UniverseConfigLoaderProxy::onUniverseLoaded));
}

void UniverseConfigLoaderProxy::onUniverseLoaded() {
    // verify() also catches a file that is not installed, which add() skips silently; the chain
    // then stops.
    if (!loader_->verify({"universe"})) return;
    sendKernel(KernelNotifications::HIDE_SPLASH, 1);
    DebugUtils::addTimeLog("loaded", this);
    send(NetModuleNotifications::REQUEST_QUEST_CONFIGS);
}

}  // namespace net
