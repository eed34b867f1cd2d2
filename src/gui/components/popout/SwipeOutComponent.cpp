/*
 * Slides a container with the target between a closed place, where a strip of depth_ shows, and an
 * open one. While it is closed, a transparent quad over the content takes the touches:
 * followTouch() moves the container with the finger, and slide() then carries it to one end. Once
 * it opens, the quad is hidden so that touches reach the content, and a stage listener pushes the
 * drawer back on a touch outside. A slide switches the quad at its start but opened_ only at its
 * end.
 */
#include "gui/components/popout/SwipeOutComponent.h"

#include "gui/utils/touches.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {

SwipeOutComponent::SwipeOutComponent(Direction openDirection, double visibleDepth)
    : direction_(openDirection), depth_(visibleDepth) {
    setWidth(visibleDepth);
}

void SwipeOutComponent::dispose() {
    if (container_) tween::killTweensOf(*container_);
    if (front_) front_->onTouch.remove(bind(this, &SwipeOutComponent::followTouch));
    listenToStage(false);
    target_ = nullptr;
    Control::dispose();
}

void SwipeOutComponent::initialize() {
    Control::initialize();
    container_ = make<display::Container>();
    addChild(*container_);
    if (target_) container_->addChild(*target_);
    // Transparent but visible, since it is there to take touches; adjustDimension() replaces the
    // size of 1 by 1.
    front_ = make<display::Quad>(1, 1, 0x000000);
    front_->setAlpha(0);
    front_->setPosition(-depth_, -depth_);
    front_->setVisible(closed());
    front_->onTouch.add(bind(this, &SwipeOutComponent::followTouch));
    container_->addChild(*front_);
    adjustDimension();
    place();
}

void SwipeOutComponent::draw() {
    adjustDimension();
    setMeasuredSize({depth_, target_ ? validatedSize(*target_).height : 0});
}

SwipeOutComponent& SwipeOutComponent::setTarget(Control& target) {
    if (target_ && container_ && target_->parent() == container_.get()) container_->removeChild(*target_, true);
    target_ = target;
    if (container_) {
        // Index 0 puts the content below the quad, which has to stay on top to catch touches.
        // Before initialize() the target is only kept, and initialize() adds it.
        container_->addChildAt(*target_, 0);
        adjustDimension();
        place();
    }
    return *this;
}

void SwipeOutComponent::adjustDimension() {
    if (!front_ || !target_) return;
    const Size size = validatedSize(*target_);
    // Leaves a margin of depth_ on every side: content of 100 by 60 with a depth of 5 gets a quad
    // of 110 by 70, starting at -5, -5.
    front_->setSize(size.width + 2 * depth_, size.height + 2 * depth_);
}

// For content 100 wide and a depth of 5, Right is closed at -95, with the last 5 points past the
// origin, and open at 0. Left is closed at -5 and open at -100. Down and Up do the same with the
// height.
Point SwipeOutComponent::positionOf(bool open) const {
    const Size size = target_ ? Size{target_->width(), target_->height()} : Size{};
    switch (direction_) {
        case Direction::Left: return open ? Point{-size.width, 0} : Point{-depth_, 0};
        case Direction::Down: return open ? Point{0, 0} : Point{0, depth_ - size.height};
        case Direction::Up: return open ? Point{0, -size.height} : Point{0, -depth_};
        case Direction::Right: break;
    }
    return open ? Point{0, 0} : Point{depth_ - size.width, 0};
}

// The difference is turned round for Left and Up, so outward is positive in each direction. With
// Right, a width of 100 and a depth of 5, a container at -50 is -50 + 95 = 45 out.
double SwipeOutComponent::pulledOut() const {
    if (!container_) return 0;
    const Point closedAt = positionOf(false);
    const Point at = container_->position();
    switch (direction_) {
        case Direction::Left: return closedAt.x - at.x;
        case Direction::Down: return at.y - closedAt.y;
        case Direction::Up: return closedAt.y - at.y;
        case Direction::Right: break;
    }
    return at.x - closedAt.x;
}

void SwipeOutComponent::place() {
    if (!container_) return;
    const Point at = positionOf(opened_);
    container_->setPosition(at.x, at.y);
}

void SwipeOutComponent::open(bool instant) {
    if (!instant) {
        if (closed()) slide(true);
        return;
    }
    // A slide still under way would go on moving the container and set opened_ at its end, so it
    // is stopped first.
    if (container_) tween::killTweensOf(*container_);
    opened_ = true;
    if (front_) front_->setVisible(false);
    place();
}

