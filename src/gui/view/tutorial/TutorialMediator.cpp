/*
 * Drives one tutorial screen from its first slide to its removal. A slide is reported, its opening
 * action run, its condition checked against the server's states and its controls requested from
 * TutorialComponents; leaveSlide then runs the closing action and turns to the next slide or
 * finishes. Much of this is re-entrant, because a message sent here may be answered before the
 * send returns, so handlers go on before requests and the current slide is compared again after
 * each action. finished_ marks a tutorial that is over, and late signals check it. The same class
 * also carries a tutorial's fight from stage request to combat start.
 */
#include "gui/view/tutorial/TutorialMediator.h"

#include "gui/GUINotifications.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "kernel/vo/user/AccountRecords.h"
#include "kernel/vo/world/StageVO.h"

namespace gui {

using kernel::KernelNotifications;
using kernel::SetStepVO;

namespace {

constexpr auto STAGE_GROUPING_SCREEN = "STAGE_GROUPING_SCREEN";
constexpr auto STAGE_START_COMBAT = "STAGE_START_COMBAT";
constexpr auto RETURN_TO_HOME = "RETURN_TO_HOME";
constexpr auto BLOCK_TILL_KERNEL_NOTIFICATION = "BLOCK_TILL_KERNEL_NOTIFICATION";
constexpr auto BLOCK_TILL_GUI_NOTIFICATION = "BLOCK_TILL_GUI_NOTIFICATION";
constexpr auto REQUEST_NOTIFICATIONS_PERMISSION = "REQUEST_NOTIFICATIONS_PERMISSION";
constexpr auto SHOW_CHANGE_NAME_POPUP = "SHOW_CHANGE_NAME_POPUP";

// Actions that only pass their parameter on, to the GUI or to the kernel.
const std::map<std::string, mvc::Message<std::string>, std::less<>> GUI_ACTIONS{
    {"HIDE_MONSTER_EQUIPMENT_FRAME", GUINotifications::HIDE_MONSTER_EQUIPMENT_FRAME},
    {"LET_SCREEN_BACK_BUTTON_BOUNCE", GUINotifications::LET_SCREEN_BACK_BUTTON_BOUNCE},
    {"SHORTEN_CHEST_OPENING", GUINotifications::SHORTEN_CHEST_OPENING},
};
const std::map<std::string, mvc::Message<std::string>, std::less<>> KERNEL_ACTIONS{
    {"FILL_UP_TEAM", KernelNotifications::FILL_UP_TEAM},
    {"MAP_FOCUS_ON_SPOT", KernelNotifications::MAP_FOCUS_ON_SPOT},
};

// Does nothing where no push service is present.
void requestNotificationPermission() {
    if (auto* push = kernel::Push::notifications()) push->requestPermissionIfNeeded();
}

}  // namespace

// The handlers and registry signals are attached before startSlide, because the first slide may
// already run an action or request a control whose answer comes straight back.
void TutorialMediator::onRegister() {
    auto& registry = TutorialComponents::instance();
    view().onNext.add(bind(this, &TutorialMediator::leaveSlide));
    addKernelHandler(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, bind(this, &TutorialMediator::statesChanged));
    addKernelHandler(KernelNotifications::RESPONSE_STAGE, bind(this, &TutorialMediator::stageArrived));
    addKernelHandler(KernelNotifications::COMBAT_PROGRESS, bind(this, &TutorialMediator::combatProgress));
    addKernelHandler(KernelNotifications::ROUND_COMBAT_PROGRESS, bind(this, &TutorialMediator::roundCombatProgress));
    addKernelHandler(KernelNotifications::RESPONSE_LOGIN_STATE, bind(this, &TutorialMediator::loginState));
    addKernelHandler(KernelNotifications::SYSTEM_STARTUP_DONE, bind(this, &TutorialMediator::startupDone));
    registry.onHighlight.add(bind(this, &TutorialMediator::highlightArrived));
    registry.onForceClick.add(bind(this, &TutorialMediator::forceTouchArrived));
    registry.onRelease.add(bind(this, &TutorialMediator::controlLeft));
    startSlide();
    // A view that is already initialized gets its loader released here; otherwise the release
    // waits for the creation-complete signal.
    if (view().isInitialized()) {
        releaseLoader();
    } else {
        view().onCreationComplete.add(bind(this, &TutorialMediator::releaseLoader));
    }
}

// Undoes the bindings on the view and on the shared registry, which outlives this mediator, and
// stops the timer, whose callback is bound to this object.
void TutorialMediator::onRemove() {
    view().onCreationComplete.remove(bind(this, &TutorialMediator::releaseLoader));
    view().onNext.remove(bind(this, &TutorialMediator::leaveSlide));
    auto& registry = TutorialComponents::instance();
    registry.onHighlight.remove(bind(this, &TutorialMediator::highlightArrived));
    registry.onForceClick.remove(bind(this, &TutorialMediator::forceTouchArrived));
    registry.onRelease.remove(bind(this, &TutorialMediator::controlLeft));
    controlGone_.cancel();
}

void TutorialMediator::releaseLoader() {
    view().onCreationComplete.remove(bind(this, &TutorialMediator::releaseLoader));
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
}

// Needs a current slide. A slide with markAsDone reports the whole tutorial as FINISHED even if
// more slides follow, and markedAsDone then silences the ordinary step reports and the one in
// finish. With the mark on the third of five slides, the first two send their ids, the third sends
// FINISHED, and the last two send nothing.
void TutorialMediator::startSlide() {
    auto& running = tutorial();
    const auto& slide = *running.currentSlide();
    if (slide.markAsDone) {
        sendKernel(KernelNotifications::SET_TUTORIAL_STEP, SetStepVO{running.id, SetStepVO::FINISHED});
        running.markedAsDone = true;
    } else if (!running.markedAsDone) {
        sendKernel(KernelNotifications::SET_TUTORIAL_STEP, SetStepVO{running.id, slide.id});
    }
    if (slide.payout) sendKernel(KernelNotifications::COLLECT_TUTORIAL_REWARD, &running);
    // The previous slide's controls are cleared before the action runs, so that they are not shown
    // while this slide's condition is still being checked.
    view().setHighlight(nullptr);
    view().setForceTouch(nullptr);
    runAction(slide.onAhead, slide.onAheadParam);
    // The action may have ended the slide already, by a message that it awaited.
    if (finished_ || running.currentSlide() != &slide) return;
    checkSlide();
}

// An empty condition means that the slide is shown without asking. Otherwise its controls are
// requested only after slideChecked has seen the states.
void TutorialMediator::checkSlide() {
    const auto* slide = tutorial().currentSlide();
    if (slide->showOnlyConfig.empty()) {
        requestControls();
        return;
    }
    // While this is set, statesChanged stands aside, so one slide does not have two checks under
    // way.
    checking_ = true;
    // The answer may come within the request, so the handler goes first.
    addKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES, bind(this, &TutorialMediator::slideChecked));
    sendKernel(KernelNotifications::REQUEST_TUTORIAL_STATES,
               kernel::TutorialStateTypeE::configToEnums(slide->showOnlyConfig));
}

