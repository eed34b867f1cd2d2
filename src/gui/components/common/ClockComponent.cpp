/*
 * Shows a countdown as text, and a padlock that can spring open. A new timer or number of units
 * tears the countdown object down and builds another, whose change signal merely marks the data
 * invalid; draw() then chooses between the running expression and the fallback text. The padlock
 * is a stack of images that draw() switches by the locked state, except while the tweens of
 * unlock() control them.
 */
#include "gui/components/common/ClockComponent.h"

#include "gui/utils/backdrops.h"
#include "kernel/time/CountdownClockVO.h"
#include "kernel/time/TimerVO.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double BACKGROUND_ALPHA = 0.5;
constexpr double LABEL_PADDING = 2;
// The offsets in unlock() are worked out from this size, so they have to change along with it.
constexpr double LOCK_WIDTH = 32;
constexpr double LOCK_HEIGHT = 41;

}  // namespace

ClockComponent::ClockComponent(std::string labelStyle, bool background)
    : LayoutGroupLocaled(AnchorLayout{}), labelStyle_(std::move(labelStyle)), background_(background) {}

void ClockComponent::dispose() {
    // Cleared first, so that dropCountdown() skips its text update during teardown.
    label_ = nullptr;
    dropCountdown();
    timer_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void ClockComponent::setTimer(kernel::TimerVO* timer) {
    dropCountdown();
    timer_ = timer;
    buildCountdown();
}

// The countdown object takes the number of units when it is made, so a new number needs a new
// object.
void ClockComponent::setEntities(int entities) {
    dropCountdown();
    entities_ = entities;
    buildCountdown();
}

void ClockComponent::setEmptyText(const std::string& text) {
    emptyText_ = text;
    invalidate(Invalid::Data);
}

// Runs both before a rebuild and as the clock's own completion handler. The label gets the
// fallback text here at once, without waiting for draw().
void ClockComponent::dropCountdown() {
    if (clock_) {
        clock_->onChange.remove(bind(this, &ClockComponent::countdownChanged));
        clock_->onComplete.remove(bind(this, &ClockComponent::dropCountdown));
        clock_->dispose();
        clock_ = nullptr;
    }
    if (label_) label_->setText(shownEmptyText());
}

// With no timer, or one that has completed, no clock is made; the invalidation still runs, so that
// draw() shows the fallback text.
void ClockComponent::buildCountdown() {
    if (timer_ && !timer_->completed()) {
        clock_ = make<kernel::CountdownClockVO>(entities_, *timer_);
        clock_->onChange.add(bind(this, &ClockComponent::countdownChanged));
        clock_->onComplete.add(bind(this, &ClockComponent::dropCountdown));
    }
    invalidate(Invalid::Data);
}

// A text set by the caller wins. Otherwise the zeros follow the number of units: 1 or less gives
// "0", 2 gives "0" and "00", and anything higher takes the three-part form.
std::string ClockComponent::shownEmptyText() const {
    if (!emptyText_.empty()) return emptyText_;
    if (entities_ <= 1) return localized("ui", "time_S", {"0"});
    if (entities_ == 2) return localized("ui", "time_MS", {"0", "00"});
    return localized("ui", "time_HMS", {"0", "00", "00"});
}

void ClockComponent::initialize() {
    LayoutGroupLocaled::initialize();
    if (background_) setBackgroundSkin(makeBlackBackdrop(BACKGROUND_ALPHA));
    label_ = add<Label>(centered(), labelStyle_);
    // The left side takes the larger of the two paddings: an extra of 0 leaves 2, an extra of 12
    // gives 12.
    label_->setPadding({.right = LABEL_PADDING, .left = std::max(LABEL_PADDING, extraPaddingLeft)});
}

void ClockComponent::draw() {
    if (isInvalid(Invalid::Data) && label_) {
        // The timer is asked again because it may have completed while the clock object still
        // exists.
        const bool counting = timer_ && !timer_->completed() && clock_;
        label_->setText(counting ? clock_->expression() : shownEmptyText());
    }
    LayoutGroupLocaled::draw();
}

LockComponent::LockComponent() {
    setSize(LOCK_WIDTH, LOCK_HEIGHT);
}

// The order of adding is the stacking order: the closed lock lies lowest, the open one on top. One
// container holds all three, so that a single tween can scale the whole lock.
void LockComponent::initialize() {
    LayoutGroup::initialize();
    cont_ = make<display::Container>();
    addChild(*cont_);
    red_ = cont_->add<AtlasImageLoader>("hud/icons/lock_icon");
    hole_ = cont_->add<AtlasImageLoader>("hud/icons/unlock_circle");
    hole_->setPosition(11.5, 21.5);
    hole_->setScale(1.45);
    green_ = cont_->add<AtlasImageLoader>("hud/icons/unlock_icon");
    green_->setPosition(0, 2);
}

void LockComponent::dispose() {
    LayoutGroup::dispose();
    // The parts are null if the lock was never initialised. A tween left running would still call
    // back into this object when it ended.
    for (display::DisplayObject* part : std::initializer_list<display::DisplayObject*>{cont_, red_, hole_, green_}) {
        if (part) tween::killTweensOf(*part);
    }
}

void LockComponent::setLocked(bool locked) {
    locked_ = locked;
    invalidate(Invalid::Data);
}

void LockComponent::draw() {
    // During the animation all three images have to stay visible, so a redraw must not switch
    // them.
    if (isInvalid(Invalid::Data) && red_ && !animating_) {
        red_->setVisible(locked_);
        hole_->setVisible(false);
        green_->setVisible(!locked_);
    }
    LayoutGroup::draw();
}

// Counted from the end of the delay, the lock shrinks while the hole fades in (0 to 0.2 s), swells
// while the open lock fades in (0.2 to 0.3 s), then the hole and the closed lock fade out (0.3 to
// 0.4 s).
void LockComponent::unlock(double delay) {
    if (animating_ || !locked_ || !red_) return;
    const auto ease = tween::easeOut(tween::Curve::Quad);
    animating_ = true;
    red_->setVisible(true);
    red_->setAlpha(1);
    for (auto* part : {hole_.get(), green_.get()}) {
        part->setVisible(true);
        part->setAlpha(0);
    }
    // A run ends with the container enlarged and shifted, so the next one has to start from the
    // plain pose.
    cont_->setScale(1);
    cont_->setPosition(0, 0);
    tween::to(*hole_, 0.2, {tween::alpha(1)}, {.delay = delay, .ease = ease});
    // The shifts keep the lock centred while it scales about its top left corner: 32 * (1 - 0.75)
    // / 2 = 4 and 41 * (1 - 0.75) / 2 = 5.125. At 1.5 the same sum gives -8 and -10.25.
    tween::to(*cont_, 0.2, {tween::scale(0.75), tween::x(4), tween::y(5.125)}, {.delay = delay, .ease = ease});
    tween::to(*cont_, 0.1, {tween::scale(1.5), tween::x(-8), tween::y(-10.25)}, {.delay = delay + 0.2, .ease = ease});
    tween::to(*green_, 0.1, {tween::alpha(1)}, {.delay = delay + 0.2, .ease = ease});
    tween::to(*hole_, 0.1, {tween::alpha(0)}, {.delay = delay + 0.3, .ease = ease});
    // This tween is among the last to end. Clearing the flag lets the draw() that setLocked(false)
    // asks for switch the images again.
    tween::to(*red_, 0.1, {tween::alpha(0)}, {.delay = delay + 0.3, .ease = ease, .onComplete = bind(this, [this] {
                                                                                      animating_ = false;
                                                                                      setLocked(false);
                                                                                  })});
}

}  // namespace gui
