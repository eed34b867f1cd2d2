/*
 * Draws a vector of items through one provider each and turns touches on the drawn parts into
 * taps, long presses and drags. New data only marks the list invalid; the next draw matches the
 * number of providers to the items, disposes the old parts and has each provider build one part
 * per layer. Providers, items and the children of a layer are matched by index, which is how a
 * touched part leads back to its item. One finger is followed at a time, and tap, long press and
 * drag share its tracking state.
 */
#include "gui/components/core/LayerList.h"

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/core/Popup.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "platform/controls/scroll/Scroller.h"

namespace gui {

LayerList::LayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> listLayout)
    : LayoutGroup(AnchorLayout{}), provider_(provider), layerAmount_(layerAmount), listLayout_(listLayout) {
    onTouch.add(bind(this, &LayerList::followTouch));
}

void LayerList::dispose() {
    onTouch.remove(bind(this, &LayerList::followTouch));
    if (tutorial_) TutorialComponents::instance().removeContainer(*this);
    // Cancels the long-press timer too, so that it cannot fire into a disposed list.
    stopTracking();
    onTrigger.removeAll();
    onTriggerComponent.removeAll();
    onTriggerDimension.removeAll();
    onLongPress.removeAll();
    onLongPressComponent.removeAll();
    onMove.removeAll();
    data_.clear();
    while (!providers_.empty()) dropLastProvider();
    layers_.clear();
    LayoutGroup::dispose();
}

void LayerList::initialize() {
    LayoutGroup::initialize();
    // Until this has run there are no layers, which is why the lookups and hit tests check for an
    // empty vector first.
    for (int layer = 0; layer < layerAmount_; ++layer) {
        layers_.push_back(add<LayoutGroup>(fill(), listLayout_.value_or(Layout{})));
    }
}

void LayerList::setData(std::vector<Ref<Object>> data) {
    data_ = std::move(data);
    invalidate(Invalid::Data);
}

void LayerList::setListLayout(const Layout& layout) {
    listLayout_ = layout;
    for (const auto& layer : layers_) layer->setLayout(layout);
}

void LayerList::setIsEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // The loop runs over a copy, so a provider whose reaction adds or drops providers cannot
    // invalidate the iteration.
    for (const auto& provider : std::vector(providers_)) {
        if (auto* appearance = dynamic_cast<IAppearanceLayerListProvider*>(provider.get())) {
            appearance->setIsEnabled(enabled);
        }
    }
    LayoutGroup::setIsEnabled(enabled);
}

void LayerList::setTutorial(bool tutorial) {
    if (tutorial == tutorial_) return;
    tutorial_ = tutorial;
    for (const auto& provider : providers_) {
        if (auto* tutorialProvider = dynamic_cast<ITutorialLayerListProvider*>(provider.get())) {
            tutorialProvider->onTutorialInteraction.watch(bind(this, &LayerList::relayTutorialInteraction), tutorial);
        }
    }
    if (tutorial) {
        validate();
        TutorialComponents::instance().addContainer(*this);
    } else {
        TutorialComponents::instance().removeContainer(*this);
    }
}

void LayerList::draw() {
    // Data set before initialisation waits here until the layers exist.
    if (isInvalid(Invalid::Data) && !layers_.empty()) rebuild();
    LayoutGroup::draw();
}