// A null answer counts as a failed condition. A skipped slide is left through leaveSlide like any
// other, so its onNext action still runs, and several slides in a row can be skipped this way.
void TutorialMediator::slideChecked(kernel::TutorialStatesVO* states) {
    // The handler must go before leaveSlide is called: the next slide may add the same handler for
    // its own request, and a later removal would take that one away.
    removeKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES, bind(this, &TutorialMediator::slideChecked));
    checking_ = false;
    const auto* slide = tutorial().currentSlide();
    if (!slide) return;
    if (states && states->has(slide->showOnlyConfig)) {
        requestControls();
    } else {
        leaveSlide();
    }
}

// Asks the registry for the controls that the slide names; they come in through highlightArrived
// and forceTouchArrived. An id left empty clears its place on the view instead.
void TutorialMediator::requestControls() {
    const auto* slide = tutorial().currentSlide();
    auto& registry = TutorialComponents::instance();
    if (slide->highlight.empty()) {
        view().setHighlight(nullptr);
    } else {
        registry.requestHighlight(slide->highlight);
    }
    if (slide->forceTouch.empty()) {
        view().setForceTouch(nullptr);
    } else {
        registry.requestForceTouch(slide->forceTouch);
    }
}

// The id is compared with the current slide's, since a control requested for an earlier slide may
// arrive after the page has turned.
void TutorialMediator::highlightArrived(ITutorialComponent& component) {
    const auto* slide = view().tutorial() ? tutorial().currentSlide() : nullptr;
    if (slide && !finished_ && component.highlightId() == slide->highlight) view().setHighlight(&component);
}

