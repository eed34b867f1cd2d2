/*
 * Builds each item from parts spread over stacked layers and turns touches on the top layer into
 * item signals. New data marks the list invalid; the next draw empties the layers, matches
 * providers to records by index and refills the layers in item order. In the bottom and top layers
 * an item's index is therefore also its part's child index, and hit tests, bounds, waves and
 * relays rely on that. One touch is followed at a time, from its start to a tap, long press, drag
 * or cancellation.
 */
#include "gui/components/lists/LayerList.h"

#include "gui/components/core/Popup.h"
#include "gui/components/tutorial/TutorialComponents.h"

namespace gui {

namespace {

// The edges don't count: in a box from x 0 to 100, both 0 and 100 are outside, so a point on the
// border shared by two items hits neither.
bool strictlyInside(const Rect& box, Point point) {
    return box.x < point.x && point.x < box.x + box.width && box.y < point.y && point.y < box.y + box.height;
}

}  // namespace

LayerList::LayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> layout)
    : LayoutGroup(AnchorLayout{}), provider_(provider), layerAmount_(layerAmount), listLayout_(std::move(layout)) {
    onTouch.add(bind(this, &LayerList::followTouch));
}

void LayerList::initialize() {
    LayoutGroup::initialize();
    for (int layer = 0; layer < layerAmount_; ++layer) {
        layers_.push_back(add<LayoutGroup>(fill(), listLayout_.value_or(NoLayout{})));
    }
}

void LayerList::dispose() {
    onTouch.remove(bind(this, &LayerList::followTouch));
    if (tutorial_) leaveTutorials();
    stopTracking();
    layers_.clear();
    onTrigger.dispose();
    onLongPress.dispose();
    onTriggerDimension.dispose();
    onTriggerComponent.dispose();
    onLongPressComponent.dispose();
    onMove.dispose();
    // The providers go one by one through dropProvider, which takes off the tutorial relay and
    // runs destructor(); clearing the vector would skip both.
    data_.clear();
    while (!providers_.empty()) dropProvider();
    LayoutGroup::dispose();
}

void LayerList::setData(std::vector<Ref<Object>> data) {
    data_ = std::move(data);
    update();
}

void LayerList::setIsEnabled(bool enabled) {
    // Providers made later get the state in rebuild.
    if (enabled == isEnabled()) return;
    for (const auto& provider : providers_) {
        if (auto* appearance = dynamic_cast<IAppearanceLayerListProvider*>(provider.get())) {
            appearance->setIsEnabled(enabled);
        }
    }
    LayoutGroup::setIsEnabled(enabled);
}

void LayerList::setTutorial(bool tutorial) {
    if (std::exchange(tutorial_, tutorial) == tutorial) return;
    for (const auto& provider : providers_) {
        if (auto* guided = dynamic_cast<ITutorialLayerListProvider*>(provider.get())) {
            const Callback<Object*> relay = bind(this, &LayerList::relayTutorialInteraction);
            if (tutorial) {
                guided->onTutorialInteraction.add(relay);
            } else {
                guided->onTutorialInteraction.remove(relay);
            }
        }
    }
    if (tutorial) {
        joinTutorials();
    } else {
        leaveTutorials();
    }
}

// The nearest popup or stacked screen among the ancestors decides, and that answer is kept. With
// neither above it the list answers false without storing it, so a list that isn't placed yet is
// asked afresh next time.
bool LayerList::isPartOfPopup() {
    if (partOfPopup_) return *partOfPopup_;
    for (auto* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (dynamic_cast<Popup*>(ancestor)) return *(partOfPopup_ = true);
        if (dynamic_cast<IStackedScreen*>(ancestor)) return *(partOfPopup_ = false);
    }
    return false;
}

void LayerList::draw() {
    // The parts are rebuilt before the base draws, so that it works on the new ones.
    if (isInvalid(Invalid::Data) && !layers_.empty()) rebuild();
    LayoutGroup::draw();
}

