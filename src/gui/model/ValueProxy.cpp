/*
 * Holds the opponent until its timer completes, and leads the text of a tapped notification to the
 * screen it concerns. The text reaches handleAction from the listener set in onRegister or from
 * replayPendingAction; the shared state flags decide whether it is kept, dropped or passed on to
 * route.
 */
#include "gui/model/ValueProxy.h"

#include "gui/GUINotifications.h"
#include "kernel/log/Logger.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "platform/controls/PopUpManager.h"

namespace gui {

using kernel::Push;

namespace {

bool isKnownCategory(const std::string& category) {
    return lists::contains(std::array{Push::CATEGORY_CHEST, Push::CATEGORY_BONUS, Push::CATEGORY_SPOT}, category);
}

}  // namespace

void ValueProxy::setOpponent(kernel::PvpOpponentVO* opponent) {
    const Callback<> reset = bind(this, &ValueProxy::resetOpponent);
    // The listener leaves the old timer first, so that its completion cannot clear a newer
    // opponent. Setting the same opponent twice still leaves one listener.
    if (opponent_ && opponent_->timer()) opponent_->timer()->onComplete.remove(reset);
    opponent_ = opponent;
    if (opponent_ && opponent_->timer()) opponent_->timer()->onComplete.add(reset);
}

void ValueProxy::onRegister() {
    if (auto* notifications = Push::notifications()) notifications->onAction.add(bind(this, &ValueProxy::handleAction));
}

void ValueProxy::onRemove() {
    if (auto* notifications = Push::notifications()) {
        notifications->onAction.remove(bind(this, &ValueProxy::handleAction));
    }
}

void ValueProxy::handleAction(std::string action) {
    // Leaves lastAction as it is, for replayPendingAction to find.
    if (splashActive) return;
    if (!tutorialActive && !storyActive && !combatActive && !action.empty()) {
        const auto fields = text::split(action, ":");
        if (combatOverActive && isKnownCategory(fields[0])) {
            // Returning here skips the clear below, so the text outlasts the combat-over screen.
            hasNoteToCheck = true;
            return send(GUINotifications::EXIT_COMBAT_OVER);
        }
        // "X:7" gives the category "X" and the extra "7"; without a colon the extra is empty.
        route(fields[0], fields.size() > 1 ? fields[1] : std::string());
    }
    Push::notifications()->lastAction.clear();
}

void ValueProxy::replayPendingAction() {
    auto* notifications = Push::notifications();
    if (notifications && !notifications->lastAction.empty()) handleAction(notifications->lastAction);
}

void ValueProxy::route(const std::string& category, const std::string& extra) {
    controls::PopUpManager::instance().removeAllPopUps(true);
    dailyPopup = false;
    if (!isKnownCategory(category)) {
        return kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this,
                                              "unknown action received from notification: '" + category + "'", extra);
    }
    // The popups are closed by now, but without a bonus to collect the screens stay.
    if (category == Push::CATEGORY_BONUS && (!bonus || bonus->supplied())) return;

    sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, {});
    if (category == Push::CATEGORY_CHEST) {
        send(GUINotifications::SHOW_CHAMBER_SCREEN);
    } else if (category == Push::CATEGORY_BONUS) {
        send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus);
    } else {
        sendKernel(KernelNotifications::MAP_FOCUS_ON_SPOT, extra);
    }
}

}  // namespace gui
