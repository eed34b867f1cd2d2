/*
 * Two controls that share no state: a draggable slider and an on/off button. In the slider, a
 * value set by code and a drag both end up in `raw_`, the clamped but unsnapped position, from
 * which the snapped `value_` is derived for the texts and listeners. Setting a value also moves
 * the knob, while a drag moves the knob first and works the value out from that. The button keeps
 * one flag, and redraws its style and label from it when invalidated.
 */
#include "gui/components/settings/SliderComponent.h"

#include "platform/display/Stage.h"

namespace gui {

namespace {

constexpr double LABEL_SCALE = 2.0 / 3;
constexpr double TRACK_TOP = 8;
constexpr double TRACK_HEIGHT = 17;

}  // namespace

SliderComponent::SliderComponent(double min, double steps, double max, Texts texts, std::string style)
    : LayoutGroupLocaled(AnchorLayout{}),
      min_(min),
      steps_(steps),
      max_(max),
      texts_(std::move(texts)),
      style_(std::move(style)) {
    setWidth(WIDTH);
}

void SliderComponent::dispose() {
    // `removedFromStage` clears `listened_`, so this removes the touch listener only if the slider
    // is disposed while still on a stage.
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &SliderComponent::followTouch));
    listened_ = nullptr;
    onChange.dispose();
    LayoutGroupLocaled::dispose();
}

void SliderComponent::initialize() {
    LayoutGroupLocaled::initialize();
    title_ = add<Label>({.top = 0, .left = 0}, "small_bold");
    title_->setScale(LABEL_SCALE);
    valueLabel_ = add<Label>({.top = 0, .right = 0}, "small_bold");
    valueLabel_->setScale(LABEL_SCALE);
    valueLabel_->setVisible(isEnabled());
    auto track =
        add<AtlasImageLoader>({.top = TRACK_TOP, .right = 0, .left = 0}, "hud/bkg/settings_slider_background", SCALED);
    track->setHeight(TRACK_HEIGHT);
    knob_ = add<Button>({.top = TRACK_TOP, .bottom = 0}, "slider_" + style_);
    knob_->setIsEnabled(isEnabled());
    showTexts();
}

void SliderComponent::addedToStage() {
    LayoutGroupLocaled::addedToStage();
    listened_ = stage();
    stage()->onTouch.add(bind(this, &SliderComponent::followTouch));
}

void SliderComponent::removedFromStage() {
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &SliderComponent::followTouch));
    listened_ = nullptr;
    LayoutGroupLocaled::removedFromStage();
}

void SliderComponent::draw() {
    const bool first = !isCreated();
    LayoutGroupLocaled::draw();
    // The knob's travel is the laid-out width less the knob's own, so it is measured after the
    // base draw. A value set earlier gets its knob position here.
    if (first && knob_) {
        track_ = std::max(0.0, actualWidth() - knob_->width());
        placeKnob();
    }
}

double SliderComponent::clamped(double value) const {
    if (!std::isnan(min_)) value = std::max(value, min_);
    if (!std::isnan(max_)) value = std::min(value, max_);
    return value;
}

// Rounds to the nearest multiple of `steps_`, halves upwards: with steps of 5, 12 leaves 2 and
// becomes 10, while 12.5 leaves 2.5 and becomes 15.
double SliderComponent::snapped(double raw) const {
    const double rest = std::fmod(raw, steps_);
    if (rest == 0) return raw;
    return rest < steps_ / 2 ? raw - rest : raw + steps_ - rest;
}

void SliderComponent::setValue(double value) {
    raw_ = clamped(value);
    value_ = snapped(raw_);
    onChange.execute(false);
    showTexts();
    if (isCreated()) placeKnob();
}

void SliderComponent::setIsEnabled(bool enabled) {
    LayoutGroupLocaled::setIsEnabled(enabled);
    // The parts are null until `initialize`, which reads the enabled state itself.
    if (knob_) knob_->setIsEnabled(enabled);
    if (valueLabel_) valueLabel_->setVisible(enabled);
    // Forgets the finger, so a drag cut short this way resumes only with a new press on the knob.
    if (!enabled) touchId_ = NO_TOUCH;
}

void SliderComponent::placeKnob() {
    // Equal bounds would divide by zero below. With bounds 0 and 100 and a travel of 80, a value
    // of 25 puts the knob at 20.
    if (!knob_ || !(max_ - min_ != 0)) return;
    knob_->setX(track_ * (value_ - min_) / (max_ - min_));
}

void SliderComponent::showTexts() {
    if (!title_) return;
    title_->setText(resourceManager().getString(texts_.titleBundle, texts_.titleResource));
    valueLabel_->setText(
        resourceManager().getString(texts_.valueBundle, texts_.valueResource, {numbers::toText(value_)}));
}

void SliderComponent::followTouch(TouchEvent& event) {
    if (!isEnabled() || !knob_) return;
    // One finger is followed at a time, by id; others are ignored until its drag ends.
    if (touchId_ == NO_TOUCH) {
        if (const Touch* began = event.touch(*knob_, TouchPhase::Began)) touchId_ = began->id;
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    // A finger missing from the event also ends the drag, or its id would block the next one.
    if (!touch) return endDrag();
    if (touch->phase == TouchPhase::Ended) return endDrag();
    if (touch->phase != TouchPhase::Moved) return;
    const double moved = touch->location(*this).x - touch->previousLocation(*this).x;
    const double from = knob_->x();
    knob_->setX(std::clamp(from + moved, 0.0, track_));
    // Taken after the clamp, so pushing past an end of the track adds nothing to the value.
    const double step = knob_->x() - from;
    if (step == 0 || track_ == 0) return;
    // Movement adds up in `raw_` because small moves added to the snapped value could be rounded
    // away. On a travel of 80 with bounds 0 and 100, 3 units add 3.75.
    raw_ = clamped(raw_ + step / track_ * (max_ - min_));
    value_ = snapped(raw_);
    showTexts();
    onChange.execute(true);
}

void SliderComponent::endDrag() {
    touchId_ = NO_TOUCH;
    onChange.execute(false);
}

OnOffButton::OnOffButton(bool isOn, DisplayObject* icon) : on_(isOn), icon_(icon) {
    DisplayObject::on(TRIGGERED).add(bind(this, &OnOffButton::toggle));
    invalidate(INVALID_STATE);
}

void OnOffButton::dispose() {
    DisplayObject::on(TRIGGERED).remove(bind(this, &OnOffButton::toggle));
    icon_ = nullptr;
    onChange.dispose();
    Localised<Button>::dispose();
}

void OnOffButton::setOn(bool on) {
    on_ = on;
    invalidate(INVALID_STATE);
}

void OnOffButton::localesChanged() {
    invalidate(INVALID_STATE);
}

void OnOffButton::toggle() {
    // The state changes before the signal, so listeners read the new one.
    setOn(!on_);
    onChange.execute();
}

void OnOffButton::draw() {
    if (isInvalid(INVALID_STATE)) {
        setStyleName(on_ ? "primary_green" : "primary_red");
        applyStyles();
        if (icon_) {
            setDefaultIcon(icon_);
            setLabel({});
        } else {
            setLabel(kernel::localized("ui", std::string("buttonLabel_") + (on_ ? "on" : "off")));
        }
    }
    const double before = width();
    Localised<Button>::draw();
    // The minimum width only grows, so changing to a shorter label does not shrink the button.
    if (!numbers::same(before, width())) setMinWidth(std::max(minWidth(), width()));
}

}  // namespace gui