void SwipeOutComponent::close(bool instant) {
    if (!instant) {
        if (opened()) slide(false);
        return;
    }
    if (container_) tween::killTweensOf(*container_);
    opened_ = false;
    if (front_) front_->setVisible(true);
    place();
}

void SwipeOutComponent::slide(bool open) {
    if (!container_) return;
    tween::killTweensOf(*container_);
    front_->setVisible(!open);
    const Point goal = positionOf(open);
    // The time follows from the distance left, so a drawer let go halfway has a shorter slide: 95
    // points take 0.95 seconds.
    const double distance = std::max(std::abs(container_->x() - goal.x), std::abs(container_->y() - goal.y));
    // Already there, as after a pull to the very end: the state changes at once without a tween.
    if (distance == 0) {
        opened_ = open;
        return;
    }
    tween::to(*container_, distance / POINTS_PER_SECOND, {tween::x(goal.x), tween::y(goal.y)},
              {.ease = tween::easeOut(tween::Curve::Back), .onComplete = bind(this, [this, open] { opened_ = open; })});
}

void SwipeOutComponent::followTouch(TouchEvent& event) {
    if (opened_ || !target_) return;
    if (touchId_ == NO_TOUCH) {
        const Touch* began = event.touch(*front_, TouchPhase::Began);
        if (!began) return;
        touchId_ = began->id;
        movePoint_ = {};
        // Sums up the finger's movement without limits, while the container itself is held between
        // its two ends. A finger that went 20 points too far must come back 20 before the drawer
        // follows again.
        containerPoint_ = container_->position();
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) {
        // The followed touch is no longer in the event, so the drawer goes back to its closed
        // place.
        touchId_ = NO_TOUCH;
        return slide(false);
    }
    if (touch->phase == TouchPhase::Moved) {
        const Point now = touch->location(*this);
        const Point before = touch->previousLocation(*this);
        movePoint_ = {now.x - before.x, now.y - before.y};
        const Point closedAt = positionOf(false);
        const Point openAt = positionOf(true);
        if (horizontal()) {
            containerPoint_.x += movePoint_.x;
            container_->setX(
                std::clamp(containerPoint_.x, std::min(closedAt.x, openAt.x), std::max(closedAt.x, openAt.x)));
        } else {
            containerPoint_.y += movePoint_.y;
            container_->setY(
                std::clamp(containerPoint_.y, std::min(closedAt.y, openAt.y), std::max(closedAt.y, openAt.y)));
        }
    } else if (touch->phase == TouchPhase::Ended) {
        touchId_ = NO_TOUCH;
        // Only the last movement counts, not the distance: a drawer pulled 60 points out closes if
        // its last step went 1 back. No movement counts as outward, which is how a tap on the
        // strip opens it.
        bool outward = true;
        switch (direction_) {
            case Direction::Right: outward = movePoint_.x >= 0; break;
            case Direction::Left: outward = movePoint_.x <= 0; break;
            case Direction::Down: outward = movePoint_.y >= 0; break;
            case Direction::Up: outward = movePoint_.y <= 0; break;
        }
        slide(outward);
    }
}

void SwipeOutComponent::setAutoClose(bool autoClose) {
    // An unchanged value needs nothing, and off the stage addedToStage() will read the new one.
    if (std::exchange(autoClose_, autoClose) == autoClose || !stage()) return;
    listenToStage(autoClose);
}

void SwipeOutComponent::addedToStage() {
    Control::addedToStage();
    if (autoClose_) listenToStage(true);
}

void SwipeOutComponent::removedFromStage() {
    listenToStage(false);
    Control::removedFromStage();
}

void SwipeOutComponent::listenToStage(bool listen) {
    // Uses the remembered stage, so the listener goes from where it was added, and is never there
    // twice.
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &SwipeOutComponent::closeOnOutsideTouch));
    listened_ = nullptr;
    if (!listen || !stage()) return;
    listened_ = stage();
    stage()->onTouch.add(bind(this, &SwipeOutComponent::closeOnOutsideTouch));
}

void SwipeOutComponent::closeOnOutsideTouch(TouchEvent& event) {
    if (!front_) return;
    // The quad's bounds count even while it is hidden, so a touch in the margin around the content
    // leaves the drawer open. On a drawer at rest in its closed place, the slide ends at once for
    // lack of distance.
    if (beganOutside(event, front_->boundsIn(nullptr))) slide(false);
}

}  // namespace gui
