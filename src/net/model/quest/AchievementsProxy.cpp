/*
 * Turns configured achievements and the server's progress into one map and counts those with
 * something to collect. The map is built in full once, then changed by server messages, and each
 * change ends in a recheck. A recheck sets the count to zero, waits for the PvP configuration and
 * then recounts, because that configuration decides whether PvP achievements are locked. Until the
 * map exists, updates and requests do nothing.
 */
#include "net/model/quest/AchievementsProxy.h"

#include <algorithm>

#include "domain/proto/backpack.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "kernel/vo/quest/AchievementVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/runtime/Xml.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto LEVEL_REWARD = "level";

void applyProgress(AchievementVO& achievement, const domain::Achievement& message) {
    // The collected steps are capped by the progress, so the progress comes first.
    achievement.setProgress(message.progress());
    achievement.setRewardsCollected(message.rewards_collected());
}

}  // namespace

// Each threshold step fills up to three maps under its id. A step with id 2, progressBorder 50, a
// level reward of 3 and one other reward gives threshold 50, star entry 3 and a list of one
// reward.
Ref<AchievementVO> AchievementsProxy::build(const runtime::Xml& config, const domain::Achievement* message) {
    auto achievement = make<AchievementVO>(config.attribute("id"), config.attribute("type"),
                                           config.attribute("visibility"), config.attribute("payout") == "manual",
                                           config.intAttribute("sorting"), config.attribute("counter"));
    if (const auto formula = config.child("formula")) achievement->formula = formula.text();
    for (const auto& step : config.child("thresholds").children()) {
        const int id = step.intAttribute("id");
        achievement->thresholdConfig[id] = step.intAttribute("progressBorder");
        // This creates the list even for a step without ordinary rewards, so each configured step
        // has an entry.
        auto& rewards = achievement->rewardConfig[id];
        for (const auto& reward : step.children("reward")) {
            // A level reward is kept as a number apart from the rewards and does not appear in
            // their list.
            if (reward.attribute("type") == LEVEL_REWARD) {
                achievement->starConfig[id] = reward.intAttribute("amount");
            } else {
                rewards.push_back(make<RewardVO>(reward.intAttribute("amount"), reward.attribute("type"),
                                                 reward.attribute("subtype")));
            }
        }
    }
    // Progress is applied after the steps are filled in and before the check is sent, so the
    // receiver sees the complete achievement.
    if (message) applyProgress(*achievement, *message);
    send(NetModuleNotifications::CHECK_ACHIEVEMENT, achievement);
    return achievement;
}

void AchievementsProxy::addAchievements(const Messages& messages) {
    proxy<UserProxy>().userVO()->notifications.openAchievements = 0;
    achievements_.emplace();
    // The configuration decides what exists: an achievement without a message is built without
    // server progress, and a message without a configuration is ignored.
    for (const auto& [id, config] : proxy<QuestConfigLoaderProxy>().achievements()) {
        const auto message = std::find_if(messages.begin(), messages.end(),
                                          [&id = id](const auto& candidate) { return candidate.id() == id; });
        achievements_->set(id, build(config, message == messages.end() ? nullptr : &*message));
    }
    recheck(nullptr);
}

void AchievementsProxy::updateAchievements(const Messages& messages) {
    if (messages.empty() || !achievements_) return;
    const auto& configs = proxy<QuestConfigLoaderProxy>().achievements();
    for (const auto& message : messages) {
        if (auto* achievement = achievements_->find(message.id())) {
            // A known achievement is changed in place, so holders of it see the new progress. An
            // unknown one is built if it is configured, and otherwise dropped.
            applyProgress(**achievement, message);
        } else if (const auto* config = configs.find(message.id())) {
            achievements_->set(message.id(), build(*config, &message));
        }
    }
    recheck(nullptr);
}

void AchievementsProxy::requestAchievements(const Callback<AchievementMap>& onComplete) {
    // Nothing is called back in this case, so a caller must not wait for an answer before the
    // achievements are built.
    if (!achievements_) return;
    recheck(bind(this, [this, onComplete] {
        // Checked again because removing the proxy clears the map, which can happen while the
        // configuration loads.
        if (!achievements_) return;
        sendKernel(KernelNotifications::RESPONSE_ACHIEVEMENTS, *achievements_);
        onComplete(*achievements_);
    }));
}

void AchievementsProxy::updatedUserLevel() {
    // The level matters because a PvP lock records the user's level.
    if (achievements_) recheck(nullptr);
}

void AchievementsProxy::recheck(const Callback<>& onComplete) {
    proxy<UserProxy>().userVO()->notifications.openAchievements = 0;
    proxy<PvpConfigLoaderProxy>().loadPvp(bind(this, [this, onComplete] {
        recount();
        if (onComplete) onComplete();
    }));
}

void AchievementsProxy::recount() {
    if (!achievements_) return;
    auto& user = *proxy<UserProxy>().userVO();
    const auto* pvp = proxy<PvpConfigLoaderProxy>().pvp();
    int open = 0;
    for (const auto& achievement : achievements_->values()) {
        if (!achievement->visible()) continue;
        // The id is put in lower case first, so "Win_PvP_10" matches "pvp". Without a PvP
        // configuration no lock is set here.
        if (text::contains(text::toLower(achievement->id()), PVP) && pvp && !pvp->isEnabled(user.person())) {
            achievement->locked = AchievementVO::Lock{LEVEL_REWARD, pvp->neededStars(), user.level()};
        }
        // Counts achievements and not rewards: one with three rewards to collect adds 1.
        if (!achievement->locked && achievement->collectableRewards() > 0) ++open;
    }
    user.notifications.openAchievements = open;
}

}  // namespace net
