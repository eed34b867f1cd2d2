/*
 * Animates parts of a list row: push parts shrink or grow while touched, primary parts pulse
 * without end. parts_ holds each part with its resting place and scale, its roles and its touch
 * state. Registration and touches only change that state and start a short timer through
 * reanimate. When it fires, animate brings every part back to rest and builds presses and pulses
 * anew from the state.
 */
#include "gui/components/lists/AnimatableItemListRenderer.h"

#include "gui/utils/GuiSounds.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double SLACK = 10;
constexpr double PULSE_SECONDS = 0.3;
constexpr double PULSE_SCALE = 1.1;
constexpr double PULSE_LEAD = PULSE_SECONDS * 0.55;

// A box from x = 100 to 160 still counts a touch at 92 as inside, but not one at 89.
bool outside(const DisplayObject& part, Point at) {
    const Rect box = part.boundsIn(nullptr);
    return at.x < box.x - SLACK || at.y < box.y - SLACK || at.x > box.right() + SLACK || at.y > box.bottom() + SLACK;
}

/// Scales a part about its centre, from its resting place.
void scaleAboutCentre(DisplayObject& part, Point rest, double restScale, double scale) {
    const Rect box = part.localBounds();
    // Scaling moves the centre, and the shift undoes that. For a box 100 wide starting at 0, going
    // from scale 1 to 0.9 moves x by 50 * 0.1 = 5, and the centre stays at 50.
    const double shift = restScale - scale;
    part.setScale(scale);
    part.setPosition(rest.x + (box.x + box.width / 2) * shift, rest.y + (box.y + box.height / 2) * shift);
}

}  // namespace

void AnimatableItemListRenderer::initialize() {
    ItemRenderer::initialize();
    // Drawn once for the renderer and used as the delay of each pulse, so its own parts beat
    // together while rows differ from one another.
    phase_ = runtime::random();
    onTouch.add(bind(this, &AnimatableItemListRenderer::followTouch));
}

void AnimatableItemListRenderer::dispose() {
    // A pending timer would otherwise still call animate after the renderer has been disposed of.
    reanimation_.cancel();
    onTouch.remove(bind(this, &AnimatableItemListRenderer::followTouch));
    ItemRenderer::dispose();
    for (auto& part : parts_) {
        // The pulses repeat endlessly and would not end by themselves.
        if (part.part) tween::killTweensOf(*part.part);
    }
    parts_.clear();
}

// The result points into parts_, so it must not be used after an entry is added or erased.
AnimatableItemListRenderer::Part* AnimatableItemListRenderer::find(const DisplayObject& part) {
    for (auto& known : parts_) {
        if (known.part.get() == &part) return &known;
    }
    return nullptr;
}

void AnimatableItemListRenderer::addPush(DisplayObject& part) {
    if (auto* known = find(part)) {
        known->push = true;
        return;
    }
    // The present position and scale become the resting ones. A part has to be registered where it
    // belongs, since every later pass puts it back there.
    parts_.push_back({&part, part.position(), part.scale(), false, true});
}

void AnimatableItemListRenderer::removePush(DisplayObject& part) {
    auto* known = find(part);
    if (!known || !known->push) return;
    // The entry holds the resting values, so the part goes back to rest before the entry may be
    // erased.
    rest(*known);
    known->push = false;
    known->pressed = false;
    known->touchId = -1;
    if (!known->primary) std::erase_if(parts_, [&](const Part& each) { return each.part.get() == &part; });
}

void AnimatableItemListRenderer::addPrimary(DisplayObject& part, bool push) {
    if (auto* known = find(part)) {
        known->primary = true;
        // The push role is only ever added here; a part that already has it keeps it when push is
        // false.
        known->push = known->push || push;
    } else {
        parts_.push_back({&part, part.position(), part.scale(), true, push});
    }
    reanimate();
}

void AnimatableItemListRenderer::removePrimary(DisplayObject& part, bool push) {
    auto* known = find(part);
    if (!known || !known->primary) return;
    rest(*known);
    known->primary = false;
    // The entry stays only if the part is still a push part and the caller does not give up that
    // role too.
    if (push || !known->push) std::erase_if(parts_, [&](const Part& each) { return each.part.get() == &part; });
    reanimate();
}

