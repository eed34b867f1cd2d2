#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/components/lists/ILayerListProvider.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// A list of tappable items, each drawn from parts on several layers: layer n holds part n of every item, so all
/// backgrounds are drawn together, then all frames, and so on. The top layer's parts are the hit areas. A provider per
/// item builds its parts. A disabled list still reports taps; only its providers' looks depend on the state.
class LayerList : public LayoutGroup, public IRewardAnimationTheater {
public:
    using ProviderFactory = Ref<ILayerListProvider> (*)();
    static constexpr double LONG_PRESS_MS = 750;
    /// The seconds that a wave takes from one item to its neighbour.
    static constexpr double WAVE_STEP_SECONDS = 0.2;

    template <class Provider>
    static Ref<ILayerListProvider> providerOf() {
        return make<Provider>();
    }

    /// `LayerList(&LayerList::providerOf<ChestProvider>, ChestProvider::LAYERS, HorizontalLayout{.gap = 5})`. Without
    /// a layout the providers place their parts themselves.
    LayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> layout = std::nullopt);
    void dispose() override;

    const std::vector<Ref<Object>>& data() const { return data_; }
    void setData(std::vector<Ref<Object>> data);
    void setIsEnabled(bool enabled) override;
    bool tutorial() const { return tutorial_; }
    void setTutorial(bool tutorial);
    bool isPartOfPopup();

    std::optional<Point> getPositionOf(const Object* vo) const;
    std::optional<Rect> getBoundsOf(const Object* vo) const;
    Object* getVoAt(Point point) const;
    const std::vector<Ref<ILayerListProvider>>& providers() const { return providers_; }
    /// Calls `call` on every provider, in item order. Each must be a `Provider`.
    template <class Provider, class Call>
    void informProviders(Call call) const {
        for (const auto& provider : providers_) call(dynamic_cast<Provider&>(*provider));
    }
    void forcePop();
    /// Sends a wave over the items, outward from the item of `origin` or else the first.
    void wave(bool sinus = true, const Object* origin = nullptr);

    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    /// Moved to centre on a touch where it begins; its sides are also the distances that count as a drag.
    Rect touchRect{0, 0, 10, 10};

    Signal<Object*> onTrigger;
    /// The tap's point as shares of the tapped part's width and height.
    Signal<Object*, double, double> onTriggerDimension;
    Signal<Object*, DisplayObject&> onTriggerComponent;
    Signal<Object*> onLongPress;
    Signal<Object*, DisplayObject&> onLongPressComponent;
    /// A drag has begun on the item.
    Signal<Object*, const Touch&> onMove;

protected:
    void initialize() override;
    void draw() override;
    /// The items are drawn again at the next frame.
    virtual void update() { invalidate(Invalid::Data); }

private:
    static constexpr int NO_TOUCH = -1;
    static constexpr double DRAG_SLACK = 10;

    enum class HitRule { Tap, Move, LongPress };

    void rebuild();
    void dropProvider();
    void relayTutorialInteraction(Object* vo);
    void joinTutorials();
    void leaveTutorials();
    int hitTestItem(Point point, HitRule rule) const;
    int indexOf(const Object* vo) const;
    DisplayObject* partOf(int layer, int index) const;

    void followTouch(TouchEvent& event);
    void stopTracking();
    void longPressed();

    ProviderFactory provider_;
    int layerAmount_;
    std::optional<Layout> listLayout_;
    std::vector<Ref<Object>> data_;
    std::vector<Ref<ILayerListProvider>> providers_;
    std::vector<Ref<LayoutGroup>> layers_;
    bool tutorial_ = false;
    bool rewardsRegistered_ = false;
    std::optional<bool> partOfPopup_;
    int touchId_ = NO_TOUCH;
    Point touchStart_;
    Point touchLocation_;
    bool longPressed_ = false;
    runtime::Timer longPressTimer_;
};

/// A layer list that takes drops: its owner accepts the drags and finds the item under the drop with `getVoAt`.
class LayerListDropTarget final : public LayerList {
public:
    using LayerList::LayerList;
};

}  // namespace gui
