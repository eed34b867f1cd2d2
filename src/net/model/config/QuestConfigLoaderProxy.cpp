/*
 * Loads the achievements, indexes them by id in file order and then passes the start-up on to the
 * user configuration.
 */
#include "net/model/config/QuestConfigLoaderProxy.h"

#include "kernel/messages/KernelNotifications.h"
#include "net/NetModuleNotifications.h"

namespace net {

void QuestConfigLoaderProxy::loadAchievements() {
    base_->add({"achievements"}, bind(this, &QuestConfigLoaderProxy::onAchievementsLoaded));
}

void QuestConfigLoaderProxy::onAchievementsLoaded() {
    // If the file is absent the start-up ends here: verify() has reported it, and the next step is
    // not requested.
    if (!base_->verify({"achievements"})) return;
    achievements_.clear();
    int position = 0;
    for (const auto& achievement : base_->getConfig("achievements").children()) {
        achievement.setAttribute("sorting", std::to_string(position++));
        achievements_.set(achievement.attribute("id"), achievement);
    }
    sendKernel(kernel::KernelNotifications::HIDE_SPLASH, 1);
    send(NetModuleNotifications::REQUEST_USER_CONFIGS);
}

}  // namespace net
