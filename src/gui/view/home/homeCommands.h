#pragma once

#include "platform/mvc/Command.h"

namespace gui {

/// Builds the home screen with its map once their atlases are loaded, puts it at the root of the screen stack and
/// attaches both mediators.
class ShowHomeScreenCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Replays a notification that the player tapped while the combat-over screen was up.
class CheckNotificationHandlingCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// "SHOW_HOME_SCREEN" and "CHECK_NOTIFICATION_HANDLING".
void mapHomeCommands(const mvc::Actor& module);

}  // namespace gui
