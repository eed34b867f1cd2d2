#pragma once

#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Puts a tutorial on the tutorial layer: from now on screens open in tutorial mode.
class ShowTutorialCommand final : public mvc::Command<kernel::TutorialVO*> {
public:
    void execute(kernel::TutorialVO* tutorial) override;
};

/// The tutorial is over: the GUI leaves tutorial mode.
class HideTutorialCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Tutorials may start from now on, so maps that are built later look for them at once.
class TutorialReleaseCommand final : public mvc::Command<kernel::TriggerValue> {
public:
    void execute(const kernel::TriggerValue&) override;
};

/// No tutorial is left: controls need not register for the rest of the run.
class TutorialsDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// "SHOW_TUTORIAL", "TUTORIAL_HIDDEN", "TUTORIAL=SYSTEM_START" and "TUTORIALS_ALL_DONE".
void mapTutorialCommands(const mvc::Actor& module);

}  // namespace gui