void LayerList::rebuild() {
    // Unregistering clears the flag, so its value is saved to restore the registration at the end.
    // It has to happen while the old providers and parts still exist.
    const bool registered = rewardsRegistered_;
    unregisterRewardAnimationParticipants();
    if (tutorial_) leaveTutorials();
    for (const auto& layer : layers_) layer->removeChildren(true);

    while (providers_.size() > data_.size()) dropProvider();
    // Providers are reused by index: going from 2 records to 5 keeps the first two and makes
    // three, while going from 5 to 2 drops the last three.
    while (providers_.size() < data_.size()) {
        const auto provider = provider_();
        if (auto* guided = dynamic_cast<ITutorialLayerListProvider*>(provider.get()); guided && tutorial_) {
            guided->onTutorialInteraction.add(bind(this, &LayerList::relayTutorialInteraction));
        }
        if (auto* appearance = dynamic_cast<IAppearanceLayerListProvider*>(provider.get())) {
            appearance->setIsEnabled(isEnabled());
        }
        providers_.push_back(provider);
    }

    const bool inPopup = isPartOfPopup();
    for (std::size_t item = 0; item < data_.size(); ++item) {
        ILayerListProvider& provider = *providers_[item];
        if (auto* animated = dynamic_cast<IAnimatedLayerListProvider*>(&provider)) {
            animated->setIsPartOfPopup(inPopup);
            // Must come before createContent, or the provider would still hold the parts that were
            // just taken off the layers.
            animated->removeAll();
        }
        // Records are compared by address. One that was changed in place isn't set again, but its
        // parts are still made anew below.
        if (provider.vo() != data_[item].get()) provider.setVo(data_[item].get());
        for (int layer = 0; layer < layerAmount_; ++layer) {
            // A null part leaves no gap: if item 1 has none in a middle layer, item 2's part
            // becomes child 1 there. Lookups by item index therefore use the bottom or the top
            // layer.
            if (const auto part = provider.createContent(layer)) layers_[layer]->addChild(*part);
        }
    }

    if (registered) registerRewardAnimationParticipants();
    if (tutorial_) joinTutorials();
}

void LayerList::dropProvider() {
    // This reference keeps the provider alive after pop_back, for the two calls that follow.
    const Ref<ILayerListProvider> last = providers_.back();
    providers_.pop_back();
    if (auto* guided = dynamic_cast<ITutorialLayerListProvider*>(last.get())) {
        guided->onTutorialInteraction.remove(bind(this, &LayerList::relayTutorialInteraction));
    }
    last->destructor();
}

void LayerList::joinTutorials() {
    // Brings the layers up to date first, so that the tutorial container is added with its parts
    // laid out.
    for (const auto& layer : layers_) layer->validate();
    TutorialComponents::instance().addContainer(*this);
}

void LayerList::leaveTutorials() {
    TutorialComponents::instance().removeContainer(*this);
}

// Reports the tutorial's tap like a real one, but with the bottom layer's part, where a touch
// passes the top layer's. A record that is no longer in the list reaches onTrigger alone.
void LayerList::relayTutorialInteraction(Object* vo) {
    onTrigger.execute(vo);
    if (auto* part = partOf(0, indexOf(vo))) onTriggerComponent.execute(vo, *part);
}

// Compares addresses, so a record listed twice is found at its first place.
int LayerList::indexOf(const Object* vo) const {
    for (int index = 0; index < lists::count(data_); ++index) {
        if (data_[index].get() == vo) return index;
    }
    return -1;
}

DisplayObject* LayerList::partOf(int layer, int index) const {
    // An index of -1 from indexOf ends here as null, so callers can chain the two without a check.
    // The layer must be at least 0.
    if (index < 0 || layer >= lists::count(layers_) || index >= layers_[layer]->numChildren()) return nullptr;
    return &layers_[layer]->childAt(index);
}

// Gives the part's position within its layer, while getBoundsOf converts to the list's space. Both
// are empty until the item has been drawn.
std::optional<Point> LayerList::getPositionOf(const Object* vo) const {
    const auto* part = partOf(0, indexOf(vo));
    if (!part) return std::nullopt;
    return part->position();
}

