/*
 * Puts a decorator around a control and keeps the two in step. Size settings travel down from
 * decorator to control in `updateTargetDimensions()`, and the control's resulting size travels
 * back up in `draw()`. Enabled state and visibility live in the control alone. Changes to these,
 * to the decorator's own flag or to the open popups end in `rearrange()`, which calls the virtual
 * `arrange()` where subclasses add their effects.
 */
#include "gui/components/decorators/ControlDecorator.h"

#include "gui/components/core/Popup.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/log/Screens.h"

namespace gui {

using kernel::Popups;

ControlDecorator::ControlDecorator(Control& target) : target_(target) {}

void ControlDecorator::dispose() {
    target_ = nullptr;
    Popups::onOverlayChanged.remove(bind(this, &ControlDecorator::rearrange));
    Control::dispose();
}

void ControlDecorator::initialize() {
    Control::initialize();
    if (!target_) return;
    addChild(*target_);
    // The control is validated before it is arranged, since placing it depends on its size.
    target_->validate();
    arrange();
    Popups::onOverlayChanged.add(bind(this, &ControlDecorator::rearrange));
}

void ControlDecorator::setIsEnabled(bool enabled) {
    if (!target_ || target_->isEnabled() == enabled) return;
    target_->setIsEnabled(enabled);
    rearrange();
}

void ControlDecorator::setVisible(bool visible) {
    if (!target_ || target_->visible() == visible) return;
    target_->setVisible(visible);
    rearrange();
}

LayoutData ControlDecorator::layoutData() const {
    const LayoutData own = Control::layoutData();
    return own.isEmpty() && target_ ? target_->layoutData() : own;
}

bool ControlDecorator::active() {
    // With no popup open the ancestors are not searched at all. With one open, a decorator on a
    // screen gives false and one inside a popup gives true.
    return ownActive_ && isEnabled() && visible() && (Popups::amount() == 0 || isPartOfPopup());
}

void ControlDecorator::setActive(bool active) {
    ownActive_ = active;
    rearrange();
}

bool ControlDecorator::isPartOfPopup() {
    if (partOfPopup_) return *partOfPopup_;
    for (auto* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (dynamic_cast<Popup*>(ancestor) || dynamic_cast<ITutorialScreen*>(ancestor)) {
            partOfPopup_ = true;
            // Popups can no longer change what this decorator does.
            Popups::onOverlayChanged.remove(bind(this, &ControlDecorator::rearrange));
            return true;
        }
        if (dynamic_cast<IStackedScreen*>(ancestor)) {
            partOfPopup_ = false;
            return false;
        }
    }
    // Not remembered: the decorator may not be attached to its final ancestors yet, and a stored
    // false would outlast that.
    return false;
}

void ControlDecorator::rearrange() {
    // Setters may be called before initialisation; `initialize()` then does the first arrangement
    // with the values set so far.
    if (!target_ || !isInitialized()) return;
    target_->validate();
    arrange();
}

void ControlDecorator::unlockWidth() {
    if (!target_) return;
    target_->setWidth(AUTO);
    // Both widths must be released. If the decorator kept an explicit width of, say, 120,
    // `updateTargetDimensions()` would put those 120 straight back on the control.
    Control::setWidth(AUTO);
    target_->invalidate(Invalid::Size);
    rearrange();
    if (auto* owner = dynamic_cast<Control*>(parent())) owner->invalidate(Invalid::Layout);
}

void ControlDecorator::draw() {
    if (target_) {
        const bool resized = isInvalid(Invalid::Size);
        updateTargetDimensions();
        target_->validate();
        setMeasuredSize({target_->actualWidth(), target_->actualHeight()});
        // The first arrangement waits for a size, and every new size needs one.
        if (resized) arrange();
    } else {
        setMeasuredSize({});
    }
}

void ControlDecorator::childLayoutChanged(Control& child) {
    // The decorator's own scaling of the control changes nothing of its size.
    if (&child != target_.get()) return;
    // `draw()` copies the control's size to the decorator, so afterwards the two agree and further
    // reports of the same size cause no new pass.
    if (!numbers::same(child.actualWidth(), actualWidth()) || !numbers::same(child.actualHeight(), actualHeight())) {
        invalidate(Invalid::Size);
    }
}

bool ControlDecorator::arrange() {
    updateTargetDimensions();
    return true;
}

// Passes on just what has been set on the decorator: with an explicit width of 120 and no height,
// the control becomes 120 wide and keeps its own height. Minimums of 0 and unlimited maximums
// likewise leave the control's limits alone.
void ControlDecorator::updateTargetDimensions() {
    if (!target_) return;
    if (isSet(explicitWidth()) && explicitWidth() > 0) target_->setWidth(explicitWidth());
    if (isSet(explicitHeight()) && explicitHeight() > 0) target_->setHeight(explicitHeight());
    if (Control::minWidth() > 0) target_->setMinWidth(Control::minWidth());
    if (Control::minHeight() > 0) target_->setMinHeight(Control::minHeight());
    if (Control::maxWidth() < UNLIMITED) target_->setMaxWidth(Control::maxWidth());
    if (Control::maxHeight() < UNLIMITED) target_->setMaxHeight(Control::maxHeight());
}

}  // namespace gui