void TutorialMediator::forceTouchArrived(ITutorialComponent& component) {
    const auto* slide = view().tutorial() ? tutorial().currentSlide() : nullptr;
    if (slide && !finished_ && component.highlightId() == slide->forceTouch) view().setForceTouch(&component);
}

// The one way forward, whether by the player's touch, a failed condition or an awaited message. It
// may be entered again from within its own action.
void TutorialMediator::leaveSlide() {
    if (finished_) return;
    // The slide goes on, so a control that it pointed at no longer matters.
    controlGone_.cancel();
    auto& running = tutorial();
    // The reference keeps the slide alive while its action runs, and gives the comparison below
    // something to hold against the slide that is current afterwards.
    const Ref<kernel::TutorialSlideVO> slide = running.currentSlide();
    if (!slide) return;
    view().setHighlight(nullptr);
    view().setForceTouch(nullptr);
    runAction(slide->onNext, slide->onNextParam);
    if (running.currentSlide() != slide.get()) return;  // The action has turned it over already.
    running.turnOver();
    // No current slide after turning over means that the last one has been left.
    if (running.currentSlide()) {
        view().update();
        startSlide();
        return;
    }
    finish();
}

void TutorialMediator::finish() {
    // Set before anything is sent, so that signals set off by the messages below find the tutorial
    // over.
    finished_ = true;
    auto& running = tutorial();
    if (!running.markedAsDone) {
        sendKernel(KernelNotifications::SET_TUTORIAL_STEP, SetStepVO{running.id, SetStepVO::FINISHED});
    }
    takeScreenAway();
}

// Shared by finish and withdraw. TUTORIAL_HIDDEN makes HideTutorialCommand clear the tutorial
// flag. Unmediating comes last because the lines before it still use the view.
void TutorialMediator::takeScreenAway() {
    sendKernel(KernelNotifications::TUTORIAL_HIDDEN);
    view().onNext.remove(bind(this, &TutorialMediator::leaveSlide));
    send(GUINotifications::REMOVE_TUTORIAL_SCREEN, &view());
    unmediate(view());
}

// Reacts only if the view is holding the control that has left; one id may serve as highlight and
// touch target at once, and then both are cleared and requested again. The tutorial is given up
// only if the timer finds a control still missing.
void TutorialMediator::controlLeft(const std::string& id) {
    const auto* slide = view().tutorial() ? tutorial().currentSlide() : nullptr;
    if (!slide || finished_) return;
    const bool highlighted = view().highlight() && id == slide->highlight;
    const bool toTouch = view().forceTouch() && id == slide->forceTouch;
    if (!highlighted && !toTouch) return;
    // A list that is built again gives the id to a new control at once; a screen that has gone gives it to none.
    auto& registry = TutorialComponents::instance();
    if (highlighted) {
        view().setHighlight(nullptr);
        registry.requestHighlight(id);
    }
    if (toTouch) {
        view().setForceTouch(nullptr);
        registry.requestForceTouch(id);
    }
    // A new departure restarts the wait: if the control leaves at 0 ms and again at 300 ms, the
    // check comes at 800 ms, not at 500 ms.
    controlGone_.cancel();
    controlGone_ = runtime::setTimeout(bind(this, &TutorialMediator::withdrawUnlessBack), CONTROL_RETURN_MS);
}

