/*
 * Turns the kernel's tutorial messages into GUI state and a screen. Showing a tutorial raises the
 * flag in ValueProxy and starts a TutorialMediator, which sends TUTORIAL_HIDDEN at its end and so
 * has the flag cleared. The release flag is set separately, and the last command stops the shared
 * control registry.
 */
#include "gui/view/tutorial/tutorialCommands.h"

#include "gui/GUINotifications.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/tutorial/TutorialMediator.h"
#include "kernel/messages/KernelNotifications.h"

namespace gui {

using kernel::KernelNotifications;

void ShowTutorialCommand::execute(kernel::TutorialVO* tutorial) {
    if (!tutorial) return;
    proxy<ValueProxy>().tutorialActive = true;
    const auto screen = make<TutorialScreen>();
    // The tutorial must be on the screen before the mediator is made, because the mediator's
    // onRegister starts the first slide and dereferences it.
    screen->setTutorial(tutorial);
    send(GUINotifications::ADD_TUTORIAL_SCREEN, screen.get());
    mediate<TutorialMediator>(*screen);
}

void HideTutorialCommand::execute() {
    proxy<ValueProxy>().tutorialActive = false;
}

void TutorialReleaseCommand::execute(const kernel::TriggerValue&) {
    proxy<ValueProxy>().tutorialReleased = true;
}

void TutorialsDoneCommand::execute() {
    TutorialComponents::instance().stopTutorials();
}

void mapTutorialCommands(const mvc::Actor& module) {
    module.mapKernel<ShowTutorialCommand>(KernelNotifications::SHOW_TUTORIAL);
    module.mapKernel<HideTutorialCommand>(KernelNotifications::TUTORIAL_HIDDEN);
    module.mapKernel<TutorialReleaseCommand>(KernelNotifications::TUTORIAL_SYSTEM_START);
    module.mapKernel<TutorialsDoneCommand>(KernelNotifications::TUTORIALS_ALL_DONE);
}

}  // namespace gui
