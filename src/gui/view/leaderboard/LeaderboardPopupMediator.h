#pragma once

#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the leaderboard, on "SHOW_LEADERBOARD_POPUP".
class ShowLeaderboardPopupCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Asks for the leaderboard and hands it to the popup.
class LeaderboardPopupMediator final : public BasicPopupMediator<LeaderboardPopup> {
protected:
    void onRegister() override;

private:
    void showList(const std::vector<Ref<kernel::LeaderboardVO>>& list) { view().setList(list); }
};

/// "SHOW_LEADERBOARD_POPUP".
void mapLeaderboardCommands(const mvc::Actor& module);

}  // namespace gui
