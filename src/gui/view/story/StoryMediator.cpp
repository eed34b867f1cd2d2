/*
 * Steps through a story's slides and reports each step to the kernel. checkSlide looks at the
 * current slide: it shows it, asks the kernel first if the slide has a condition, or reports the
 * story finished when no slide is left. A tap turns the page and checks again, and so does an
 * unmet condition. The loading screen is disabled from registration until removal.
 */
#include "gui/view/story/StoryMediator.h"

#include "gui/GUINotifications.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/enums/PlayerEnums.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"

namespace gui {

using kernel::KernelNotifications;
using kernel::SetStepVO;

void StoryMediator::onRegister() {
    const auto& story = *view().story();
    storyId_ = story.id;
    reduce_ = story.reduce;
    GuiSounds::playAmbient(ambientSound());
    sendKernel(KernelNotifications::ENABLE_LOADER, false);
    view().onNext.add(bind(this, &StoryMediator::next));
    view().onHide.add(bind(this, &StoryMediator::hide));
    addKernelHandler(KernelNotifications::REQUEST_LOADER, bind(this, &StoryMediator::loaderRequested));
    addKernelHandler(KernelNotifications::RELEASE_LOADER, bind(this, &StoryMediator::loaderReleased));
    checkSlide();
    // The story's own loader holder is released only when the view is built, which may already be
    // the case.
    if (view().isInitialized()) {
        releaseLoader();
    } else {
        view().onCreationComplete.add(bind(this, &StoryMediator::releaseLoader));
    }
}

void StoryMediator::onRemove() {
    view().onCreationComplete.remove(bind(this, &StoryMediator::releaseLoader));
    sendKernel(KernelNotifications::ENABLE_LOADER, true);
    if (reduce_) sendKernel(KernelNotifications::REDUCE_SPLASH, false);
    GuiSounds::stopAmbient(ambientSound());
}

void StoryMediator::releaseLoader() {
    view().onCreationComplete.remove(bind(this, &StoryMediator::releaseLoader));
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
}

void StoryMediator::checkSlide() {
    auto* story = view().story();
    const auto* slide = story->currentSlide();
    if (!slide) {
        sendKernel(KernelNotifications::SET_STORY_STEP, SetStepVO{storyId_, SetStepVO::FINISHED});
        sendKernel(KernelNotifications::STORY_HIDDEN);
        view().update();
        return;
    }
    sendKernel(KernelNotifications::SET_STORY_STEP, SetStepVO{storyId_, slide->id});
    if (slide->showOnlyConfig.empty()) {
        view().update();
        return;
    }
    // While this is set, next() ignores taps; otherwise a tap could turn the page before the
    // answer turns it again.
    pendingCondition_ = slide->showOnlyConfig;
    // The answer may come within the request, so the handler goes first.
    addKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES, bind(this, &StoryMediator::answerCondition));
    sendKernel(KernelNotifications::REQUEST_TUTORIAL_STATES,
               kernel::TutorialStateTypeE::configToEnums(pendingCondition_));
}

void StoryMediator::answerCondition(kernel::TutorialStatesVO* states) {
    removeKernelHandler(KernelNotifications::RESPONSE_TUTORIAL_STATES, bind(this, &StoryMediator::answerCondition));
    // Emptied before checkSlide runs, because the next slide may store a condition of its own,
    // which a later reset would wipe out.
    const std::string condition = std::exchange(pendingCondition_, {});
    if (states && states->has(condition)) {
        view().update();
        return;
    }
    // An unmet condition skips the slide. If the first slide fails its condition and the second
    // has none, the second is shown, though both were reported as steps.
    view().story()->turnOver();
    checkSlide();
}

void StoryMediator::next() {
    if (!pendingCondition_.empty()) return;
    view().story()->turnOver();
    checkSlide();
}

void StoryMediator::hide() {
    view().onNext.remove(bind(this, &StoryMediator::next));
    view().onHide.remove(bind(this, &StoryMediator::hide));
    // The tutorial layer is told while the view is still mediated; unmediating comes last.
    send(GUINotifications::REMOVE_TUTORIAL_SCREEN, &view());
    unmediate(view());
}

void StoryMediator::loaderRequested(const kernel::LoaderRequest& request) {
    // Only the location's holder matters here: the view is told to wait from its request until its
    // release.
    if (request.holder == LOCATION_HOLDER) view().setWaitForHide(true);
}

void StoryMediator::loaderReleased(const std::string& holder) {
    if (holder == LOCATION_HOLDER) view().setWaitForHide(false);
}

}  // namespace gui