std::optional<Rect> LayerList::getBoundsOf(const Object* vo) const {
    const auto* part = partOf(0, indexOf(vo));
    if (!part) return std::nullopt;
    return part->boundsIn(this);
}

Object* LayerList::getVoAt(Point point) const {
    const int index = hitTestItem(point, HitRule::Move);
    return index < 0 ? nullptr : data_[index].get();
}

// A tap needs a visible and touchable part, a move a visible one, and a long press neither. Taps
// search from the last item, which is drawn on top, and the others from the first: where items 1
// and 3 overlap, a tap finds 3 and a drag finds 1.
int LayerList::hitTestItem(Point point, HitRule rule) const {
    if (layers_.empty()) return -1;
    const LayoutGroup& top = *layers_.back();
    // After setData the records change at once but the parts at the next draw, so the counts can
    // differ. The smaller one keeps the index valid for both.
    const int count = std::min(top.numChildren(), lists::count(data_));
    const auto hits = [&](int index) {
        const DisplayObject& part = top.childAt(index);
        if (rule != HitRule::LongPress && !part.visible()) return false;
        if (rule == HitRule::Tap && !part.touchable()) return false;
        return strictlyInside(part.boundsIn(this), point);
    };
    if (rule == HitRule::Tap) {
        for (int index = count - 1; index >= 0; --index) {
            if (hits(index)) return index;
        }
        return -1;
    }
    for (int index = 0; index < count; ++index) {
        if (hits(index)) return index;
    }
    return -1;
}

void LayerList::followTouch(TouchEvent& event) {
    if (data_.empty()) return;
    if (touchId_ == NO_TOUCH) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        // The rectangle is centred in the space of the touch's position, while the start point is
        // kept in the list's space. The cancel check below uses the first and the drag check the
        // second.
        touchRect.x = began->position.x - touchRect.width / 2;
        touchRect.y = began->position.y - touchRect.height / 2;
        touchStart_ = began->location(*this);
        touchLocation_ = touchStart_;
        touchId_ = began->id;
        longPressed_ = false;
        // Without a listener no timer starts, and a long hold still ends as a tap.
        if (onLongPress.numCallbacks() > 0 || onLongPressComponent.numCallbacks() > 0) {
            longPressTimer_ = runtime::setTimeout(bind(this, &LayerList::longPressed), LONG_PRESS_MS);
        }
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) return stopTracking();
    // Updated on each event, so that a long press tests where the finger is now.
    touchLocation_ = touch->location(*this);
    if (touch->phase == TouchPhase::Moved) {
        const Point at = touch->position;
        // With the default 10 wide rectangle and a touch at x 200, the rectangle starts at 195 and
        // the touch is dropped below 185 or above 215. A drag needs more than 10, so it is
        // reported between those two distances.
        if (at.x < touchRect.x - DRAG_SLACK || at.y < touchRect.y - DRAG_SLACK ||
            at.x > touchRect.x + touchRect.width + DRAG_SLACK || at.y > touchRect.y + touchRect.height + DRAG_SLACK) {
            return stopTracking();
        }
        const bool dragged = std::abs(touchLocation_.x - touchStart_.x) > touchRect.width ||
                             std::abs(touchLocation_.y - touchStart_.y) > touchRect.height;
        if (onMove.numCallbacks() == 0 || !dragged) return;
        const int index = hitTestItem(touchLocation_, HitRule::Move);
        // Tracking goes on, so a later move can still find an item, or the lift can be a tap.
        if (index < 0) return;
        const Touch copy = *touch;
        stopTracking();
        onMove.execute(data_[index].get(), copy);
    } else if (touch->phase == TouchPhase::Ended) {
        const bool wasLongPress = longPressed_;
        stopTracking();
        if (wasLongPress || touch->cancelled) return;
        const int index = hitTestItem(touchLocation_, HitRule::Tap);
        if (index < 0) return;
        // Both are held because an onTrigger callback may replace the data or rebuild the parts
        // before the later signals go out.
        const Ref<Object> vo = data_[index];
        const Ref<DisplayObject> part = &layers_.back()->childAt(index);
        onTrigger.execute(vo);
        if (onTriggerDimension.numCallbacks() > 0) {
            // For a part at x 40 that is 80 wide, a tap at 60 gives 0.25.
            const Rect box = part->boundsIn(this);
            onTriggerDimension.execute(vo, (touchLocation_.x - box.x) / box.width,
                                       (touchLocation_.y - box.y) / box.height);
        }
        onTriggerComponent.execute(vo, *part);
    }
}

