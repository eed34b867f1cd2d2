#pragma once

// The shell's side of the two phases around a fight. Out of a fight the shell answers "INIT_COMBAT"; in a fight it
// answers "EXIT_COMBAT".

#include "kernel/phases/PhaseCommands.h"

namespace shell {

/// Makes the shell ready for the next fight.
class GeneralTearDownPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Keeps a second fight from starting while one runs.
class GeneralBuildUpPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Starts the fight once every module has built its part.
class InitCombatDoneCommand final : public kernel::DisposePhaseCommand {
protected:
    void executeAfterDispose() override;
};

/// Opens the combat-init phase. What "INIT_COMBAT" carries is not passed on.
class InitCombatCommand final : public kernel::BuildPhaseCommand<InitCombatDoneCommand> {
protected:
    kernel::NoteVO createExecutionNote() override;
};

class CombatInitPhaseCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_SHELL; }
    bool executePhase() override;
};

/// Announces the end of the fight, lets go of the loading screen that led back to the map, and empties the fight's
/// logs, in that order.
class ExitCombatDoneCommand final : public kernel::DisposePhaseCommand {
protected:
    void executeAfterDispose() override;
};

class ExitCombatCommand final : public kernel::BuildPhaseCommand<ExitCombatDoneCommand> {
protected:
    kernel::NoteVO createExecutionNote() override;
};

class CombatExitPhaseCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_SHELL; }
    bool executePhase() override;
};

}  // namespace shell
