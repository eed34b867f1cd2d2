/*
 * Runs the press, pulse and wave feedback of registered parts. Touches, registrations and wave
 * requests only change the records and schedule animate, which also runs when the popup overlay
 * changes. It restores the parts it had animated, records where they now rest, and applies either
 * a waiting wave or the pressed scale and the pulses. This order matters, because the goals are
 * worked out from a part's present scale and place.
 */
#include "gui/components/core/AnimatableLayerListProvider.h"

#include "gui/utils/GuiSounds.h"
#include "kernel/log/Screens.h"
#include "platform/controls/scroll/Scroller.h"

namespace gui {
namespace {

constexpr double PULSE_SECONDS = 0.3;
constexpr double PULSE_SCALE = 1.1;
// 0.3 * 0.55 = 0.165 seconds, added to the provider's random phase before a pulse begins.
constexpr double PULSE_LEAD = PULSE_SECONDS * 0.55;
constexpr double SWELL = 1.2;
constexpr double SHRINK = 0.8;
/// How far a finger may wander outside a part before the part lets go.
constexpr double SLACK = 10;

/// The goals that scale a part to `scale` about its centre, from where it is now.
std::vector<tween::Channel> scaledAboutCentre(DisplayObject& part, double scale) {
    const Rect box = part.localBounds();
    // Scaling moves the centre away from the part's origin, and the shift takes that back: for a
    // box from 0 to 100 growing from 1 to 1.1, shift is -0.1 and x falls by 5, so both sides grow
    // by 5.
    const double shift = part.scale() - scale;
    return tween::Goals<DisplayObject>{tween::scale(scale), tween::x(part.x() + (box.x + box.width / 2) * shift),
                                       tween::y(part.y() + (box.y + box.height / 2) * shift)}
        .channels;
}

bool outside(const DisplayObject& part, Point at) {
    const Rect box = part.boundsIn(nullptr);
    // A part from 100 to 200 still holds a finger at x 210 and lets go beyond it.
    return at.x < box.x - SLACK || at.y < box.y - SLACK || at.x > box.right() + SLACK || at.y > box.bottom() + SLACK;
}

}  // namespace

// One phase per provider: its own parts pulse in step, while different providers start at
// different moments.
AnimatableLayerListProvider::AnimatableLayerListProvider() : phase_(runtime::random()) {
    kernel::Popups::onOverlayChanged.add(bind(this, &AnimatableLayerListProvider::animate));
}

void AnimatableLayerListProvider::setVo(Object* vo) {
    vo_ = vo;
    update();
}

void AnimatableLayerListProvider::destructor() {
    reanimation_.cancel();
    kernel::Popups::onOverlayChanged.remove(bind(this, &AnimatableLayerListProvider::animate));
    // Comes before the records are cleared, since the update it triggers may still use them.
    setVo(nullptr);
    wave_.reset();
    for (const auto& primary : primaries_) {
        if (primary.pulse) primary.pulse->kill();
    }
    primaries_.clear();
    for (const auto& pushed : pushed_) {
        if (pushed.part) pushed.part->onTouch.remove(bind(this, &AnimatableLayerListProvider::followTouch));
    }
    pushed_.clear();
}

void AnimatableLayerListProvider::removeAll() {
    for (const auto& primary : primaries_) {
        if (primary.part) tween::killTweensOf(*primary.part);
        // Outside the check for the part, so that a pulse is stopped even when its part is already
        // gone.
        if (primary.pulse) primary.pulse->kill();
    }
    for (const auto& pushed : pushed_) {
        if (pushed.part) tween::killTweensOf(*pushed.part);
    }
    primaries_.clear();
    pushed_.clear();
    // The animated parts go with their registrations. The next parts are at rest where the layout puts them, and a
    // release that comes due later must not put them back to where they stood when they were made.
    animated_ = false;
}

// The pointer leads into the vector and holds only until an entry is added or erased.
AnimatableLayerListProvider::Primary* AnimatableLayerListProvider::findPrimary(const DisplayObject& part) {
    const auto found = std::ranges::find_if(primaries_, [&](const Primary& each) { return each.part.get() == &part; });
    return found == primaries_.end() ? nullptr : &*found;
}

AnimatableLayerListProvider::Pushed* AnimatableLayerListProvider::findPushed(const DisplayObject& part) {
    const auto found = std::ranges::find_if(pushed_, [&](const Pushed& each) { return each.part.get() == &part; });
    return found == pushed_.end() ? nullptr : &*found;
}

bool AnimatableLayerListProvider::isPulsing(const DisplayObject& part) const {
    return std::ranges::any_of(primaries_, [&](const Primary& primary) { return primary.part.get() == &part; });
}

void AnimatableLayerListProvider::addPush(DisplayObject& part) {
    // A second registration would add the touch listener again and could take a pressed scale for
    // the rest scale.
    if (findPushed(part)) return;
    pushed_.push_back({{&part, part.scale(), part.position()}});
    part.onTouch.add(bind(this, &AnimatableLayerListProvider::followTouch));
}

Ref<LayoutGroup> AnimatableLayerListProvider::pushedTile(double width, double height) {
    auto outer = make<LayoutGroup>(AnchorLayout{});
    outer->setSize(width, height);
    // The press scales and moves this inner box alone, so the outer group keeps the size and place
    // that its layout gives it.
    auto inner = outer->add<LayoutGroup>(fill(), AnchorLayout{});
    inner->setSize(width, height);
    addPush(*inner);
    return inner;
}

void AnimatableLayerListProvider::removePush(DisplayObject& part) {
    const Pushed* pushed = findPushed(part);
    if (!pushed) return;
    // A tween still running would overwrite the restored scale and place.
    tween::killTweensOf(part);
    restore(*pushed);
    part.onTouch.remove(bind(this, &AnimatableLayerListProvider::followTouch));
    std::erase_if(pushed_, [&](const Pushed& each) { return each.part.get() == &part; });
}

void AnimatableLayerListProvider::addPrimary(DisplayObject& part, bool push) {
    // A part that is already primary is left as it is, whatever `push` says this time.
    if (findPrimary(part)) return;
    primaries_.push_back({{&part, part.scale(), part.position()}});
    if (push) addPush(part);
    reanimate();
}

void AnimatableLayerListProvider::removePrimary(DisplayObject& part, bool push) {
    Primary* primary = findPrimary(part);
    if (!primary) return;
    tween::killTweensOf(part);
    if (primary->pulse) primary->pulse->kill();
    restore(*primary);
    std::erase_if(primaries_, [&](const Primary& each) { return each.part.get() == &part; });
    if (push) removePush(part);
    reanimate();
}

void AnimatableLayerListProvider::reanimate() {
    // Replacing the timer merges changes that follow closely: animate runs 10 ms after the last of
    // them.
    reanimation_.cancel();
    reanimation_ = runtime::setTimeout(bind(this, &AnimatableLayerListProvider::animate), REANIMATE_MS);
}

void AnimatableLayerListProvider::wave(bool sinus, double delay) {
    // A request that has not played yet is replaced by the newer one.
    wave_ = WaveRequest{sinus, delay};
    reanimate();
}

void AnimatableLayerListProvider::pop() {
    for (auto& pushed : pushed_) {
        // Without its id the finger is no longer followed, even if it stays down; a new press
        // needs a new touch.
        pushed.touchId = -1;
        pushed.pressed = false;
    }
    reanimate();
}

void AnimatableLayerListProvider::remember(Rest& rest) {
    const DisplayObject* part = rest.part.get();
    if (!part) return;
    rest.scale = part->scale();
    rest.position = part->position();
}

bool AnimatableLayerListProvider::restore(const Rest& rest) {
    DisplayObject* part = rest.part.get();
    if (!part) return false;
    // Only the scale counts as being away; a part that merely moved is put back without being
    // reported.
    const bool away = part->scale() != rest.scale;
    part->setScale(rest.scale);
    part->setPosition(rest.position.x, rest.position.y);
    return away;
}

void AnimatableLayerListProvider::animate() {
    reanimation_.cancel();
    // Parts that were not animated may have been placed anew by the layout, and restoring them
    // would drag them back to an outdated position.
    if (animated_) {
        for (auto& primary : primaries_) {
            if (primary.part) tween::killTweensOf(*primary.part);
            if (primary.pulse) primary.pulse->kill();
            // Primary parts are restored first. One that is also a push part is then at rest in
            // the next loop, where restore returns false, so its release sounds once.
            const bool away = restore(primary);
            const Pushed* pushed = primary.part ? findPushed(*primary.part) : nullptr;
            if (away && pushed && !pushed->pressed) GuiSounds::playUI("btn_pri_up");
        }
        for (const auto& pushed : pushed_) {
            if (pushed.part) tween::killTweensOf(*pushed.part);
            if (restore(pushed) && !pushed.pressed) GuiSounds::playUI("btn_" + pushSound + "_up");
        }
    }
    animated_ = false;

    if (isPartOfPopup) {
        // The list sets this flag after construction, so the listener added there is dropped here.
        kernel::Popups::onOverlayChanged.remove(bind(this, &AnimatableLayerListProvider::animate));
    } else if (kernel::Popups::amount() != 0) {
        // Everything stays at rest under a popup. A waiting wave and the pressed flags are kept
        // for the animate that the next overlay change brings.
        return;
    }

    // Every part is at rest here, perhaps at another place than at its registration since a layout placed it.
    for (auto& pushed : pushed_) remember(pushed);
    for (auto& primary : primaries_) remember(primary);

    // Taking the request out makes the wave play once. The return below skips pressed scales and
    // pulses, which a later animate applies.
    if (const auto wave = std::exchange(wave_, std::nullopt)) {
        for (const auto& pushed : pushed_) {
            if (!pushed.part) continue;
            make<tween::Tween>(
                *pushed.part, WAVE_SECONDS, scaledAboutCentre(*pushed.part, wave->sinus ? SWELL : SHRINK),
                tween::Options{
                    .delay = wave->delay, .ease = tween::easeOut(tween::Curve::Quad), .repeat = 1, .yoyo = true})
                ->launched();
        }
        animated_ = !pushed_.empty();
        return;
    }

    for (const auto& pushed : pushed_) {
        if (!pushed.pressed || !pushed.part) continue;
        DisplayObject& part = *pushed.part;
        GuiSounds::playUI(isPulsing(part) ? "btn_pri_down" : "btn_" + pushSound + "_down");
        // The pressed scale is absolute, whatever the part's own scale.
        const Rect box = part.localBounds();
        // Read before the scale changes: from 1 to 0.9 the difference is 0.1, which moves a box
        // 100 wide by 5 to keep its centre.
        const double shrink = part.scale() - PRESSED_SCALE;
        part.setScale(PRESSED_SCALE);
        part.setPosition(part.x() + (box.x + box.width / 2) * shrink, part.y() + (box.y + box.height / 2) * shrink);
        animated_ = true;
    }
    // Started last, so a pressed part pulses from its pressed scale, between 0.9 and 0.99.
    for (auto& primary : primaries_) startPulse(primary);
}

void AnimatableLayerListProvider::startPulse(Primary& primary) {
    if (primary.pulse) primary.pulse->kill();
    DisplayObject* part = primary.part.get();
    if (!part) return;
    primary.pulse = make<tween::Tween>(*part, PULSE_SECONDS, scaledAboutCentre(*part, part->scale() * PULSE_SCALE),
                                       tween::Options{.delay = phase_ + PULSE_LEAD,
                                                      .ease = tween::easeInOut(tween::Curve::Cubic),
                                                      .repeat = tween::ENDLESS,
                                                      .yoyo = true})
                        ->launched();
    animated_ = true;
}

void AnimatableLayerListProvider::followTouch(TouchEvent& event) {
    bool changed = false;
    for (auto& pushed : pushed_) {
        DisplayObject* part = pushed.part.get();
        if (!part) continue;
        // An id of 0 or more means that this part holds a touch; -1 means none, though the part
        // may be pressed along with others.
        if (pushed.touchId >= 0) {
            const Touch* touch = event.touchById(pushed.touchId);
            if (!touch) {
                // Its pressed state goes with the next release or move-out on the item.
                pushed.touchId = -1;
                continue;
            }
            // A list that starts to scroll under the finger takes the touch over, as a lift would.
            const bool ended = touch->phase == TouchPhase::Ended || controls::Scroller::isDraggedBy(*touch);
            if (!ended && !(touch->phase == TouchPhase::Moved && outside(*part, touch->position))) continue;
            // Cleared first, so that the loop releases this part too. Parts held by another finger
            // keep their id and stay pressed.
            pushed.touchId = -1;
            for (auto& other : pushed_) {
                if (other.touchId < 0) other.pressed = false;
            }
            changed = true;
        } else if (const Touch* began = event.touch(*part, TouchPhase::Began)) {
            pushed.touchId = began->id;
            pushed.pressed = true;
            // The parts without a touch of their own go down together with the touched one.
            for (auto& other : pushed_) {
                if (other.touchId < 0) other.pressed = true;
            }
            changed = true;
        }
    }
    if (changed) reanimate();
}

}  // namespace gui
