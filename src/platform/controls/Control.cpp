/*
 * Gives controls their sizes, styles and delayed drawing. Setters store a value and call
 * invalidate, which puts the control in the ValidationQueue; validate() then initializes it if
 * need be, applies pending styles and calls draw(), where a subclass reports its content's size
 * through setMeasuredSize. A changed size travels up through tellParent, so that the owner can lay
 * itself out again. Sizes are stored in the control's own units, while the public getters and
 * setters include its scale.
 */
#include "platform/controls/Control.h"

#include "platform/controls/Theme.h"
#include "platform/controls/ValidationQueue.h"

namespace controls {

namespace {

std::uint32_t bitsOf(Invalid flags) {
    return static_cast<std::uint32_t>(flags);
}

}  // namespace

void Control::dispose() {
    // Set first, so that a validation set off during the disposal does nothing.
    disposed_ = true;
    onCreationComplete.removeAll();
    onResize.removeAll();
    // A background that is not on show is no child, so Container::dispose would miss it.
    if (background_.value != shownSkin_) background_.value.dispose();
    Container::dispose();
}

void Control::place(Control& child, const LayoutData& layoutData) {
    // Set before adding, so that the child has its layout data when it enters the host.
    child.setLayoutData(layoutData);
    childHost().addChild(child);
}

double Control::width() const {
    return scaled(X, actualWidth());
}
double Control::height() const {
    return scaled(Y, actualHeight());
}
void Control::setWidth(double width) {
    setExplicit(X, width);
}
void Control::setHeight(double height) {
    setExplicit(Y, height);
}

double Control::minWidth() const {
    return scaled(X, dimensions_[X].min.value);
}
double Control::minHeight() const {
    return scaled(Y, dimensions_[Y].min.value);
}
double Control::maxWidth() const {
    return scaled(X, dimensions_[X].max.value);
}
double Control::maxHeight() const {
    return scaled(Y, dimensions_[Y].max.value);
}
void Control::setMinWidth(double width) {
    // An unset width lifts the limit: the minimum becomes 0 here, and the maximum UNLIMITED in its
    // own setter.
    setLimit(dimensions_[X].min, unscaled(X, valueOr(width, 0)));
}
void Control::setMinHeight(double height) {
    setLimit(dimensions_[Y].min, unscaled(Y, valueOr(height, 0)));
}
void Control::setMaxWidth(double width) {
    setLimit(dimensions_[X].max, unscaled(X, valueOr(width, UNLIMITED)));
}
void Control::setMaxHeight(double height) {
    setLimit(dimensions_[Y].max, unscaled(Y, valueOr(height, UNLIMITED)));
}

double Control::scaled(Axis axis, double size) const {
    // UNLIMITED is a marker and stays as it is, so that comparisons with it still hold. The
    // absolute value keeps mirrored controls positive: 100 at a scale of -0.5 gives 50.
    return size == UNLIMITED ? size : size * std::abs(axis == X ? scaleX() : scaleY());
}

double Control::unscaled(Axis axis, double size) const {
    // Styles come late, when the owner may have scaled the control, and mean the control's own units.
    const double scale = styling_ ? 1 : scaled(axis, 1);
    // A width of 50 set at a scale of 0.5 is stored as 100. At a scale of 0 the size is taken as
    // it is, since it can't be divided.
    return scale == 0 ? size : size / scale;
}

void Control::setExplicit(Axis axis, double size) {
    if (!setStyled(dimensions_[axis].fixed, unscaled(axis, size), Invalid::Size)) return;
    // Applied at once, so that width() and height() are right before the next draw. A side that
    // was just unset keeps its last size until then.
    setActualSize({valueOr(explicitWidth(), actualWidth()), valueOr(explicitHeight(), actualHeight())});
    // A layout may want to give the side a size again.
    if (!isSet(size)) tellParent();
}

void Control::setLimit(Styled<double>& limit, double size) {
    if (setStyled(limit, size, Invalid::Size)) tellParent();
}

void Control::setActualSize(Size size) {
    // Stopping here when nothing changed keeps owner and control from notifying each other
    // endlessly.
    if (size == Size{actualWidth(), actualHeight()}) return;
    dimensions_[X].actual = size.width;
    dimensions_[Y].actual = size.height;
    tellParent();
    onResize.emit();
}

// The skin's natural size acts as a minimum, capped by the maximum: a minimum of 20, a skin of 50
// and a maximum of 40 give 40. An explicit minimum above the maximum wins. With both sides
// explicit the skin need not be measured.
Room Control::room() {
    const bool measures = !isSet(explicitWidth()) || !isSet(explicitHeight());
    const Size skin = measures ? shownSkin_.naturalSize() : Size{};
    const auto extentOf = [](const Dimension& side, double skinSize) {
        return Extent{side.fixed.value, std::max(side.min.value, std::min(skinSize, side.max.value)), side.max.value};
    };
    return {extentOf(dimensions_[X], skin.width), extentOf(dimensions_[Y], skin.height)};
}

void Control::setMeasuredSize(Size measured) {
    const Room limits = room();
    setActualSize({limits[X].resolve(measured.width), limits[Y].resolve(measured.height)});
    // Needed even if the size stayed the same, because the skin may have just been swapped.
    shownSkin_.stretch({actualWidth(), actualHeight()});
}

void Control::scaleChanged() {
    tellParent();
}

void Control::tellParent() {
    // The underlay is sized by its owner, so reporting its changes back would make the owner lay
    // itself out again.
    if (auto* owner = dynamic_cast<Control*>(parent()); owner && owner->underlay() != this) {
        owner->childLayoutChanged(*this);
    }
}

void Control::setIsEnabled(bool enabled) {
    setAndInvalidate(enabled_, enabled, Invalid::State);
}

void Control::setIncludeInLayout(bool include) {
    if (include == includeInLayout_) return;
    includeInLayout_ = include;
    if (auto* owner = dynamic_cast<Control*>(parent())) owner->invalidate(Invalid::Layout);
}

void Control::setLayoutData(const LayoutData& layoutData) {
    // Nothing in the control's own look depends on this, so the owner alone is told.
    if (setStyled(layoutData_, layoutData, Invalid::None)) tellParent();
}

void Control::setBackgroundSkin(display::DisplayObject* skin) {
    if (setStyled(background_, Skin(skin))) showSkin(background_.value);
}

void Control::showSkin(const Skin& skin) {
    if (skin == shownSkin_) return;
    shownSkin_ = skin;
    setUnderlay(skin.object());
}

void Control::setStyleNames(std::vector<std::string> names) {
    if (setAndInvalidate(styleNames_, names, Invalid::Styles)) stylesPending_ = true;
}

void Control::setStyleName(const std::string& name) {
    setStyleNames(name.empty() ? std::vector<std::string>{} : std::vector{name});
}

void Control::addStyleName(const std::string& name) {
    if (name.empty() || hasStyleName(name)) return;
    auto names = styleNames();
    names.push_back(name);
    setStyleNames(std::move(names));
}

void Control::removeStyleName(const std::string& name) {
    auto names = styleNames();
    lists::removeFirst(names, name);
    setStyleNames(std::move(names));
}

void Control::applyStyles() {
    // Cleared first, so that style names set while the theme runs stay pending for the next
    // validation.
    if (!std::exchange(stylesPending_, false)) return;
    styling_ = true;
    Theme::apply(styleKind(), styleNames_, *this);
    styling_ = false;
}

// Values set by the owner win over the theme, whichever comes first. After an owner's setGap(8), a
// theme's setGap(4) is refused, while a gap that the owner has not touched can be restyled.
bool Control::mayWrite(bool& setByOwner) const {
    if (styling_) return !setByOwner;
    setByOwner = true;
    return true;
}

void Control::invalidate(Invalid flags) {
    if (flags == Invalid::None) return;
    invalid_ |= bitsOf(flags);
    if (validating_) {
        // Noted apart, because validate() replaces invalid_ after the draw and would lose what was
        // raised during it.
        invalidAfterDraw_ |= bitsOf(flags);
    } else {
        ValidationQueue::add(*this);
    }
}

bool Control::isInvalid(Invalid flags) const {
    return (invalid_ & bitsOf(flags)) != 0;
}

void Control::markHandled(Invalid flags) {
    // Lets a draw that has dealt with its own change avoid another round; the flags of the current
    // draw stay readable.
    invalidAfterDraw_ &= ~bitsOf(flags);
}

void Control::initializeNow() {
    if (lifeCycle_ != LifeCycle::New || disposed_) return;
    // The state in between stops initialize() from being entered again and validate() from drawing
    // a half-built control.
    lifeCycle_ = LifeCycle::Initializing;
    initialize();
    lifeCycle_ = LifeCycle::Initialized;
}

void Control::validate() {
    if (lifeCycle_ == LifeCycle::New) initializeNow();
    if (disposed_ || validating_ || !isInitialized()) return;
    applyStyles();
    if (!isInvalid()) return;

    validating_ = true;
    draw();
    validating_ = false;
    // What was raised during the draw becomes the work of the next round, for which the control is
    // queued again.
    invalid_ = std::exchange(invalidAfterDraw_, 0);
    if (isInvalid()) ValidationQueue::add(*this);

    // The first completed draw announces the creation; later ones end here.
    if (isCreated()) return;
    lifeCycle_ = LifeCycle::Created;
    onCreationComplete.emit();
}

void Control::draw() {
    setMeasuredSize({});
}

void Control::addedToStage() {
    if (lifeCycle_ == LifeCycle::New) initializeNow();
    if (isInvalid()) ValidationQueue::add(*this);
}

void Control::setTouchableAsWhole(Size minimum) {
    minTouchSize_ = minimum;
}

bool Control::isInTouchArea(display::Point point) const {
    const Size minimum = minTouchSize_.value_or(Size{});
    // Spreads the missing size evenly: a control 30 wide with a minimum of 44 gains 7 on the left
    // and on the right.
    return localBounds()
        .inflated(std::max(0.0, minimum.width - actualWidth()) / 2, std::max(0.0, minimum.height - actualHeight()) / 2)
        .contains(point);
}

display::DisplayObject* Control::hitTest(display::Point point) {
    if (!minTouchSize_) return Container::hitTest(point);
    // The control itself takes the touch, so its children do not become targets.
    return admitsTouch(point) && isInTouchArea(point) ? this : nullptr;
}

Size validatedSize(display::DisplayObject& object) {
    // A control with pending changes would still report its old size; other objects are simply
    // measured.
    if (auto* control = dynamic_cast<Control*>(&object)) control->validate();
    return {object.width(), object.height()};
}

}  // namespace controls
