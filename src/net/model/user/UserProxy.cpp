/*
 * Keeps the player's progress, rating and daily bonus in step with the server and announces each
 * change to the kernel. Once the user object is initialized, it is published and its level handed
 * to the fight rules; later updates compare new values with the stored ones, animate the
 * difference, then store and publish them. The bonus object is built from the configuration at the
 * first bonus message and afterwards only updated. Its countdown moves the bonus on to the next
 * day without a server message, and reminders are planned for a fixed local hour.
 */
#include "net/model/user/UserProxy.h"

#include <algorithm>
#include <limits>

#include "domain/Reply.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/Push.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/user/LeaderboardProxy.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Xml.h"

namespace net {

// Null while no bootstrap is held, which is also the state after `onRemove`.
const domain::BootstrapResponse* UserProxy::bootstrapReply() const {
    return bootstrap ? bootstrap->as<domain::BootstrapResponse>() : nullptr;
}

using namespace kernel;

namespace {

bool isTestEnvironment(const std::string& environment) {
    return environment == "fixes" || environment == "staging" || environment == "testing";
}

/// The fight's catch rule counts the player's level as a signed 32-bit number, as it always has: the server replays it.
void setFightLevel(std::uint32_t level) {
    EffectManager::instance().setUserLevel(static_cast<std::int32_t>(level));
}

}  // namespace

UserProxy::UserProxy(std::string environment, std::string affiliate)
    : environment_(std::move(environment)), affiliate_(std::move(affiliate)) {}

UserConfigLoaderProxy& UserProxy::config() const {
    return proxy<UserConfigLoaderProxy>();
}

void UserProxy::onRegister() {
    // Nothing waits for it: the side change reads it much later.
    config().loadCommon(bind(this, [] {}));
}

void UserProxy::onRemove() {
    BaseVoProxy::onRemove();
    bootstrap.reset();
}

void UserProxy::onVoInitialized() {
    auto& user = *userVO();
    // A test environment can only raise the flag, never clear it. It is set before RESPONSE_USER
    // goes out, so receivers already see the final value.
    user.isEmployee = user.isEmployee || isTestEnvironment(environment_);
    sendKernel(KernelNotifications::SET_APP_LANGUAGE, user.language);
    sendKernel(KernelNotifications::RESPONSE_USER, &user);
    setFightLevel(user.level());
}

std::string UserProxy::progressTexture() const {
    return "icons/icon_" + userVO()->person().side().pathAbbr() + "_xp";
}

void UserProxy::updateProgress(std::uint32_t level, std::uint32_t xp) {
    auto& person = userVO()->person();
    TextureAtlasPresentation texture(progressTexture(), "hud");
    // A level change takes this branch even if the xp differs too, so one update starts at most
    // one animation.
    if (level != person.level()) {
        const std::int64_t amount = person.calculateNeededXP(level) + xp;
        RewardAnimatorInstance::animate(AnimatedRewardE::USER_PROGRESS, RewardAnimatorInstance::deltaOf(amount),
                                        &texture);
        if (auto* achievements = findProxy<AchievementsProxy>()) achievements->updatedUserLevel();
        sendKernel(KernelNotifications::TUTORIAL_USER_LEVEL_AMOUNT, level);
        // The levels gained are counted against the stored level, which is still the old one here:
        // going from 7 to 9 reports 2 received and 9 in total.
        Dudiz::hook().commit(Dudiz::LevelUp{.levelReceived = std::int64_t{level} - person.level(),
                                            .levelTotal = level,
                                            .xpReceived = amount,
                                            .xpTotal = xp});
        Dudiz::hook().setUserProperty(Dudiz::LEVEL_PROPERTY, std::to_string(level));
        setFightLevel(level);
    } else if (xp != person.xp()) {
        // Widened to signed 64 bits before subtracting, so that a drop stays negative: from 50 to
        // 20 gives -30, where unsigned 32-bit arithmetic would wrap to 4294967266.
        RewardAnimatorInstance::animate(AnimatedRewardE::USER_PROGRESS,
                                        RewardAnimatorInstance::deltaOf(std::int64_t{xp} - person.xp()), &texture);
    }
    // Stored only now, because the branches above need the old level and xp for their comparisons
    // and differences.
    person.setLevel(level);
    person.setXp(xp);
    // Cached rows may still show the old progress, so they are dropped; with reloading on, this
    // also requests new ones.
    if (auto* leaderboard = findProxy<LeaderboardProxy>()) leaderboard->clearList();
    sendKernel(KernelNotifications::RESPONSE_USER, userVO());
}

void UserProxy::updateRating(std::uint32_t rating) {
    userVO()->person().setRating(rating);
    sendKernel(KernelNotifications::RESPONSE_USER, userVO());
}

void UserProxy::updateBonus(const domain::DailyBonus& message) {
    if (!bonus_) createBonus(config().dailyBonus());
    bonus_->setSupplied(message.supplied());
    bonus_->consecutiveLogins = message.login_count_row();
    // The message counts in unsigned 64 bits but the timer takes an int, so larger values are
    // capped: 3,000,000,000 becomes 2,147,483,647 instead of turning negative.
    const int delta =
        static_cast<int>(std::min<std::uint64_t>(message.delta_next_day(), std::numeric_limits<int>::max()));
    // The timer is created once and then restarted, so `onNextBonusDay` is attached a single time
    // and runs once per day change.
    if (bonus_->consecutiveNext) {
        bonus_->consecutiveNext->restart(delta);
    } else {
        bonus_->consecutiveNext = TimerVO::countdown(delta);
        bonus_->consecutiveNext->onComplete.add(bind(this, &UserProxy::onNextBonusDay));
    }
    scheduleBonusReminder(bonus_->consecutiveNext->count());
    bonus_->cumulativeLogins = message.days_played();
    sendKernel(KernelNotifications::RESPONSE_DAILY_BONUS, bonus_);
}

void UserProxy::createBonus(const runtime::Xml& config) {
    bonus_ = make<DailyBonusVO>();
    for (const auto& bonus : config.child("consecutive").children("bonus")) {
        const int day = bonus.intAttribute("day");
        bonus_->consecutiveFactors[day] = bonus.numberAttribute("factor");
        // Takes the highest day whatever the order in the configuration: days 5, 1 and 3 give 5.
        bonus_->consecutiveLastDay = std::max(bonus_->consecutiveLastDay, day);
    }
    for (const auto& bonus : config.child("cumulative").children("bonus")) {
        const int day = bonus.intAttribute("day");
        RewardList rewards;
        for (const auto& reward : bonus.children("reward")) {
            rewards.push_back(
                make<RewardVO>(reward.intAttribute("amount"), reward.attribute("type"), reward.attribute("subtype")));
        }
        const auto picture = bonus.child("presentation").child("picUrl").text();
        bonus_->cumulativeRewards[day] = make<BonusRewardsVO>(picture, day, rewards);
        bonus_->cumulativeDays.push_back(day);
    }
    // The configuration need not list its days in order, but this list is kept ascending.
    std::stable_sort(bonus_->cumulativeDays.begin(), bonus_->cumulativeDays.end());
}

// Advances the bonus locally when the countdown ends: a new day starts, the bonus counts as not
// supplied, and both login counts rise by one. The next server message overwrites these values
// through `updateBonus`.
void UserProxy::onNextBonusDay() {
    bonus_->consecutiveNext->restart(DAY_SECONDS);
    bonus_->setSupplied(false);
    ++bonus_->consecutiveLogins;
    ++bonus_->cumulativeLogins;
    sendKernel(KernelNotifications::RESPONSE_DAILY_BONUS, bonus_);
    auto* notifications = Push::notifications();
    if (notifications && !bonus_->notification.empty()) {
        // Counts from a full day ahead, so the reminder falls after the day that has just begun.
        notifications->update(BONUS_CATEGORY, bonus_->notification,
                              getDelayToNextHourOfDay(DAY_SECONDS, BONUS_NOTIFICATION_HOUR));
    }
}

void UserProxy::scheduleBonusReminder(int untilNextDay) {
    auto* notifications = Push::notifications();
    if (!notifications) return;
    const int delay = getDelayToNextHourOfDay(untilNextDay, BONUS_NOTIFICATION_HOUR);
    // A stored id means the reminder exists and is moved; otherwise one is added and its id kept
    // for later updates.
    if (!bonus_->notification.empty()) {
        notifications->update(BONUS_CATEGORY, bonus_->notification, delay);
    } else {
        bonus_->notification = notifications->add(BONUS_CATEGORY, delay);
    }
}

// Returns the seconds from now to the first moment at or after `delay` seconds that lies in the
// given local hour. The target's minutes and seconds are kept. At 20:00 with a delay of 14,400 and
// hour 18, the target is midnight, the reminder 18:00 that day, and the result 79,200.
int UserProxy::getDelayToNextHourOfDay(int delay, int hour) {
    const auto now = runtime::wallTime();
    // Wall time is in milliseconds; the cast comes before the multiplication because an int would
    // overflow from about 2,147,484 seconds on.
    const auto target = now + static_cast<runtime::WallTime>(delay) * 1000;
    auto moment = runtime::LocalTime::at(target);
    moment.hour = hour;
    auto reminder = moment.toWallTime();
    // Replacing the hour can move the moment back before the target: 19:30 with hour 18 becomes
    // 18:30, so the next day's 18:30 is used.
    if (reminder < target || reminder < now) {
        ++moment.day;
        reminder = moment.toWallTime();
    }
    return static_cast<int>((reminder - now) / 1000);
}

}  // namespace net
