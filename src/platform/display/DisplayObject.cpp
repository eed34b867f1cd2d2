/*
 * Gives display objects their placement, touch test, listeners and stage changes. The setters for
 * position, pivot, scale and rotation rebuild one cached matrix, from which bounds and coordinate
 * conversions are derived. Mask and filter share a layer, which is dropped once neither is left.
 * On the way onto the stage the pointer is set before anyone is told; on the way off it is cleared
 * after everyone has been told.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/Container.h"
#include "platform/display/Filter.h"
#include "platform/display/render/Layer.h"

namespace display {

namespace {

// Counts the object itself, so the top of a tree has depth 1 and null has depth 0. This lets
// `matrixTo` treat null as a space just above the top.
int depthOf(const DisplayObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) ++depth;
    return depth;
}

/// The scale that stretches `unscaled` to `size`, mirrored if `scale` is.
double scaleFor(double size, double unscaled, double scale) {
    // For example, a size of 50 for an unscaled 100 gives 0.5, or -0.5 if the present scale is -2.
    return (scale < 0 ? -size : size) / unscaled;
}

}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::dispose() {
    onAdded.removeAll();
    onRemoved.removeAll();
    onAddedToStage.removeAll();
    onRemovedFromStage.removeAll();
    onTouch.removeAll();
    bubbling_.clear();
    setMask(nullptr);
    setFilter(nullptr);
}

void DisplayObject::removeFromParent(bool andDispose) {
    if (parent_) parent_->removeChild(*this);
    if (andDispose) dispose();
}

void DisplayObject::setPosition(double x, double y) {
    position_ = {x, y};
    updateMatrix();
}

void DisplayObject::setPivot(double x, double y) {
    pivot_ = {x, y};
    updateMatrix();
}

void DisplayObject::alignPivot(double horizontal, double vertical) {
    // The bounds need not begin at 0: from x = -10 with a width of 40, the fraction 0.5 puts the
    // pivot at 10.
    const Rect own = localBounds();
    setPivot(own.x + own.width * horizontal, own.y + own.height * vertical);
}

void DisplayObject::setScaleXY(double scaleX, double scaleY) {
    // An unchanged scale ends here, so `scaleChanged` runs only when there is something to react
    // to.
    if (scale_ == Point{scaleX, scaleY}) return;
    scale_ = {scaleX, scaleY};
    updateMatrix();
    scaleChanged();
}

void DisplayObject::setRotation(double radians) {
    rotation_ = radians;
    updateMatrix();
}

void DisplayObject::setWidth(double width) {
    const double unscaled = localBounds().width;
    // Without an extent the division would have no usable result, and NaN would spoil the matrix;
    // in both cases the scale stays as it is.
    if (unscaled > 0 && !std::isnan(width)) setScaleX(scaleFor(width, unscaled, scaleX()));
}

void DisplayObject::setHeight(double height) {
    const double unscaled = localBounds().height;
    if (unscaled > 0 && !std::isnan(height)) setScaleY(scaleFor(height, unscaled, scaleY()));
}

void DisplayObject::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void DisplayObject::setAlpha(double alpha) {
    // NaN fails the comparison and becomes 0, as negative values do.
    alpha_ = alpha > 0 ? std::min(alpha, 1.0) : 0;
}

void DisplayObject::setMask(DisplayObject* mask) {
    // Clearing comes first so that setting the same mask again still leaves its back pointer in
    // place. Hit tests use that pointer to pass over masks.
    if (mask_) mask_->maskedObject_ = nullptr;
    mask_ = mask;
    if (mask) mask->maskedObject_ = this;
    if (!mask_ && !filter_) layer_ = nullptr;
}

void DisplayObject::setFilter(Filter* filter) {
    filter_ = filter;
    if (!mask_ && !filter_) layer_ = nullptr;
}

void DisplayObject::updateMatrix() {
    const double cosine = rotation_ == 0 ? 1 : std::cos(rotation_);
    const double sine = rotation_ == 0 ? 0 : std::sin(rotation_);
    matrix_ = {scale_.x * cosine, scale_.x * sine, -scale_.y * sine, scale_.y * cosine, 0, 0};
    // The matrix has no translation yet, so it maps the pivot to its scaled and rotated offset.
    // Taking that off the position makes the pivot land there: position 100, pivot 10 and scale 2,
    // unrotated, give 100 - 20 = 80.
    const Point origin = position_ - matrix_.map(pivot_);
    matrix_.tx = origin.x;
    matrix_.ty = origin.y;
}

Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
    // Both climb to their nearest common ancestor, so that what lies above it costs no precision.
    const DisplayObject* from = this;
    // How many levels deeper `from` lies than `space`. The deeper side climbs alone until they are
    // level, then they take turns: for two siblings `from` steps up, the lead becomes -1, `space`
    // follows, and both stand at the parent. Objects in separate trees meet at null.
    int lead = depthOf(from) - depthOf(space);
    Matrix up;
    Matrix down;
    while (from != space) {
        if (lead >= 0) {
            up = up.then(from->matrix_);
            from = from->parent_;
            --lead;
        } else {
            down = down.then(space->matrix_);
            space = space->parent_;
            ++lead;
        }
    }
    // `down` leads from the requested space up to the meeting point, so its inverse covers the
    // rest of the way.
    return up.then(down.inverted());
}

// Leads from the mask's coordinates to this object's. There must be a mask.
Matrix DisplayObject::maskMatrix() const {
    return mask_->parent_ ? mask_->matrixTo(this) : mask_->matrix_;
}

bool DisplayObject::admitsTouch(Point point) const {
    if (!visible() || !touchable_) return false;
    if (clipRect_ && !clipRect_->contains(point)) return false;
    if (!mask_) return true;
    const Matrix fromMask = maskMatrix();
    // For touches the mask counts as the rectangle of its own bounds, however transparent it is
    // inside. A mask without an inverse lets no touch through.
    return fromMask.isInvertible() && mask_->localBounds().contains(fromMask.inverted().map(point));
}

DisplayObject* DisplayObject::hitTest(Point point) {
    return admitsTouch(point) && localBounds().contains(point) ? this : nullptr;
}

// The references fix the path of a bubbling event: listeners may remove or release objects on it
// without disturbing the walk.
std::vector<Ref<DisplayObject>> DisplayObject::ancestry() {
    std::vector<Ref<DisplayObject>> chain;
    for (DisplayObject* object = this; object; object = object->parent_) chain.emplace_back(object);
    return chain;
}

// Kinds are told apart by the address of their constant, which is what lets `on` cast the result
// back to the matching argument types.
DisplayObject::AnyListeners* DisplayObject::listenersOf(const void* kind) const {
    for (const auto& [known, listeners] : bubbling_) {
        if (known == kind) return listeners;
    }
    return nullptr;
}

void DisplayObject::enterStage(Stage& stage) {
    stage_ = &stage;
    addedToStage();
    onAddedToStage.emit();
}

void DisplayObject::leaveStage() {
    // A listener that causes the object to leave again gets no second round of events.
    if (!stage_ || std::exchange(leavingStage_, true)) return;
    removedFromStage();
    onRemovedFromStage.emit();
    leavingStage_ = false;
    stage_ = nullptr;
}

}  // namespace display
