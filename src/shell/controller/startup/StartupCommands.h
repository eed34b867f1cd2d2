#pragma once

// The shell's part of the start: the start-up phase, which it opens once every module exists, its own member of that
// phase, and the commands that stay mapped from then on.

#include "kernel/log/LogVO.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/common/StartupVO.h"

namespace shell {

/// Maps the start chain: "MODULES_PREPARED", "SYSTEM_STARTUP" and "PHASE_STARTUP".
void mapModuleStartup(const mvc::Actor& module);

/// The GUI is ready: every module exists.
class ModulesPreparedCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Announces the end of the start-up phase.
class StartupDoneCommand final : public kernel::DisposePhaseCommand {
protected:
    void executeAfterDispose() override;
};

/// Opens the start-up phase, which every module joins.
class StartupCommand final : public kernel::BuildPhaseCommand<StartupDoneCommand, kernel::StartupVO*> {
protected:
    kernel::NoteVO createExecutionNote(kernel::StartupVO* startup) override;
};

/// The shell's member of the start-up phase, which runs before every other: it sets the language, maps the shell's
/// lasting commands and removes the start chain. It completes at once.
class StartupPhaseCommand final : public kernel::PhaseCommand<kernel::StartupVO*> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_SHELL; }
    bool executePhase(kernel::StartupVO* startup) override;
};

/// Sets the chain of locales for a locale such as "de_DE", or a language such as "de": that locale, or the last one
/// offered for the language, in front of English.
class SetAppLanguageCommand final : public mvc::Command<std::string> {
public:
    void execute(const std::string& userLocale) override;
};

/// After a forced log-out no timer counts any more.
class AutoLogoutCommand final : public mvc::Command<kernel::AutoLogOutVO> {
public:
    void execute(const kernel::AutoLogOutVO& logout) override;
};

}  // namespace shell
