#include "gui/components/core/LayerList.h"

#include "gui/components/tutorial/TutorialComponents.h"
#include "platform/controls/scroll/Scroller.h"

namespace gui {

LayerList::LayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> listLayout)
    : LayoutGroup(AnchorLayout{}), provider_(provider), layerAmount_(layerAmount), listLayout_(std::move(listLayout)) {
    onTouch.add(bind(this, &LayerList::followTouch));
}

void LayerList::dispose() {
    onTouch.remove(bind(this, &LayerList::followTouch));
    if (tutorial_) TutorialComponents::instance().removeContainer(*this);
    touchId_.reset();
    onTrigger.removeAll();
    onTriggerComponent.removeAll();
    data_.clear();
    while (!providers_.empty()) dropLastProvider();
    layers_.clear();
    LayoutGroup::dispose();
}

void LayerList::initialize() {
    LayoutGroup::initialize();
    for (int layer = 0; layer < layerAmount_; ++layer) {
        layers_.push_back(add<LayoutGroup>(fill(), listLayout_.value_or(Layout{})));
    }
}

void LayerList::setData(std::vector<Ref<Object>> data) {
    data_ = std::move(data);
    invalidate(Invalid::Data);
}

void LayerList::setIsEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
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
            if (tutorial) {
                tutorialProvider->onTutorialInteraction.add(bind(this, &LayerList::relayTutorialInteraction));
            } else {
                tutorialProvider->onTutorialInteraction.remove(bind(this, &LayerList::relayTutorialInteraction));
            }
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
    if (isInvalid(Invalid::Data) && !layers_.empty()) rebuild();
    LayoutGroup::draw();
}

void LayerList::rebuild() {
    const bool registered = rewardRegistered_;
    unregisterRewardAnimationParticipants();
    if (tutorial_) TutorialComponents::instance().removeContainer(*this);
    removeParts();
    while (lists::count(providers_) > lists::count(data_)) dropLastProvider();
    while (lists::count(providers_) < lists::count(data_)) addProvider();
    for (std::size_t item = 0; item < data_.size(); ++item) {
        auto& provider = *providers_[item];
        if (provider.vo() != data_[item].get()) provider.setVo(data_[item]);
        for (int layer = 0; layer < layerAmount_; ++layer) {
            if (const auto part = provider.createContent(layer)) layers_[layer]->addChild(*part);
        }
    }
    if (registered) registerRewardAnimationParticipants();
    if (tutorial_) {
        for (const auto& layer : layers_) layer->validate();
        TutorialComponents::instance().addContainer(*this);
    }
}

void LayerList::removeParts() {
    for (const auto& layer : layers_) layer->removeChildren(/*andDispose=*/true);
}

void LayerList::dropLastProvider() {
    const auto provider = providers_.back();
    providers_.pop_back();
    if (auto* tutorialProvider = dynamic_cast<ITutorialLayerListProvider*>(provider.get())) {
        tutorialProvider->onTutorialInteraction.remove(bind(this, &LayerList::relayTutorialInteraction));
    }
    provider->destructor();
}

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
    const auto index = tappedIndex(point);
    return index < 0 ? nullptr : data_[index].get();
}

int LayerList::tappedIndex(Point point) const {
    if (layers_.empty()) return -1;
    const auto& top = *layers_.back();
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

void LayerList::followTouch(TouchEvent& event) {
    if (data_.empty()) return;
    if (!touchId_) {
        const auto* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        touchId_ = began->id;
        touchStart_ = began->position;
        return;
    }
    const Touch* touch = event.touchById(*touchId_);
    if (!touch || touch->cancelled || controls::Scroller::isDraggedBy(*touch)) {
        touchId_.reset();
        return;
    }
    const Point moved{touch->position.x - touchStart_.x, touch->position.y - touchStart_.y};
    if (std::abs(moved.x) > TOUCH_SLOP + TOUCH_SLOP / 2 || std::abs(moved.y) > TOUCH_SLOP + TOUCH_SLOP / 2) {
        touchId_.reset();
        return;
    }
    if (touch->phase != TouchPhase::Ended) return;
    touchId_.reset();
    const auto index = tappedIndex(touch->location(*this));
    if (index < 0) return;
    const Ref<LayerList> alive(this);
    const Ref<Object> vo = data_[index];
    const Ref<DisplayObject> part(&layers_.back()->childAt(index));
    onTrigger.execute(vo);
    onTriggerComponent.execute(vo, part);
}

void LayerList::registerRewardAnimationParticipants() {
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
