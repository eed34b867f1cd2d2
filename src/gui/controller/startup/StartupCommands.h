#pragma once

// The GUI's part of the start: its member of the start-up phase, the splash, and what follows the splash.

#include "kernel/messages/appMessages.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/common/StartupVO.h"

namespace gui {

/// The loader layer's mediator reports that every layer is mediated: now the shell may start the modules.
class ModulePreparedCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// The GUI's member of the start-up phase: puts up the splash, maps the GUI's commands, and completes once the splash
/// has answered.
class StartupPhaseCommand final : public kernel::PhaseCommand<kernel::StartupVO*> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_UI; }
    bool executePhase(kernel::StartupVO* startup) override;

private:
    void requestSplashComplete();
};

/// Completes the GUI's member when the splash is up, and removes the one-time start mappings.
class StartupDonePhaseCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override { return kernel::ScopeNames::SCOPE_UI; }
    bool executePhase() override;
};

/// The start step of the mobile affiliates.
class StartupMobileCommand final : public mvc::Command<kernel::StartupVO*> {
public:
    void execute(kernel::StartupVO* startup) override;
};

/// The start step of the web affiliates.
class StartupWebCommand final : public mvc::Command<kernel::StartupVO*> {
public:
    void execute(kernel::StartupVO* startup) override;
};

/// Puts a splash with its progress bar on the loader layer.
class ShowSplashScreenCommand final : public mvc::Command<kernel::SplashProgress> {
public:
    void execute(const kernel::SplashProgress& progress) override;
};

/// The splash has gone: a notification tapped meanwhile is handled now.
class SplashRemovedCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Marks the end of the start in the time log, once.
class SystemStartupDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// On a phone, logging out ends the application.
class LogOutMobileCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// The first commands of the GUI, which it maps when it is made.
void mapModuleCommands(const mvc::Actor& module);

/// "SYSTEM_STARTUP_DONE" and "SPLASH_REMOVED", which the GUI's command table maps.
void mapStartupCommands(const mvc::Actor& module);

}  // namespace gui
