/*
 * Shows a bubble next to an origin and keeps it there. show() wires up content and origin and
 * hands the callout to the PopUpManager; on the stage it listens to frames, touches and keys.
 * followOrigin notices when the origin has moved and invalidates the layout, upon which draw()
 * measures the content, chooses the arrow's side, keeps the callout within the stage and places
 * the arrow. Origin, stage area and callout are compared in the parent's coordinates.
 */
#include "platform/controls/Callout.h"

#include "platform/controls/PopUpManager.h"
#include "platform/display/Stage.h"
#include "platform/runtime/input.h"

namespace controls {

namespace {

struct Settings {
    Callout::Factory factory = [] { return make<Callout>(); };
    double stagePadding = 0;
};

Settings settings;
const core::OnReset forgetSettings([] { settings = {}; });

/// The arrow is on the edge that faces the origin: a callout below it has the arrow at the top.
std::vector<Side> arrowSidesFor(CalloutPositions positions) {
    // The order is the order of preference, since chooseArrowSide takes the first among equals.
    switch (positions) {
        case CalloutPositions::Vertical: return {Side::Top, Side::Bottom};
        case CalloutPositions::Horizontal: return {Side::Left, Side::Right};
        case CalloutPositions::Top: return {Side::Bottom};
        case CalloutPositions::Bottom: return {Side::Top};
        case CalloutPositions::Any: break;
    }
    return {Side::Top, Side::Bottom, Side::Left, Side::Right};
}

bool isLevel(Side side) {
    return side == Side::Top || side == Side::Bottom;
}

// Shifts a span so that it lies between min and max: a start of 90 with a length of 30 between 0
// and 100 becomes 70.
double keptWithin(double start, double length, double min, double max) {
    return Extent{.min = min, .max = max - length}.clamp(start);
}

}  // namespace

void Callout::setFactory(Factory factory) {
    settings.factory = factory;
}
void Callout::setStagePadding(double padding) {
    settings.stagePadding = padding;
}

Ref<Callout> Callout::show(display::DisplayObject& content, display::DisplayObject& origin, CalloutPositions positions,
                           bool isModal) {
    if (!origin.stage()) return nullptr;
    auto callout = settings.factory();
    // Set before the callout is added, because its listeners and draw() rely on them once it is on
    // the stage.
    callout->content_ = content;
    callout->origin_ = origin;
    callout->positions_ = positions;
    callout->addChild(content);
    PopUpManager::instance().addPopUp(*callout, isModal, false, &PopUpManager::invisibleOverlay);
    return callout;
}

Callout::Callout() {
    // The callout sets its own position, which a layout of the parent would overwrite.
    setIncludeInLayout(false);
}

void Callout::setArrowSkin(Side side, display::DisplayObject& skin, double gap) {
    if (arrow(side).skin) removeChild(*arrow(side).skin, true);
    arrows_[static_cast<int>(side)] = {skin, gap};
    addChild(skin);
    invalidate(Invalid::Styles);
}

void Callout::close(bool dispose) {
    // A callout that is being disposed already must not be disposed a second time.
    removeFromParent(dispose && !isDisposed());
}

void Callout::draw() {
    const Size size = content_ ? validatedSize(*content_) : Size{};
    setMeasuredSize({size.width + padding().horizontal(), size.height + padding().vertical()});
    if (content_) {
        content_->setPosition(padding().left + (actualWidth() - padding().horizontal() - size.width) / 2,
                              padding().top + (actualHeight() - padding().vertical() - size.height) / 2);
    }
    // Comes last, because the position depends on the size that has just been settled.
    if (origin_ && stage()) placeBesideOrigin();
}

void Callout::childLayoutChanged(Control&) {
    if (!isValidating()) invalidate(Invalid::Size);
}

void Callout::addedToStage() {
    Control::addedToStage();
    // Stays false until the first frame event, also when the same callout is shown again.
    readyToClose_ = false;
    stage()->onEnterFrame.add(bind(this, &Callout::followOrigin));
    stage()->onTouch.add(bind(this, &Callout::handleStageTouch));
    stage()->onKeyDown.add(bind(this, &Callout::handleKey));
}

void Callout::removedFromStage() {
    // The stage outlives the callout, so a listener left behind would be called on a callout that
    // is gone.
    stage()->onEnterFrame.remove(bind(this, &Callout::followOrigin));
    stage()->onTouch.remove(bind(this, &Callout::handleStageTouch));
    stage()->onKeyDown.remove(bind(this, &Callout::handleKey));
}

void Callout::followOrigin() {
    readyToClose_ = true;
    if (!origin_) return;
    if (!origin_->stage()) return close(disposeOnSelfClose);
    // Comparing bounds also catches moves of the origin's ancestors, which the origin itself would
    // not report.
    if (origin_->boundsIn(parent()) != originBounds_) invalidate(Invalid::Layout);
}

bool Callout::listensToTouches() const {
    const auto& manager = PopUpManager::instance();
    // A callout that was not added through the manager has no rank among pop-ups and counts as
    // being on top.
    return readyToClose_ && (closeOnTouchBeganOutside || closeOnTouchEndedOutside) &&
           (!manager.isPopUp(*this) || manager.isTopLevelPopUp(*this));
}

void Callout::handleStageTouch(display::TouchEvent& event) {
    // Touches on the content or an arrow have their target inside the callout and leave it open.
    if (listensToTouches() && !contains(event.target())) closeOnOutsideTouch(event);
}

void Callout::closeOnOutsideTouch(display::TouchEvent& event) {
    const auto happened = [&](display::TouchPhase phase) { return event.touch(event.target(), phase) != nullptr; };
    if ((closeOnTouchBeganOutside && happened(display::TouchPhase::Began)) ||
        (closeOnTouchEndedOutside && happened(display::TouchPhase::Ended))) {
        close(disposeOnSelfClose);
    }
}

void Callout::handleKey(runtime::KeyEvent& event) {
    if (event.key != runtime::Key::Back) return;
    // Keeps the platform's own reaction to the back key from following the close.
    event.preventDefault();
    close(disposeOnSelfClose);
}

// The distance between origin and frame that the arrow takes up. An arrow 20 high with a gap of -4
// reaches 16.
double Callout::arrowReach(Side side) const {
    const auto& [skin, gap] = arrow(side);
    if (!skin) return 0;
    return (isLevel(side) ? skin->height() : skin->width()) + gap;
}

// The place before any correction for the stage's edges. For an origin at (100, 50) sized 40 by
// 20, a callout of 80 by 60 and a reach of 10, the arrow side Top gives (80, 80).
display::Point Callout::positionFor(Side arrowSide) const {
    const double reach = arrowReach(arrowSide);
    const display::Point centered = originBounds_.center() - display::Point{width(), height()} * 0.5;
    switch (arrowSide) {
        case Side::Top: return {centered.x, originBounds_.bottom() + reach};
        case Side::Bottom: return {centered.x, originBounds_.y - reach - height()};
        case Side::Left: return {originBounds_.right() + reach, centered.y};
        case Side::Right: break;
    }
    return {originBounds_.x - reach - width(), centered.y};
}

Side Callout::chooseArrowSide(const display::Rect& area) const {
    // Measures just the axis on which the arrow points. Being pushed along the other axis does no
    // harm, as the arrow can slide along its edge, but a push on this one moves the callout over
    // its origin or away from it. If the place below is 30 short and the one above fits, the one
    // above wins.
    const auto overflow = [&](Side side) {
        const display::Point at = positionFor(side);
        return isLevel(side) ? std::abs(keptWithin(at.y, height(), area.y, area.bottom()) - at.y)
                             : std::abs(keptWithin(at.x, width(), area.x, area.right()) - at.x);
    };
    return std::ranges::min(arrowSidesFor(positions_), {}, overflow);
}

void Callout::placeBesideOrigin() {
    originBounds_ = origin_->boundsIn(parent());
    // Negative inflation shrinks the area by the padding on each side.
    const display::Rect area = stage()->boundsIn(parent()).inflated(-settings.stagePadding, -settings.stagePadding);
    arrowSide_ = chooseArrowSide(area);
    const display::Point at = positionFor(arrowSide_);
    setPosition(keptWithin(at.x, width(), area.x, area.right()), keptWithin(at.y, height(), area.y, area.bottom()));
    placeArrow();
}

void Callout::placeArrow() {
    display::DisplayObject* skin = arrow(arrowSide_).skin;
    for (const auto& each : arrows_) {
        if (each.skin) each.skin->setVisible(each.skin == skin);
    }
    if (!skin) return;

    // The origin's centre as seen from the callout's top left corner.
    const display::Point target = originBounds_.center() - position();
    const double gap = arrow(arrowSide_).gap;
    if (isLevel(arrowSide_)) {
        // The arrow aims at the origin's centre but stops at the padding. For a target at 20 and
        // an arrow 10 wide it stands at 15, or at 18 if the left padding is 18. Across the edge, a
        // top arrow 20 high with a gap of -4 goes to -16 and so overlaps the frame by 4.
        skin->setPosition(
            keptWithin(target.x - skin->width() / 2, skin->width(), padding().left, actualWidth() - padding().right),
            arrowSide_ == Side::Top ? -arrowReach(arrowSide_) : actualHeight() + gap);
    } else {
        skin->setPosition(arrowSide_ == Side::Left ? -arrowReach(arrowSide_) : actualWidth() + gap,
                          keptWithin(target.y - skin->height() / 2, skin->height(), padding().top,
                                     actualHeight() - padding().bottom));
    }
}

}  // namespace controls