// Looks at both controls that the slide names, not just at the one that left. If the highlight has
// come back but the touch target has not, the tutorial is withdrawn.
void TutorialMediator::withdrawUnlessBack() {
    const auto* slide = view().tutorial() ? tutorial().currentSlide() : nullptr;
    if (!slide || finished_) return;
    const bool highlightMissing = !slide->highlight.empty() && !view().highlight();
    const bool touchMissing = !slide->forceTouch.empty() && !view().forceTouch();
    if (highlightMissing || touchMissing) withdraw();
}

/// The slide points at a control that has gone, and the screen over everything would wait for a touch on it for good,
/// swallowing all others and the back key: the tip goes instead, unfinished, and starts again from its first slide
/// when its trigger comes again.
void TutorialMediator::withdraw() {
    // No FINISHED step is sent on this path, unlike in finish.
    finished_ = true;
    tutorial().rewind();
    // Both holders are released here, as the screen may go before its creation is complete or
    // while a stage is still being fetched. A story's end stays dark as long as LOCATION_HOLDER is
    // held.
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOCATION_HOLDER));
    takeScreenAway();
}

// Checks a shown slide again when a state that its condition names has changed; other kinds cause
// no request.
void TutorialMediator::statesChanged(kernel::TutorialStateTypeE kind) {
    const auto* slide = view().tutorial() ? tutorial().currentSlide() : nullptr;
    if (!slide || slide->showOnlyConfig.empty() || checking_) return;
    const std::string name = kernel::TutorialStateTypeE::enumToConfig(kind);
    // Conditions are separated by ";" and the state's name stands before ":". For "A:1;B:2" and a
    // change of B, the first part is passed over and the second matches. A part without a colon is
    // compared whole.
    for (const auto& condition : text::split(slide->showOnlyConfig, ";")) {
        if (condition.substr(0, condition.find(':')) != name) continue;
        addKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES,
                         bind(this, &TutorialMediator::changedStatesChecked));
        sendKernel(KernelNotifications::REQUEST_TUTORIAL_STATES,
                   kernel::TutorialStateTypeE::configToEnums(slide->showOnlyConfig));
        // One match is enough, because the request covers the whole condition; going on could add
        // the handler and send the request twice.
        return;
    }
}

// Differs from slideChecked when the condition still holds: the slide keeps the controls it has
// and nothing is requested again.
void TutorialMediator::changedStatesChecked(kernel::TutorialStatesVO* states) {
    removeKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES,
                        bind(this, &TutorialMediator::changedStatesChecked));
    const auto* slide = tutorial().currentSlide();
    if (slide && !(states && states->has(slide->showOnlyConfig))) leaveSlide();
}

// Runs a slide's opening or closing action. An empty or unknown name does nothing. Callers must
// expect the current slide to have changed on return, since a message sent here can lead back into
// leaveSlide.
void TutorialMediator::runAction(const std::string& action, const std::string& parameter) {
    if (action == STAGE_GROUPING_SCREEN || action == STAGE_START_COMBAT) {
        // The loader is held from before the stage is requested until stageArrived releases it.
        // The action's name goes along with the request, and stageArrived chooses by the name in
        // the response.
        sendKernel(KernelNotifications::REQUEST_LOADER,
                   kernel::LoaderRequest(LOCATION_HOLDER, action == STAGE_START_COMBAT));
        sendKernel(KernelNotifications::REQUEST_STAGE, kernel::StageRequest{parameter, action});
    } else if (action == RETURN_TO_HOME) {
        sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, std::string());
    } else if (action == BLOCK_TILL_KERNEL_NOTIFICATION || action == BLOCK_TILL_GUI_NOTIFICATION) {
        awaitMessage(parameter, action == BLOCK_TILL_KERNEL_NOTIFICATION);
    } else if (const auto gui = GUI_ACTIONS.find(action); gui != GUI_ACTIONS.end()) {
        send(gui->second, parameter);
    } else if (const auto net = KERNEL_ACTIONS.find(action); net != KERNEL_ACTIONS.end()) {
        sendKernel(net->second, parameter);
    } else if (action == REQUEST_NOTIFICATIONS_PERMISSION) {
        requestNotificationPermission();
    } else if (action == SHOW_CHANGE_NAME_POPUP) {
        // Set before the request, so that an answer arriving within the send is recognised as
        // wanted.
        showNamePopup_ = true;
        sendKernel(KernelNotifications::REQUEST_LOGIN_STATE);
    }
}

