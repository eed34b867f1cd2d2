/*
 * Opens the leaderboard popup on its notification; the mediator then requests the list from the
 * kernel and fills the view when the response arrives.
 */
#include "gui/view/leaderboard/LeaderboardPopupMediator.h"

#include "kernel/vo/user/LeaderboardVO.h"

namespace gui {

void ShowLeaderboardPopupCommand::execute() {
    mediate<LeaderboardPopupMediator>(*make<LeaderboardPopup>());
}

void LeaderboardPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    addKernelHandler(KernelNotifications::RESPONSE_LEADERBOARD, bind(this, &LeaderboardPopupMediator::showList));
    // Sent after the handler is in place, so a response given during the send still reaches
    // showList.
    sendKernel(KernelNotifications::REQUEST_LEADERBOARD);
}

void mapLeaderboardCommands(const mvc::Actor& module) {
    module.map<ShowLeaderboardPopupCommand>(GUINotifications::SHOW_LEADERBOARD_POPUP);
}

}  // namespace gui