// Providers are reused by position: going from five items to three drops the last two providers,
// and the first three stay and take a new item only where it differs. Parts are built anew for
// every item, even an unchanged one. Reward and tutorial registrations are withdrawn before the
// old parts go and restored once the new ones are in place.
void LayerList::rebuild() {
    const bool registered = rewardRegistered_;
    unregisterRewardAnimationParticipants();
    if (tutorial_) TutorialComponents::instance().removeContainer(*this);
    removeParts();
    while (lists::count(providers_) > lists::count(data_)) dropLastProvider();
    while (lists::count(providers_) < lists::count(data_)) addProvider();
    const bool inPopup = isPartOfPopup();
    for (std::size_t item = 0; item < data_.size(); ++item) {
        auto& provider = *providers_[item];
        if (auto* animated = dynamic_cast<AnimatableLayerListProvider*>(&provider)) {
            animated->isPartOfPopup = inPopup;
            animated->removeAll();
        }
        if (provider.vo() != data_[item].get()) provider.setVo(data_[item]);
        for (int layer = 0; layer < layerAmount_; ++layer) {
            if (const auto part = provider.createContent(layer)) layers_[layer]->addChild(*part);
        }
    }
    if (registered) registerRewardAnimationParticipants();
    if (tutorial_) {
        // Settles the arrangement of the new parts before the tutorial gets the list back.
        for (const auto& layer : layers_) layer->validate();
        TutorialComponents::instance().addContainer(*this);
    }
}

void LayerList::removeParts() {
    for (const auto& layer : layers_) layer->removeChildren(/*andDispose=*/true);
}

void LayerList::dropLastProvider() {
    // This reference keeps the provider alive after it has left the vector, until its destructor
    // call has returned.
    const auto provider = providers_.back();
    providers_.pop_back();
    if (auto* tutorialProvider = dynamic_cast<ITutorialLayerListProvider*>(provider.get())) {
        tutorialProvider->onTutorialInteraction.remove(bind(this, &LayerList::relayTutorialInteraction));
    }
    provider->destructor();
}

// A new provider takes over the list's present tutorial and enabled state, because the setters
// reach only the providers that exist when they are called.
void LayerList::addProvider() {
    const auto provider = provider_();
    if (auto* tutorialProvider = dynamic_cast<ITutorialLayerListProvider*>(provider.get());
        tutorialProvider && tutorial_) {
        tutorialProvider->onTutorialInteraction.add(bind(this, &LayerList::relayTutorialInteraction));
    }
    if (auto* appearance = dynamic_cast<IAppearanceLayerListProvider*>(provider.get())) {
        appearance->setIsEnabled(isEnabled());
    }
    providers_.push_back(provider);
}

void LayerList::relayTutorialInteraction(Object* vo) {
    // A listener may dispose the list or replace its data. The reference keeps the object valid,
    // and the index is looked up only after the first signal, so an item that is gone by then ends
    // the call.
    const Ref<LayerList> alive(this);
    onTrigger.execute(vo);
    const auto index = lists::indexOf(data_, Ref<Object>(vo));
    if (index < 0 || layers_.empty() || index >= layers_.front()->numChildren()) return;
    onTriggerComponent.execute(vo, &layers_.front()->childAt(index));
}

std::optional<Rect> LayerList::getBoundsOf(const Object& vo) const {
    const auto index = lists::indexOf(data_, Ref<Object>(const_cast<Object*>(&vo)));
    if (index < 0 || layers_.empty() || index >= layers_.front()->numChildren()) return std::nullopt;
    return layers_.front()->childAt(index).boundsIn(this);
}

Object* LayerList::getVoAt(Point point) const {
    const auto index = firstIndexAt(point, false);
    return index < 0 ? nullptr : data_[index].get();
}

// Searches from the last part to the first, so that where parts overlap the one drawn on top takes
// the tap. If parts 2 and 3 overlap, a tap yields 3, while firstIndexAt yields 2 for a drag.
int LayerList::tappedIndex(Point point) const {
    if (layers_.empty()) return -1;
    const auto& top = *layers_.back();
    // Between setData and the next draw the counts can differ: with five parts drawn and three
    // items set, the search starts at index 2.
    for (int index = std::min(top.numChildren(), lists::count(data_)) - 1; index >= 0; --index) {
        auto& part = top.childAt(index);
        if (!part.visible() || !part.touchable()) continue;
        const Rect box = part.boundsIn(this);
        if (point.x > box.x && point.x < box.x + box.width && point.y > box.y && point.y < box.y + box.height) {
            return index;
        }
    }
    return -1;
}

