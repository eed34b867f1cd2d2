/*
 * Follows one finger at a time over a wrapped control, shrinking the control during the press and
 * growing it back afterwards. followTouch() remembers the id of the touch that began and ignores
 * other fingers until that touch strays too far or ends; release() then handles the sound, the
 * trigger and the callout. Both set pushInProgress_ before they call arrange(), because
 * arrangePush() derives the control's scale and position from that flag.
 */
#include "gui/components/decorators/PushDecorator.h"

#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/Callout.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/utils/GuiSounds.h"

namespace gui {

namespace {

// The share of the freed width that ends up left of the control: 0 holds its left edge in place, 1
// its right edge.
double horizontalShare(PushDecorator::Horizontal anchor) {
    switch (anchor) {
        case PushDecorator::Horizontal::Right: return 1;
        case PushDecorator::Horizontal::Center: return 0.5;
        case PushDecorator::Horizontal::Left: return 0;
    }
    return 0;
}

double verticalShare(PushDecorator::Vertical anchor) {
    switch (anchor) {
        case PushDecorator::Vertical::Bottom: return 1;
        case PushDecorator::Vertical::Middle: return 0.5;
        case PushDecorator::Vertical::Top: return 0;
    }
    return 0;
}

/// Buttons trigger by themselves when released over themselves; the decorator adds the ring around them.
bool triggersByRelease(const Control& control) {
    return dynamic_cast<const Button*>(&control) || dynamic_cast<const ResourceButton*>(&control);
}

}  // namespace

PushDecorator::PushDecorator(Control& target, Horizontal horizontal, Vertical vertical)
    : ControlDecorator(target), horizontal_(horizontal), vertical_(vertical) {}

void PushDecorator::dispose() {
    onTouch.remove(bind(this, &PushDecorator::followTouch));
    ControlDecorator::dispose();
}

PushDecorator& PushDecorator::setupDisabledCallout(std::string content, std::optional<CalloutPositions> directions) {
    disabledCallout = std::move(content);
    disabledCalloutDirections = directions;
    return *this;
}

PushDecorator& PushDecorator::triggerEvent() {
    triggers_ = true;
    return *this;
}

void PushDecorator::initialize() {
    ControlDecorator::initialize();
    onTouch.add(bind(this, &PushDecorator::followTouch));
}

bool PushDecorator::arrange() {
    // The negated comparisons also turn away a size that is not a number, which a test for <= 0
    // would let through.
    if (!target() || !(width() > 0) || !(height() > 0)) return false;
    arrangePush();
    return true;
}

void PushDecorator::arrangePush() {
    Control& control = *target();
    // Full scale comes back first, so that the dimensions are taken from the unshrunk control
    // however often this runs during a press.
    control.setScale(1);
    control.validate();
    updateTargetDimensions();
    if (!pushInProgress_ || !control.isEnabled() || !control.visible()) return control.setPosition(0, 0);
    // At a scale of 0.9 a control 100 points wide frees 10: anchored to the center it moves right
    // by 5, anchored to the right by 10.
    const double shrink = 1 - pushScale;
    control.setScale(pushScale);
    control.setPosition(control.actualWidth() * shrink * horizontalShare(horizontal_),
                        control.actualHeight() * shrink * verticalShare(vertical_));
}

void PushDecorator::playSound(const char* phase) {
    GuiSounds::playUI("btn_" + (active() ? sound : std::string("def")) + "_" + phase);
}

bool PushDecorator::isOutside(Point point, double slack) const {
    const Rect box = target()->boundsIn(nullptr);
    return point.x < box.x - slack || point.y < box.y - slack || point.x > box.x + box.width + slack ||
           point.y > box.y + box.height + slack;
}

void PushDecorator::followTouch(TouchEvent& event) {
    if (!target()) return;
    if (touchId_ == NO_TOUCH) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        if (target()->isEnabled()) playSound("down");
        touchId_ = began->id;
        pushInProgress_ = true;
        arrange();
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) return;
    // Giving up clears the id, so a finger that slides back does not resume the press; a new touch
    // has to begin.
    if (touch->phase == TouchPhase::Moved && isOutside(touch->position, SLACK)) {
        touchId_ = NO_TOUCH;
        pushInProgress_ = false;
        arrange();
    } else if (touch->phase == TouchPhase::Ended) {
        release(*touch);
    }
}

void PushDecorator::release(const Touch& touch) {
    Ref<Control> control = target();
    // Read before trigger(), whose listeners may disable the control: the tap that did so must not
    // also open the callout for disabled controls.
    const bool enabled = control->isEnabled();
    if (enabled) playSound("up");
    touchId_ = NO_TOUCH;
    if (enabled && !touch.cancelled && (triggers_ || triggersByRelease(*control))) {
        if (triggers_ || isOutside(touch.position, 0)) control->trigger();
    }
    pushInProgress_ = false;
    arrange();
    if (enabled || disabledCallout.empty() || Callout::hasCallout(*control)) return;
    auto label = make<MultiLineLabel>("callout", HAlign::Left);
    label->setStyleName("callout");
    label->setText(disabledCallout);
    label->setWidth(DISABLED_CALLOUT_WIDTH);
    label->validate();
    Callout::show(*label, *control, disabledCalloutDirections.value_or(CalloutPositions::Any));
}

}  // namespace gui
