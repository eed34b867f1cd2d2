/*
 * Turns touches, throws and programmed scrolls into an offset of the content inside its view port.
 * Touches arrive in followTouch and drive one motion per axis; while something moves, the frame
 * scheduler calls advanceTime. Both paths, and each draw, end in showPosition, which places the
 * content, updates the bars and emits onScroll. Programmed scrolls wait in the tracks until draw
 * has laid the content out and set the scroll ranges. A touchId_ other than NO_TOUCH means that a
 * finger is being followed.
 */
#include "platform/controls/scroll/Scroller.h"

#include "platform/controls/DragDrop.h"
#include "platform/controls/scroll/SimpleScrollBar.h"
#include "platform/display/Stage.h"

namespace controls {

namespace {

/// A throw takes the speed that the finger had over this time.
constexpr double THROW_SAMPLE_SECONDS = 0.1;
constexpr double BAR_FADE_SECONDS = 0.2;

double along(Axis axis, display::Point point) {
    return axis == X ? point.x : point.y;
}

}  // namespace

// A touch that a scroller merely follows, still short of the drag distance, does not count.
bool Scroller::isDraggedBy(const display::Touch& touch) {
    return std::ranges::any_of(touch.chain, [&](const auto& object) {
        const auto* scroller = dynamic_cast<Scroller*>(object.get());
        return scroller && scroller->touchId_ == touch.id && scroller->isDragging();
    });
}

Scroller::Scroller(LayoutGroup& content)
    : viewPort_(Container::add<Container>()), content_(content), scrollBarFactory_{&SimpleScrollBar::create} {
    viewPort_->addChild(content);
    content.onResize.add(bind(this, &Scroller::contentChanged));
    content.onContentResize.add(bind(this, &Scroller::contentChanged));
    onTouch.add(bind(this, &Scroller::followTouch));
}

// Defined where SimpleScrollBar is a complete type; the header only declares it.
Scroller::~Scroller() = default;

void Scroller::dispose() {
    display::FrameScheduler::instance().remove(*this);
    onScroll.removeAll();
    onScrollComplete.removeAll();
    Control::dispose();
}

// The content is validated first, so that a change of its size can invalidate the scroller in time
// for its own validation. An invalid scroller skips this, since its draw lays the content out
// anyway.
void Scroller::validate() {
    if (isCreated() && !isValidating() && !isInvalid()) content_->validate();
    Control::validate();
}

void Scroller::setScrollPolicy(ScrollPolicy horizontal, ScrollPolicy vertical) {
    setHorizontalScrollPolicy(horizontal);
    setVerticalScrollPolicy(vertical);
}

void Scroller::setHasElasticEdges(bool elastic) {
    for (auto& track : tracks_) track.motion.setElastic(elastic);
}

void Scroller::setDecelerationRate(double rate) {
    for (auto& track : tracks_) track.motion.setDecelerationRate(rate);
}

// Before creation the target stays pending until the first draw; afterwards the scroll starts
// within this call.
void Scroller::scrollToPosition(double horizontal, double vertical, double seconds) {
    tracks_[X].pendingPosition = horizontal;
    tracks_[Y].pendingPosition = vertical;
    pendingSeconds_ = seconds;
    invalidate(Invalid::Scroll);
    if (isCreated()) validate();
}

// A target still pending is dropped as well. scrolling_ is left alone, so onScrollComplete comes
// from the next frame that finds both axes at rest.
void Scroller::stopScrolling() {
    touchId_ = NO_TOUCH;
    for (auto& track : tracks_) {
        track.pendingPosition = AUTO;
        track.motion.travelTo(track.motion.position(), 0);
    }
    showPosition();
}

// Gaps between the children count as hits on the scroller itself, so a drag can start there.
display::DisplayObject* Scroller::hitTest(display::Point point) {
    if (auto* hit = Control::hitTest(point)) return hit;
    return admitsTouch(point) && localBounds().contains(point) ? this : nullptr;
}

// The order matters: ranges need the laid-out sizes, and a pending scroll needs the ranges.
// Content 1000 high in a view 400 high gives a maximum of 600.
void Scroller::draw() {
    layOutContent();
    tracks_[X].motion.setMaxPosition(content_->contentSize().width - content_->width());
    tracks_[Y].motion.setMaxPosition(content_->contentSize().height - content_->height());
    startPendingScroll();
}

void Scroller::layOutContent() {
    const Insets insets = viewPortInsets();
    const Room outer = room();
    const Extent width = outer[X].inset(insets.horizontal());
    const Extent height = outer[Y].inset(insets.vertical());
    content_->setSize(width.fixed, height.fixed);
    content_->setMinWidth(width.min);
    content_->setMinHeight(height.min);
    content_->setMaxWidth(width.max);
    content_->setMaxHeight(height.max);
    const Size size = validatedSize(*content_);

    setMeasuredSize({size.width + insets.horizontal(), size.height + insets.vertical()});
    viewPort_->setPosition(insets.left, insets.top);
    viewPort_->setClipRect(clipContent_ ? std::optional(content_->localBounds()) : std::nullopt);
}

// Laying out the content in draw can fire these events too; reacting then would invalidate the
// scroller from within its own validation.
void Scroller::contentChanged() {
    if (!isValidating()) invalidate(Invalid::Layout);
}

void Scroller::startPendingScroll() {
    markHandled(Invalid::Scroll);
    bool started = false;
    for (auto& track : tracks_) {
        if (!isSet(track.pendingPosition)) continue;
        // The exchange clears the target, so a later redraw does not repeat the scroll.
        track.motion.travelTo(std::exchange(track.pendingPosition, AUTO), pendingSeconds_);
        started = true;
    }
    showPosition();
    if (!started) return;

    // A programmed scroll takes over from the finger. An axis that was given no target may still
    // be dragging and is released without speed.
    touchId_ = NO_TOUCH;
    for (auto& track : tracks_) {
        if (track.motion.isDragging()) track.motion.release(0);
    }
    if (!tracks_[X].motion.isAtRest() || !tracks_[Y].motion.isAtRest()) return beginScrolling();
    // A jump needs no frames, so completion is reported at once.
    scrolling_ = false;
    onScrollComplete.emit();
}

void Scroller::beginScrolling() {
    scrolling_ = true;
    display::FrameScheduler::instance().add(*this);
}

void Scroller::advanceTime(double seconds) {
    for (auto& track : tracks_) track.motion.advance(seconds);
    // Bars stay opaque while scrolling, then fade: a frame of 0.05 s takes alpha from 1 to 0.75.
    // The scheduler is left only at 0, after the fade.
    barAlpha_ = scrolling_ ? 1 : std::max(0.0, barAlpha_ - seconds / BAR_FADE_SECONDS);
    showPosition();

    if (barAlpha_ == 0) display::FrameScheduler::instance().remove(*this);
    const bool atRest = touchId_ == NO_TOUCH && tracks_[X].motion.isAtRest() && tracks_[Y].motion.isAtRest();
    // The exchange lets completion be reported once per scroll.
    if (atRest && std::exchange(scrolling_, false)) onScrollComplete.emit();
}

void Scroller::showPosition() {
    display::Point position{horizontalScrollPosition(), verticalScrollPosition()};
    if (snapToPixels_ && stage()) {
        const double pixels = stage()->contentScale();
        // Rounds to whole device pixels: at a scale of 3, 10.4 becomes 31 / 3, about 10.33. Only
        // the shown position is rounded; the motion keeps its exact value.
        position = {numbers::round(position.x * pixels) / pixels, numbers::round(position.y * pixels) / pixels};
    }
    content_->setPosition(-position.x, -position.y);
    for (const Axis axis : AXES) updateBar(axis);
    showing({position.x, position.y, content_->width(), content_->height()});
    // Emitted last, so listeners find content and bars already in place, and only when the shown
    // position differs from the previous one.
    if (std::exchange(shownPosition_, position) != position) onScroll.emit();
}

void Scroller::updateBar(Axis axis) {
    auto& track = tracks_[axis];
    // With the policy On, content that fits can be dragged but still gets no bar.
    const bool shows = barAlpha_ > 0 && scrollBarFactory_.value && canDrag(axis) && track.motion.maxPosition() > 0;
    if (track.bar) track.bar->setVisible(shows);
    if (!shows) return;
    // The bar is made when first needed, then kept and merely hidden.
    if (!track.bar) {
        track.bar = scrollBarFactory_.value(axis);
        viewPort_->addChild(*track.bar);
    }
    track.bar->setAlpha(barAlpha_);
    track.bar->setSize(content_->width(), content_->height());
    track.bar->setRange(track.motion.position(), track.motion.maxPosition());
}

bool Scroller::canDrag(Axis axis) const {
    const Track& track = tracks_[axis];
    return track.policy == ScrollPolicy::On || (track.policy == ScrollPolicy::Auto && track.motion.maxPosition() > 0);
}

bool Scroller::isDragging() const {
    return tracks_[X].motion.isDragging() || tracks_[Y].motion.isDragging();
}

void Scroller::followTouch(display::TouchEvent& event) {
    if (touchId_ == NO_TOUCH) {
        const auto* began = event.touch(*this, display::TouchPhase::Began);
        if (began && isEnabled() && (canDrag(X) || canDrag(Y))) beginTouch(*began);
        return;
    }
    const display::Touch* touch = event.touchById(touchId_);
    // Until its own drag begins, the scroller yields the touch to another scroller or to a drag
    // and drop. Once dragging, it keeps it.
    const bool takenOver = touch && !isDragging() && (isDraggedBy(*touch) || DragDropManager::isDragging());
    if (!touch || takenOver || !isEnabled()) return endTouch({});

    rememberTouch(*touch);
    if (touch->phase == display::TouchPhase::Moved) moveTouch(*touch);
    if (touch->phase == display::TouchPhase::Ended) endTouch(touchVelocity());
}

void Scroller::beginTouch(const display::Touch& touch) {
    touchId_ = touch.id;
    samples_.clear();
    rememberTouch(touch);
    for (const Axis axis : AXES) {
        tracks_[axis].touchStart = along(axis, touch.location(*this));
        // Both axes are held, even one that cannot be dragged; endTouch releases both.
        tracks_[axis].motion.hold();
    }
}

void Scroller::moveTouch(const display::Touch& touch) {
    const double threshold = stage() ? minimumDragInches_ * stage()->pointsPerInch() : 0;
    for (const Axis axis : AXES) {
        auto& track = tracks_[axis];
        const double position = along(axis, touch.location(*this));
        if (!track.motion.isDragging()) {
            // Once one axis follows the finger, the other one need not wait for its own threshold.
            if (!canDrag(axis) || (std::abs(position - track.touchStart) < threshold && !isDragging())) continue;
            // Measuring restarts here, so the content does not jump by the threshold. With a start
            // at 100 and the drag beginning at 92, the first dragBy gets 0; a finger at 80 then
            // gives 12, the whole distance since the drag began.
            track.touchStart = position;
            track.motion.beginDrag();
            beginScrolling();
        }
        track.motion.dragBy(track.touchStart - position);
    }
    if (isDragging()) showPosition();
}

void Scroller::endTouch(display::Point velocity) {
    touchId_ = NO_TOUCH;
    for (const Axis axis : AXES) {
        auto& motion = tracks_[axis].motion;
        // The content's position grows as the finger moves up or left, hence the minus sign.
        motion.release(motion.isDragging() ? -along(axis, velocity) : 0);
    }
}

void Scroller::rememberTouch(const display::Touch& touch) {
    std::erase_if(samples_, [&](const auto& sample) { return touch.timestamp - sample.time > THROW_SAMPLE_SECONDS; });
    samples_.push_back({touch.location(*this), touch.timestamp});
}

// Needs at least one sample, which rememberTouch has just added. A move from 300 to 220 in 0.08 s
// gives -1000 per second; a single sample gives zero.
display::Point Scroller::touchVelocity() const {
    const double seconds = samples_.back().time - samples_.front().time;
    return seconds > 0 ? (samples_.back().position - samples_.front().position) * (1 / seconds) : display::Point{};
}

void Scroller::removedFromStage() {
    if (touchId_ != NO_TOUCH) endTouch({});
}

}  // namespace controls