// The first touch that begins on the list is followed by its id until it ends, is cancelled, is
// taken by a scroller or strays too far; other fingers are ignored meanwhile.
void LayerList::followTouch(TouchEvent& event) {
    if (data_.empty()) return;
    if (!touchId_) {
        const auto* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        touchId_ = began->id;
        touchStart_ = began->position;
        touchStartInList_ = touchInList_ = began->location(*this);
        longPressed_ = false;
        if (onLongPress.numCallbacks() > 0 || onLongPressComponent.numCallbacks() > 0) {
            longPressTimer_ = runtime::setTimeout(bind(this, &LayerList::longPressed), longPressDuration);
        }
        return;
    }
    const Touch* touch = event.touchById(*touchId_);
    if (!touch || touch->cancelled || controls::Scroller::isDraggedBy(*touch)) return stopTracking();
    touchInList_ = touch->location(*this);
    const Point moved{touch->position.x - touchStart_.x, touch->position.y - touchStart_.y};
    // The limit is 15 on either axis, against 10 in the drag test. In an unscaled list, a move of
    // 12 starts a drag if onMove has listeners and an item lies there, and otherwise may still end
    // as a tap; a move of 16 ends the tracking with neither.
    if (std::abs(moved.x) > TOUCH_SLOP + TOUCH_SLOP / 2 || std::abs(moved.y) > TOUCH_SLOP + TOUCH_SLOP / 2) {
        return stopTracking();
    }
    if (touch->phase == TouchPhase::Moved) return this->moved(*touch);
    if (touch->phase != TouchPhase::Ended) return;
    // Read before stopTracking, which resets the flag.
    const bool wasLongPress = longPressed_;
    stopTracking();
    if (!wasLongPress) tapped(touch->location(*this));
}

void LayerList::moved(const Touch& touch) {
    if (onMove.numCallbacks() == 0) return;
    if (std::abs(touchInList_.x - touchStartInList_.x) <= TOUCH_SLOP &&
        std::abs(touchInList_.y - touchStartInList_.y) <= TOUCH_SLOP) {
        return;
    }
    const int index = firstIndexAt(touchInList_, false);
    if (index < 0) return;
    // Each receiver gets the touch as it was, whatever a drag started by another does to the event's own.
    const Touch copy = touch;  // NOLINT(performance-unnecessary-copy-initialization)
    // Tracking ends before the listeners run, so the coming release taps nothing and no long press
    // fires during the drag.
    stopTracking();
    onMove.execute(data_[index], copy);
}

void LayerList::tapped(Point point) {
    const auto index = tappedIndex(point);
    if (index < 0) return;
    const Ref<LayerList> alive(this);
    // Item and part are held from before the first signal, so all three signals report the same
    // pair even if a listener changes the data.
    const Ref<Object> vo = data_[index];
    const Ref<DisplayObject> part(&layers_.back()->childAt(index));
    onTrigger.execute(vo);
    if (onTriggerDimension.numCallbacks() > 0) {
        const Rect box = part->boundsIn(this);
        // A tap at x = 130 on a part that starts at 100 and is 120 wide gives a share of 0.25.
        onTriggerDimension.execute(vo, (point.x - box.x) / box.width, (point.y - box.y) / box.height);
    }
    onTriggerComponent.execute(vo, part);
}

void LayerList::stopTracking() {
    touchId_.reset();
    longPressed_ = false;
    longPressTimer_.cancel();
}

// Uses the finger's latest position, not where it began, and counts invisible parts as well. If no
// item lies there the flag stays unset, and the release can still be a tap.
void LayerList::longPressed() {
    if (!touchId_) return;
    const int index = firstIndexAt(touchInList_, true);
    if (index < 0) return;
    longPressed_ = true;
    if (onLongPress.numCallbacks() == 0 && onLongPressComponent.numCallbacks() == 0) return;
    // Pressed parts are let go before the listeners hear of the long press.
    forcePop();
    const Ref<Object> vo = data_[index];
    onLongPress.execute(vo);
    onLongPressComponent.execute(vo, partOf(layerAmount_ - 1, index));
}

