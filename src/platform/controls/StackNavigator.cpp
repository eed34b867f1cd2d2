/*
 * Switches between named screens and keeps a history of ids for going back. Root, push and pop
 * adjust the history and then call show, which changes the active id at once and starts a
 * transition on the frame scheduler. Each frame advanceTime sets the cover's alpha; from halfway
 * on, revealActiveScreen has taken the old screen away and made the new one opaque.
 */
#include "platform/controls/StackNavigator.h"

#include "platform/display/Quad.h"

namespace controls {

StackNavigator::StackNavigator() : cover_(add<display::Quad>(1, 1)) {
    cover_->setVisible(false);
}

StackNavigator::~StackNavigator() = default;

void StackNavigator::dispose() {
    display::FrameScheduler::instance().remove(*this);
    onTransitionComplete.removeAll();
    Control::dispose();
}

// The id is taken by value because a caller may pass activeScreenID() or an entry of the history,
// which the steps below clear or erase while they still compare with it.
Ref<display::DisplayObject> StackNavigator::removeScreen(std::string id) {
    Ref<display::DisplayObject> removed = screen(id);
    if (!removed) return nullptr;
    screens_.erase(id);
    std::erase(history_, id);
    if (id == activeId_) activeId_.clear();
    if (id == rootId_) rootId_.clear();
    removeChild(*removed);
    return removed;
}

void StackNavigator::setRootScreenID(const std::string& id) {
    rootId_ = id;
    history_.clear();
    show(id, {});
}

void StackNavigator::pushScreen(const std::string& id) {
    if (!activeId_.empty()) history_.push_back(activeId_);
    show(id, pushTransition_);
}

void StackNavigator::popScreen() {
    if (history_.empty()) return;
    const std::string id = history_.back();
    history_.pop_back();
    show(id, popTransition_);
}

void StackNavigator::show(const std::string& id, ColorFade fade) {
    display::DisplayObject* entering = screen(id);
    if (!entering) throw std::invalid_argument("There is no screen named " + id + ".");
    // Ends a running transition first: its old screen is removed and the active one made opaque
    // before that one becomes the leaving screen.
    revealActiveScreen();
    // When the active screen is shown again nothing leaves, or the second half of the fade would
    // remove the very screen that is entering.
    if (activeScreen() != entering) leaving_ = activeScreen();
    activeId_ = id;

    transition_ = fade;
    elapsed_ = 0;
    cover_->setColor(fade.color);
    cover_->setAlpha(0);
    cover_->setVisible(fade.seconds > 0);
    // Added even without a fade, since advanceTime is what ends the transition and raises the
    // event.
    display::FrameScheduler::instance().add(*this);
    invalidate(Invalid::Size);

    if (isCreated()) entering->setSize(actualWidth(), actualHeight());
    // Hidden by its alpha, because whether it is visible is the screen's own affair.
    entering->setAlpha(0);
    addChildAt(*entering, 0);
    if (fade.seconds <= 0) revealActiveScreen();
}

void StackNavigator::revealActiveScreen() {
    if (const auto left = std::exchange(leaving_, nullptr)) removeChild(*left);
    // Outside a transition the screen's alpha is left alone.
    if (transition_ && activeScreen()) activeScreen()->setAlpha(1);
}

void StackNavigator::advanceTime(double seconds) {
    elapsed_ += seconds;
    const double progress = transition_->seconds > 0 ? elapsed_ / transition_->seconds : 1;
    // Rises to 1 at the midpoint and falls again: in a fade of 1 second the cover has alpha 0.5 at
    // 0.25, 1 at 0.5 and 0.5 at 0.75. Without a duration the progress is 1 straight away, which
    // also avoids dividing by zero.
    cover_->setAlpha(1 - std::abs(2 * progress - 1));
    if (progress >= 0.5) revealActiveScreen();
    if (progress < 1) return;

    cover_->setVisible(false);
    // The state is cleared and the scheduler left before the event, so that a listener can start
    // the next transition without having it undone here.
    transition_.reset();
    display::FrameScheduler::instance().remove(*this);
    onTransitionComplete.emit();
}

void StackNavigator::draw() {
    setMeasuredSize({});
    for (const auto& child : std::vector(children())) {
        child->setSize(actualWidth(), actualHeight());
        validatedSize(*child);
    }
}

}  // namespace controls