void LayerList::stopTracking() {
    touchId_ = NO_TOUCH;
    longPressed_ = false;
    longPressTimer_.cancel();
}

void LayerList::longPressed() {
    if (touchId_ == NO_TOUCH) return;
    const int index = hitTestItem(touchLocation_, HitRule::LongPress);
    // The flag stays unset when nothing is hit, so the lift may still count as a tap.
    if (index < 0) return;
    longPressed_ = true;
    if (onLongPress.numCallbacks() == 0 && onLongPressComponent.numCallbacks() == 0) return;
    // Pressed parts are let go before the callbacks run.
    forcePop();
    const Ref<Object> vo = data_[index];
    onLongPress.execute(vo);
    // Looked up again, with its range check, since an onLongPress callback may have changed the
    // list.
    if (auto* part = partOf(lists::count(layers_) - 1, index)) onLongPressComponent.execute(vo, *part);
}

void LayerList::forcePop() {
    for (const auto& provider : providers_) {
        if (auto* animated = dynamic_cast<IAnimatedLayerListProvider*>(provider.get())) animated->pop();
    }
}

void LayerList::wave(bool sinus, const Object* origin) {
    if (!isEnabled() || providers_.empty() || layers_.empty()) return;
    // A null or unknown origin gives -1, which becomes the first item.
    const auto* start = partOf(0, std::max(indexOf(origin), 0));
    if (!start) return;
    const Point from = start->position();
    // The smallest distance from the origin to another part, taken along the longer axis, stands
    // for one step between neighbours.
    double spacing = 0;
    for (const auto& part : layers_[0]->children()) {
        const double distance = std::max(std::abs(part->x() - from.x), std::abs(part->y() - from.y));
        if (distance > 0 && (spacing == 0 || distance < spacing)) spacing = distance;
    }
    // With a single item, or with parts all in one place, there is no step to divide by.
    if (spacing == 0) return;
    for (int index = 0; index < lists::count(providers_); ++index) {
        auto* animated = dynamic_cast<IAnimatedLayerListProvider*>(providers_[index].get());
        const auto* part = partOf(0, index);
        if (!animated || !part) continue;
        const double distance = std::hypot(part->x() - from.x, part->y() - from.y);
        // With a spacing of 100, a part 300 away starts after 0.6 seconds and a diagonal
        // neighbour, about 141 away, after about 0.28.
        animated->wave(sinus, WAVE_STEP_SECONDS / spacing * distance);
    }
}

void LayerList::registerRewardAnimationParticipants() {
    // The flag is set even if there are no providers yet; rebuild sees it and registers those it
    // makes. One factory makes them all, so the first shows whether the list takes part.
    if (std::exchange(rewardsRegistered_, true)) return;
    if (providers_.empty() || !dynamic_cast<IRewardAnimationTheater*>(providers_[0].get())) return;
    for (const auto& provider : providers_) {
        if (auto* theater = dynamic_cast<IRewardAnimationTheater*>(provider.get())) {
            theater->registerRewardAnimationParticipants();
        }
    }
}

void LayerList::unregisterRewardAnimationParticipants() {
    if (!std::exchange(rewardsRegistered_, false)) return;
    if (providers_.empty() || !dynamic_cast<IRewardAnimationTheater*>(providers_[0].get())) return;
    for (const auto& provider : providers_) {
        if (auto* theater = dynamic_cast<IRewardAnimationTheater*>(provider.get())) {
            theater->unregisterRewardAnimationParticipants();
        }
    }
}

}  // namespace gui