// Blocks the view first, because awaitedMessageArrived ignores the message unless the view is
// blocked. With an empty name the view is blocked and no handler is added.
void TutorialMediator::awaitMessage(const std::string& name, bool kernelScope) {
    view().setBlocked(true);
    if (name.empty()) return;
    const mvc::Message<> message(name);
    if (kernelScope) {
        addKernelHandler(message, bind(this, &TutorialMediator::awaitedMessageArrived));
    } else {
        addHandler(message, bind(this, &TutorialMediator::awaitedMessageArrived));
    }
}

// The handler stays on after its message has come, so a repeat that finds the view unblocked must
// not turn another slide.
void TutorialMediator::awaitedMessageArrived() {
    if (view().blocked()) leaveSlide();
}

void TutorialMediator::stageArrived(const kernel::StageResponse& response) {
    if (!response.location) return;
    if (response.action == STAGE_GROUPING_SCREEN) {
        send(GUINotifications::SHOW_GROUPING_SCREEN, kernel::CombatLocationChoice{response.location, true});
        sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOCATION_HOLDER));
    } else if (response.action == STAGE_START_COMBAT) {
        kernel::DebugUtils::startTimeLog("init-combat");
        sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOCATION_HOLDER));
        // INIT_COMBAT carries no location, so the location has to be stored before the start is
        // requested.
        sendKernel(KernelNotifications::STORE_COMBAT_LOCATION, kernel::CombatLocationChoice{response.location, true});
        startCombatOnceStarted();
    }
}

/// A tutorial that goes on where the game was left may ask for its fight while the start-up is still under way, and
/// a fight may begin only once that is over.
void TutorialMediator::startCombatOnceStarted() {
    // A phase state that is not null means that the start-up is still running; startupDone then
    // sends the message instead.
    combatAwaitsStartup_ = kernel::BasePhaseCommand::state() != nullptr;
    if (!combatAwaitsStartup_) sendKernel(KernelNotifications::INIT_COMBAT);
}

void TutorialMediator::startupDone() {
    // The exchange clears the flag as it reads it, so one postponed fight is started once.
    if (std::exchange(combatAwaitsStartup_, false)) sendKernel(KernelNotifications::INIT_COMBAT);
}

void TutorialMediator::combatProgress(double amount) {
    combatStartProgress_ += amount;
    announceCombatWhenVisible();
}

// Summed fractions can end just short of the threshold: 6.9999 is below 7, but rounded it becomes
// 7 and the fight is announced.
void TutorialMediator::roundCombatProgress() {
    combatStartProgress_ = numbers::round(combatStartProgress_);
    announceCombatWhenVisible();
}

// The sum is not reset here, so once it has reached the threshold each further progress message
// announces the fight again.
void TutorialMediator::announceCombatWhenVisible() {
    if (combatStartProgress_ >= COMBAT_AMOUNT) sendKernel(KernelNotifications::COMBAT_VISIBLE);
}

// Login states that this tutorial did not ask for are ignored, and the flag is used up by the
// first answer. A connected account gets the notification request; a missing state is treated like
// an unconnected one and opens the name popup.
void TutorialMediator::loginState(const std::optional<kernel::LoginStateVO>& state) {
    if (!std::exchange(showNamePopup_, false)) return;
    if (state && state->connected) {
        requestNotificationPermission();
    } else {
        send(GUINotifications::SHOW_CHANGE_NAME_POPUP, true);
    }
}

}  // namespace gui
