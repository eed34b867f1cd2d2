/*
 * Draws a push button and turns touches into triggers. followTouch tracks a single finger and
 * keeps pressed_ up to date; state() derives the button's state from that, and the next draw picks
 * the skin and icon for it. draw() chooses the icon first, because its size limits the label, then
 * reports the measured size and places both within the actual one. ToggleButton adds a selection
 * that flips on its own trigger.
 */
#include "platform/controls/Button.h"

#include "platform/controls/Label.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"

namespace controls {

namespace {

// Ends at Up even if that has no look either. With just an Up skin, SelectedDisabled goes through
// Selected to Up.
template <class Predicate>
ButtonState nearestState(ButtonState state, Predicate hasLook) {
    if (state == ButtonState::Up || hasLook(state)) return state;
    return nearestState(state == ButtonState::SelectedDisabled ? ButtonState::Selected : ButtonState::Up, hasLook);
}

}  // namespace

Button::Button(const std::string& styleName, std::string label)
    : label_(std::move(label)), field_(add<display::TextField>()) {
    setStyleName(styleName);
    setTouchableAsWhole();
    onTouch.add(bind(this, &Button::followTouch));
}

Button::~Button() = default;

void Button::dispose() {
    // The looks of states that are not on show are not children, so the base class would not reach
    // them.
    for (const auto& look : looks_) {
        look.skin.value.dispose();
        if (look.icon.value) look.icon.value->dispose();
    }
    Control::dispose();
}

void Button::setIsEnabled(bool enabled) {
    Control::setIsEnabled(enabled);
    // followTouch ignores events while disabled, so a finger still held would otherwise leave the
    // button pressed.
    if (!enabled) releaseTouch();
}

ButtonState Button::state() const {
    if (!isEnabled()) return ButtonState::Disabled;
    return pressed_ ? ButtonState::Down : ButtonState::Up;
}

void Button::setSkin(ButtonState state, display::DisplayObject* skin) {
    // Copied before the write, because the old skin is disposed only if setStyled accepts the new
    // one.
    const Skin previous = lookOf(state).skin.value;
    if (setStyled(lookOf(state).skin, Skin(skin))) previous.dispose();
}

void Button::draw() {
    showLook();
    field_->setText(label_);
    const Size icon = shownIcon_ ? validatedSize(*shownIcon_) : Size{};
    const double gap = shownIcon_ && !label_.empty() ? gap_.value : 0;
    const double besideLabel = padding().horizontal() + icon.width + gap;
    // A fixed width of 200 with 20 of padding, an icon of 30 and a gap of 10 leaves 140 for the
    // label.
    const Extent forLabel = room()[X].inset(besideLabel);
    const Size label = fitText(*field_, format_.value, effect_.value, valueOr(forLabel.fixed, forLabel.max));

    setMeasuredSize({label.width + besideLabel, std::max(label.height, icon.height) + padding().vertical()});
    placeContent(label, icon, gap);
}

void Button::showLook() {
    showSkin(lookOf(nearestState(state(), [this](ButtonState each) { return skin(each); })).skin.value);

    display::DisplayObject* wanted = icon(nearestState(state(), [this](ButtonState each) { return icon(each); }));
    if (wanted == shownIcon_) return;
    if (shownIcon_) removeChild(*shownIcon_);
    shownIcon_ = wanted;
    if (wanted) addChild(*wanted);
}

void Button::placeContent(Size label, Size icon, double gap) {
    // Centres label, gap and icon as one block. With a width of 200, padding of 10 per side, a
    // label of 80, a gap of 10 and an icon of 30, left is 40; an icon on the left then puts the
    // label at 80.
    const double left = padding().left + (actualWidth() - padding().horizontal() - label.width - gap - icon.width) / 2;
    const double middle =
        padding().top + (actualHeight() - padding().vertical()) / 2 + (pressed_ ? pressDepth_.value : 0);
    const bool iconFirst = iconPosition() == IconPosition::Left;

    field_->setPosition(left + (iconFirst ? icon.width + gap : 0) + labelOffsetX(),
                        middle - label.height / 2 + labelOffsetY());
    if (!shownIcon_) return;
    shownIcon_->setPosition(left + (iconFirst ? 0 : label.width + gap) + iconOffsetX(),
                            middle - icon.height / 2 + iconOffsetY());
}

void Button::childLayoutChanged(Control&) {
    // draw() itself validates the icon, and the size change that this may report must not ask for
    // another draw.
    if (!isValidating()) invalidate(Invalid::Size);
}

void Button::followTouch(display::TouchEvent& event) {
    if (!isEnabled()) return;
    // Further fingers are ignored while one is being followed.
    if (const auto* began = event.touch(*this, display::TouchPhase::Began); began && touchId_ == NO_TOUCH) {
        touchId_ = began->id;
    }
    const display::Touch* touch = event.touchById(touchId_);
    if (!touch || touch->cancelled || Scroller::isDraggedBy(*touch)) return releaseTouch();

    const bool over = isInTouchArea(touch->location(*this));
    // Sliding off the button raises it and sliding back presses it again; the finger stays
    // followed meanwhile.
    setAndInvalidate(pressed_, over, Invalid::State);
    if (touch->phase != display::TouchPhase::Ended) return;
    // Released before the trigger, so listeners find the button up and free for a new touch.
    releaseTouch();
    if (over) trigger();
}

void Button::releaseTouch() {
    touchId_ = NO_TOUCH;
    setAndInvalidate(pressed_, false, Invalid::State);
}

void Button::removedFromStage() {
    releaseTouch();
}

ToggleButton::ToggleButton() {
    on(TRIGGERED).add(bind(this, [this] { setIsSelected(!selected_); }));
}

void ToggleButton::setIsSelected(bool selected) {
    // Listeners also hear of changes made by code, but not of setting the same value again.
    if (setAndInvalidate(selected_, selected, Invalid::State)) onChange.emit();
}

ButtonState ToggleButton::state() const {
    // While selected, a press does not show the Down look.
    if (!selected_) return Button::state();
    return isEnabled() ? ButtonState::Selected : ButtonState::SelectedDisabled;
}

}  // namespace controls
