/*
 * Follows one touch at a time across the item renderers and turns it into a tap, a long press, a
 * drag or nothing. Renderers join and leave through the add and remove callbacks, which also hand
 * them the list's enabled state and tutorial relay. A touch belongs to the renderer on which it
 * began, and taps and drags reset the tracking before their signals go out. Tutorial taps take a
 * separate path and come out of the same trigger signals.
 */
#include "gui/components/lists/ItemRendererList.h"

#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/scrolling.h"

namespace gui {

ItemRendererList::ItemRendererList() {
    useGameScrolling(*this);
}

void ItemRendererList::initialize() {
    List::initialize();
    onRendererAdd.add(bind(this, &ItemRendererList::rendererAdded));
    onRendererRemove.add(bind(this, &ItemRendererList::rendererRemoved));
}

void ItemRendererList::dispose() {
    List::dispose();
    onRendererAdd.remove(bind(this, &ItemRendererList::rendererAdded));
    onRendererRemove.remove(bind(this, &ItemRendererList::rendererRemoved));
    for (const auto& renderer : renderers_) renderer->onTouch.remove(bind(this, &ItemRendererList::followTouch));
    renderers_.clear();
    stopTracking();
    onTrigger.dispose();
    onTriggerComponent.dispose();
    onLongPress.dispose();
    onLongPressComponent.dispose();
    onMove.dispose();
}

void ItemRendererList::setIsEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    for (const auto& renderer : renderers_) {
        if (auto* appearance = dynamic_cast<IAppearanceItemRenderer*>(renderer.get())) appearance->setEnabled(enabled);
    }
    List::setIsEnabled(enabled);
}

void ItemRendererList::setTutorial(bool tutorial) {
    // The exchange stores the new value and yields the old one, so a repeated call leaves the
    // relays as they are.
    if (std::exchange(tutorial_, tutorial) == tutorial) return;
    const Callback<Object*> relay = bind(this, &ItemRendererList::relayTutorialInteraction);
    for (const auto& renderer : renderers_) {
        if (auto* guided = dynamic_cast<ITutorialItemRenderer*>(renderer.get())) {
            guided->onTutorialInteraction.watch(relay, tutorial);
        }
    }
    if (!tutorial) TutorialComponents::instance().removeContainer(*this);
}

void ItemRendererList::rendererAdded(controls::ItemRenderer& renderer) {
    renderers_.emplace_back(&renderer);
    // Renderers made while the tutorial is off get their relay later, in setTutorial.
    if (auto* guided = dynamic_cast<ITutorialItemRenderer*>(&renderer); guided && tutorial_) {
        guided->onTutorialInteraction.add(bind(this, &ItemRendererList::relayTutorialInteraction));
    }
    if (auto* appearance = dynamic_cast<IAppearanceItemRenderer*>(&renderer)) appearance->setEnabled(isEnabled());
    renderer.onTouch.add(bind(this, &ItemRendererList::followTouch));
}

void ItemRendererList::rendererRemoved(controls::ItemRenderer& renderer) {
    std::erase_if(renderers_, [&](const Ref<controls::ItemRenderer>& known) { return known.get() == &renderer; });
    renderer.onTouch.remove(bind(this, &ItemRendererList::followTouch));
    if (auto* guided = dynamic_cast<ITutorialItemRenderer*>(&renderer)) {
        guided->onTutorialInteraction.remove(bind(this, &ItemRendererList::relayTutorialInteraction));
    }
}

void ItemRendererList::followTouch(TouchEvent& event) {
    if (isScrolling()) return stopTracking();
    // While a touch is tracked, a second finger can't start another.
    if (!touchId_) {
        for (const auto& renderer : renderers_) {
            const Touch* began = event.touch(*renderer, TouchPhase::Began);
            if (!began) continue;
            touchId_ = began->id;
            tracked_ = renderer.get();
            touchStart_ = began->location(*renderer);
            longPressed_ = false;
            if (onLongPress.numCallbacks() > 0 || onLongPressComponent.numCallbacks() > 0) {
                longPressTimer_ = runtime::setTimeout(bind(this, &ItemRendererList::longPressed), longPressDuration);
            }
            return;
        }
        return;
    }
    auto* renderer = tracked_.get();
    const Touch* touch = event.touchById(*touchId_);
    if (!renderer || !touch || !touch->isTouching(*renderer)) return;
    if (touch->phase == TouchPhase::Moved) {
        // The allowed area is the renderer's box plus the slack: for a box from x 100 to 300, the
        // touch is dropped below 90 or above 310.
        const Rect box = renderer->boundsIn(nullptr);
        const Point at = touch->position;
        if (at.x < box.x - SLACK || at.y < box.y - SLACK || at.x > box.x + box.width + SLACK ||
            at.y > box.y + box.height + SLACK) {
            return stopTracking();
        }
        // Measured in the renderer's own space, so movement shared with the renderer is no drag.
        // From a start at x 30, x 41 counts and x 40 doesn't.
        const Point local = touch->location(*renderer);
        if (onMove.numCallbacks() > 0 &&
            (std::abs(local.x - touchStart_.x) > SLACK || std::abs(local.y - touchStart_.y) > SLACK)) {
            const Touch copy = *touch;
            const Ref<Object> item = renderer->data();
            stopTracking();
            onMove.execute(item, copy);
        }
    } else if (touch->phase == TouchPhase::Ended) {
        // Read before stopTracking clears it; a lift after a long press must not count as a tap
        // too.
        const bool wasLongPress = longPressed_;
        stopTracking();
        if (wasLongPress || touch->cancelled) return;
        const Ref<Object> item = renderer->data();
        onTrigger.execute(item);
        onTriggerComponent.execute(item, renderer);
    }
}

void ItemRendererList::stopTracking() {
    touchId_.reset();
    tracked_ = nullptr;
    longPressed_ = false;
    // A timer left running could fire during a later touch and make it a long press too early.
    longPressTimer_.cancel();
}

void ItemRendererList::longPressed() {
    auto* renderer = tracked_.get();
    if (!renderer) return;
    // Tracking goes on after this: the flag swallows the tap at the lift, but a drag can still be
    // reported.
    longPressed_ = true;
    if (onLongPress.numCallbacks() == 0 && onLongPressComponent.numCallbacks() == 0) return;
    const Ref<Object> item = renderer->data();
    onLongPress.execute(item);
    onLongPressComponent.execute(item, renderer);
}

void ItemRendererList::relayTutorialInteraction(Object* item) {
    onTrigger.execute(item);
    // The renderer is looked up just when someone listens; the item must not be null then.
    if (onTriggerComponent.numCallbacks() > 0) onTriggerComponent.execute(item, itemToItemRenderer(*item));
}

}  // namespace gui
