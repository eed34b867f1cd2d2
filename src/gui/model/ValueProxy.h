#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace gui {

/// The state that the whole GUI shares. It also leads a tapped notification to the screen that it is about.
class ValueProxy final : public mvc::Proxy {
public:
    explicit ValueProxy(std::string instantOpponentId = {}) : instantOpponentId(std::move(instantOpponentId)) {}

    kernel::PvpOpponentVO* opponent() const { return opponent_; }
    /// The opponent is forgotten when its timer completes.
    void setOpponent(kernel::PvpOpponentVO* opponent);
    void resetOpponent() { setOpponent(nullptr); }

    /// Routes the notification that was tapped while it could not be, if there is one.
    void replayPendingAction();

    const std::string instantOpponentId;
    Ref<kernel::CombatLocationVO> combatLocation;
    Ref<kernel::DailyBonusVO> bonus;
    bool splashActive = true;
    bool tutorialActive = false;
    bool tutorialReleased = false;
    bool storyActive = false;
    bool storyReleased = false;
    bool combatActive = false;
    bool combatOverActive = false;
    /// A notification waits for the combat-over screen to go.
    bool hasNoteToCheck = false;
    bool dailyPopup = false;
    /// The change-name popup is open. The daily bonus waits until it has closed, so that the two never stand on top
    /// of each other and the bonus chest opens where it can be seen.
    bool namePopup = false;
    /// The daily bonus was asked for while it had to wait; it is offered when the wait is over.
    bool bonusWaiting = false;
    bool shortenChestOpening = true;
    /// Whether new loading screens are visible.
    bool loaderEnabled = true;

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void handleAction(std::string action);
    void route(const std::string& category, const std::string& extra);

    Ref<kernel::PvpOpponentVO> opponent_;
};

}  // namespace gui