int LayerList::firstIndexAt(Point point, bool hidden) const {
    if (layers_.empty()) return -1;
    const auto& top = *layers_.back();
    for (int index = 0; index < std::min(top.numChildren(), lists::count(data_)); ++index) {
        const auto& part = top.childAt(index);
        if (!hidden && !part.visible()) continue;
        const Rect box = part.boundsIn(this);
        if (point.x > box.x && point.x < box.x + box.width && point.y > box.y && point.y < box.y + box.height) {
            return index;
        }
    }
    return -1;
}

DisplayObject* LayerList::partOf(int layer, int index) const {
    if (index < 0 || layer < 0 || layer >= lists::count(layers_) || index >= layers_[layer]->numChildren()) {
        return nullptr;
    }
    return &layers_[layer]->childAt(index);
}

std::optional<Point> LayerList::getPositionOf(const Object& vo) const {
    const auto* part = partOf(0, lists::indexOf(data_, Ref<Object>(const_cast<Object*>(&vo))));
    if (!part) return std::nullopt;
    return part->position();
}

// The nearest popup or screen above decides, and that answer is kept. With neither found, as
// before the list is attached, the result is false but not stored, so a later call searches again.
bool LayerList::isPartOfPopup() {
    if (partOfPopup_) return *partOfPopup_;
    for (auto* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (dynamic_cast<Popup*>(ancestor)) return *(partOfPopup_ = true);
        if (dynamic_cast<IStackedScreen*>(ancestor)) return *(partOfPopup_ = false);
    }
    return false;
}

void LayerList::forcePop() {
    for (const auto& provider : std::vector(providers_)) {
        if (auto* animated = dynamic_cast<AnimatableLayerListProvider*>(provider.get())) animated->pop();
    }
}

void LayerList::wave(bool sinus, const Object* origin) {
    if (!isEnabled() || providers_.empty() || layers_.empty()) return;
    // An origin that the list does not hold gives a negative index, and the wave then starts at
    // the first item.
    const int originIndex = origin ? lists::indexOf(data_, Ref<Object>(const_cast<Object*>(origin))) : 0;
    const auto* start = partOf(0, std::max(originIndex, 0));
    if (!start) return;
    const Point from = start->position();
    // The spacing is the smallest non-zero distance from the start, taking the larger of the two
    // axis offsets. In a grid with steps of 100 it is 100, so a direct neighbour gets 0.2, a
    // diagonal one about 0.28 and one two steps away 0.4.
    double spacing = 0;
    for (const auto& part : layers_[0]->children()) {
        const double distance = std::max(std::abs(part->x() - from.x), std::abs(part->y() - from.y));
        if (distance > 0 && (spacing == 0 || distance < spacing)) spacing = distance;
    }
    // A single item, or parts all in one spot, leave no distance to divide by.
    if (spacing == 0) return;
    for (int index = 0; index < lists::count(providers_); ++index) {
        auto* animated = dynamic_cast<AnimatableLayerListProvider*>(providers_[index].get());
        const auto* part = partOf(0, index);
        if (!animated || !part) continue;
        animated->wave(sinus, WAVE_STEP_SECONDS / spacing * std::hypot(part->x() - from.x, part->y() - from.y));
    }
}

void LayerList::registerRewardAnimationParticipants() {
    // A repeated call does nothing; the flag also tells rebuild whether to register again.
    if (std::exchange(rewardRegistered_, true)) return;
    for (const auto& provider : std::vector(providers_)) {
        if (auto* theater = dynamic_cast<IRewardAnimationTheater*>(provider.get())) {
            theater->registerRewardAnimationParticipants();
        }
    }
}

void LayerList::unregisterRewardAnimationParticipants() {
    if (!std::exchange(rewardRegistered_, false)) return;
    for (const auto& provider : std::vector(providers_)) {
        if (auto* theater = dynamic_cast<IRewardAnimationTheater*>(provider.get())) {
            theater->unregisterRewardAnimationParticipants();
        }
    }
}

}  // namespace gui
