#pragma once

#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/fwd.h"

namespace net {

/// The net module's part in the start-up: it maps the module's state, its configuration and its service facades, then
/// its commands, and asks the server for the player's state. It completes on `STARTUP_READY`, once the player's state
/// has been built.
class StartupPhaseCommand final : public kernel::PhaseCommand<kernel::StartupVO*> {
protected:
    std::string_view memberKey() const override;
    bool executePhase(kernel::StartupVO* startup) override;
};

/// Completes the net module's part in the start-up.
class StartupDonePhaseCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override;
    bool executePhase() override;
};

/// Maps the commands of the start-up chain and of its side requests.
void mapStartupCommands(const mvc::Actor& module);

}  // namespace net