void AnimatableItemListRenderer::reanimate() {
    // Restarting the timer gathers a burst of changes into one pass, REANIMATE_MS after the last
    // of them.
    reanimation_.cancel();
    reanimation_ = runtime::setTimeout(bind(this, &AnimatableItemListRenderer::animate), REANIMATE_MS);
}

bool AnimatableItemListRenderer::rest(Part& part) {
    auto* object = part.part.get();
    if (!object) return false;
    // The tweens go first, as a running pulse would write its own scale and position over the
    // resting ones. The result tells whether the scale had been away from rest.
    tween::killTweensOf(*object);
    const bool away = object->scale() != part.restingScale;
    object->setScale(part.restingScale);
    object->setPosition(part.restingPosition.x, part.restingPosition.y);
    return away;
}

void AnimatableItemListRenderer::animate() {
    reanimation_.cancel();
    // Parts that were pressed or pulsing come back to rest, with their release sound unless the finger stays.
    for (auto& part : parts_) {
        const bool away = rest(part);
        if (animated_ && away && part.push && !part.pressed)
            GuiSounds::playUI(part.primary ? "btn_pri_up" : "btn_def_up");
    }
    animated_ = false;
    for (auto& part : parts_) {
        auto* object = part.part.get();
        if (!object) continue;
        if (part.pressed && part.push) {
            GuiSounds::playUI(part.primary ? "btn_pri_down" : "btn_def_down");
            scaleAboutCentre(*object, part.restingPosition, part.restingScale, PRESSED_SCALE);
            animated_ = true;
        }
        if (!part.primary) continue;
        animated_ = true;
        const Rect box = object->localBounds();
        // Taken from the scale the part has now, so a pressed primary part pulses from its pressed
        // size. From scale 1 it grows to 1.1, the shift is -0.1, and a box 100 wide moves 5 to the
        // left to keep its centre.
        const double grown = object->scale() * PULSE_SCALE;
        const double shift = object->scale() - grown;
        tween::to(*object, PULSE_SECONDS,
                  {tween::scale(grown), tween::x(object->x() + (box.x + box.width / 2) * shift),
                   tween::y(object->y() + (box.y + box.height / 2) * shift)},
                  {.delay = phase_ + PULSE_LEAD,
                   .ease = tween::easeInOut(tween::Curve::Cubic),
                   .repeat = tween::ENDLESS,
                   .yoyo = true});
    }
}

/// The renderer's one listener follows the touches of all its push parts: a finger that begins on one presses them
/// all, and they let go when it ends or moves more than 10 px out of the part it began on.
void AnimatableItemListRenderer::followTouch(TouchEvent& event) {
    bool changed = false;
    for (auto& part : parts_) {
        DisplayObject* object = part.part.get();
        if (!object || !part.push) continue;
        if (part.touchId >= 0) {
            const Touch* touch = event.touchById(part.touchId);
            if (!touch) {
                part.touchId = -1;
                continue;
            }
            const bool ended = touch->phase == TouchPhase::Ended;
            if (!ended && !(touch->phase == TouchPhase::Moved && outside(*object, touch->position))) continue;
            // Cleared before the loop below, which releases the parts without a finger of their
            // own and so includes this one. A part held by a second finger stays pressed.
            part.touchId = -1;
            for (auto& other : parts_) {
                if (other.touchId < 0) other.pressed = false;
            }
            changed = true;
        } else if (const Touch* began = event.touch(*object, TouchPhase::Began)) {
            part.touchId = began->id;
            for (auto& other : parts_) {
                if (other.push && other.touchId < 0) other.pressed = true;
            }
            // The loop skips parts that have a touch id, and this one has just been given its own,
            // so it is pressed separately.
            part.pressed = true;
            changed = true;
        }
    }
    // Moves that change nothing must not restart the timer, or a sliding finger would keep putting
    // the animation off.
    if (changed) reanimate();
}

}  // namespace gui
