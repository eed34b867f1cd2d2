#include "gui/components/core/AnimatableLayerListProvider.h"

#include "gui/utils/GuiSounds.h"
#include "kernel/log/Screens.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {

void AnimatableLayerListProvider::setVo(Object* vo) {
    vo_ = vo;
    update();
}

void AnimatableLayerListProvider::destructor() {
    kernel::Popups::onOverlayChanged.remove(bind(this, &AnimatableLayerListProvider::pulse));
    for (const auto& primary : primaries_) {
        if (primary.part) tween::killTweensOf(*primary.part);
    }
    primaries_.clear();
    removeAll();
    setVo(nullptr);
}

void AnimatableLayerListProvider::removeAll() {
    for (const auto& primary : primaries_) {
        if (primary.part) tween::killTweensOf(*primary.part);
    }
    primaries_.clear();
    release();
    for (const auto& pushed : pushed_) {
        if (pushed.part) pushed.part->onTouch.remove(bind(this, &AnimatableLayerListProvider::followTouch));
    }
    pushed_.clear();
}

void AnimatableLayerListProvider::addPush(DisplayObject& part) {
    for (const auto& pushed : pushed_) {
        if (pushed.part.get() == &part) return;
    }
    pushed_.push_back({&part});
    part.onTouch.add(bind(this, &AnimatableLayerListProvider::followTouch));
}

Ref<LayoutGroup> AnimatableLayerListProvider::pushedTile(double width, double height) {
    auto outer = make<LayoutGroup>(AnchorLayout{});
    outer->setSize(width, height);
    auto inner = outer->add<LayoutGroup>(fill(), AnchorLayout{});
    inner->setSize(width, height);
    addPush(*inner);
    return inner;
}

void AnimatableLayerListProvider::removePush(DisplayObject& part) {
    release();
    std::erase_if(pushed_, [&part](const Pushed& pushed) { return pushed.part.get() == &part; });
    part.onTouch.remove(bind(this, &AnimatableLayerListProvider::followTouch));
}

void AnimatableLayerListProvider::followTouch(TouchEvent& event) {
    if (touchId_ < 0) {
        const auto* began = event.touches().empty() ? nullptr : &event.touches().front();
        for (const auto& touch : event.touches()) {
            if (touch.phase == TouchPhase::Began) began = &touch;
        }
        if (!began || began->phase != TouchPhase::Began) return;
        touchId_ = began->id;
        press();
        GuiSounds::playUI("btn_" + pressSound() + "_down");
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (touch && touch->phase != TouchPhase::Ended && !touch->cancelled && !controls::Scroller::isDraggedBy(*touch)) {
        return;
    }
    const bool lifted = touch && touch->phase == TouchPhase::Ended && !touch->cancelled;
    release();
    if (lifted) GuiSounds::playUI("btn_" + pressSound() + "_up");
}

namespace {

constexpr double PULSE_SECONDS = 0.3;
constexpr double PULSE_SCALE = 1.1;
constexpr double PULSE_LEAD = PULSE_SECONDS * 0.55;

}  // namespace

void AnimatableLayerListProvider::addPrimary(DisplayObject& part, bool push) {
    if (isPulsing(part)) return;
    if (phase_ < 0) {
        phase_ = runtime::random();
        kernel::Popups::onOverlayChanged.add(bind(this, &AnimatableLayerListProvider::pulse));
    }
    primaries_.push_back({&part, part.position(), part.scale()});
    if (push) addPush(part);
    pulse();
}

void AnimatableLayerListProvider::removePrimary(DisplayObject& part, bool push) {
    const auto found =
        std::ranges::find_if(primaries_, [&](const Primary& primary) { return primary.part.get() == &part; });
    if (found == primaries_.end()) return;
    tween::killTweensOf(part);
    part.setScale(found->restingScale);
    part.setPosition(found->restingPosition.x, found->restingPosition.y);
    primaries_.erase(found);
    if (push) removePush(part);
}

std::string AnimatableLayerListProvider::pressSound() const {
    const bool primary =
        std::ranges::any_of(pushed_, [this](const Pushed& pushed) { return pushed.part && isPulsing(*pushed.part); });
    return primary ? "pri" : pushSound;
}

bool AnimatableLayerListProvider::isPulsing(const DisplayObject& part) const {
    return std::ranges::any_of(primaries_, [&](const Primary& primary) { return primary.part.get() == &part; });
}

void AnimatableLayerListProvider::pulse() {
    const bool paused = kernel::Popups::amount() > 0 && !isPartOfPopup;
    for (const auto& primary : primaries_) {
        auto* part = primary.part.get();
        if (!part) continue;
        tween::killTweensOf(*part);
        part->setScale(primary.restingScale);
        part->setPosition(primary.restingPosition.x, primary.restingPosition.y);
        if (paused) continue;
        const Rect box = part->localBounds();
        const double grown = primary.restingScale * PULSE_SCALE;
        const double shift = primary.restingScale - grown;
        tween::to(*part, PULSE_SECONDS,
                  {tween::scale(grown), tween::x(part->x() + (box.x + box.width / 2) * shift),
                   tween::y(part->y() + (box.y + box.height / 2) * shift)},
                  {.delay = phase_ + PULSE_LEAD,
                   .ease = tween::easeInOut(tween::Curve::Cubic),
                   .repeat = tween::ENDLESS,
                   .yoyo = true});
    }
}

void AnimatableLayerListProvider::wave(bool sinus, double delay) {
    constexpr double SWELL = 1.2;
    constexpr double SHRINK = 0.8;
    for (const auto& pushed : pushed_) {
        if (!pushed.part) continue;
        auto& part = *pushed.part;
        const double scale = part.scale() * (sinus ? SWELL : SHRINK);
        const Rect box = part.localBounds();
        const double shift = part.scale() - scale;
        tween::to(part, WAVE_SECONDS,
                  {tween::scale(scale), tween::x(part.x() + (box.x + box.width / 2) * shift),
                   tween::y(part.y() + (box.y + box.height / 2) * shift)},
                  {.delay = delay, .ease = tween::easeOut(tween::Curve::Quad), .repeat = 1, .yoyo = true});
    }
}

void AnimatableLayerListProvider::press() {
    // A pulsing part is pressed from its rest, not from wherever the pulse has taken it.
    for (const auto& primary : primaries_) {
        if (auto* part = primary.part.get()) {
            tween::killTweensOf(*part);
            part->setScale(primary.restingScale);
            part->setPosition(primary.restingPosition.x, primary.restingPosition.y);
        }
    }
    for (auto& pushed : pushed_) {
        if (!pushed.part) continue;
        auto& part = *pushed.part;
        pushed.restingPosition = part.position();
        pushed.restingScale = part.scale();
        const Rect box = part.localBounds();
        // The pressed scale is absolute, whatever the part's own scale.
        const double shrink = pushed.restingScale - PRESSED_SCALE;
        part.setScale(PRESSED_SCALE);
        part.setPosition(part.x() + (box.x + box.width / 2) * shrink, part.y() + (box.y + box.height / 2) * shrink);
    }
}

void AnimatableLayerListProvider::release() {
    if (std::exchange(touchId_, -1) < 0) return;
    for (const auto& pushed : pushed_) {
        if (!pushed.part) continue;
        pushed.part->setScale(pushed.restingScale);
        pushed.part->setPosition(pushed.restingPosition.x, pushed.restingPosition.y);
    }
    if (!primaries_.empty()) pulse();
}

}  // namespace gui
