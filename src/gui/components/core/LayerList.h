#pragma once

#include "gui/components/core/viewRoles.h"
#include "gui/toolkit.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Draws one item of a `LayerList`: one part for each of the list's layers.
class ILayerListProvider : public virtual Object {
public:
    virtual Object* vo() const = 0;
    virtual void setVo(Object* vo) = 0;
    /// A newly built part for that layer, or null where the item shows nothing. The previous parts are disposed.
    virtual Ref<DisplayObject> createContent(int layerIndex) = 0;
    /// Ends the provider's work when the list lets it go.
    virtual void destructor() = 0;
};

/// A provider whose look follows the list's enabled state.
class IAppearanceLayerListProvider : public virtual ILayerListProvider {
public:
    virtual bool isEnabled() const = 0;
    virtual void setIsEnabled(bool enabled) = 0;
};

/// A provider whose item a tutorial can point at.
class ITutorialLayerListProvider : public virtual IAppearanceLayerListProvider {
public:
    /// With the item, when the player has tapped its clone on the tutorial layer.
    Signal<Object*> onTutorialInteraction;
};

/// A list of tappable items drawn from stacked parts: layer n holds part n of every item, so that all items' layer-0
/// parts lie beneath all layer-1 parts, and so on. The top layer's parts are the items' hit areas. A provider, made by
/// the list's factory for each item, builds the parts from the item.
///
/// The list reports taps whether it is enabled or not; its owner decides what to do with them.
class LayerList : public LayoutGroup, public IRewardAnimationTheater {
public:
    using ProviderFactory = Ref<ILayerListProvider> (*)();
    /// In ms.
    static constexpr double longPressDuration = 750;
    /// The seconds that a wave takes from one item to its nearest neighbour.
    static constexpr double WAVE_STEP_SECONDS = 0.2;

    /// The factory of a provider class that is made without arguments.
    template <class Provider>
    static Ref<ILayerListProvider> provide() {
        return make<Provider>();
    }

    /// Without a layout the providers place their parts themselves.
    LayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> listLayout = {});
    void dispose() override;

    ProviderFactory providerFactory() const { return provider_; }
    int layerAmount() const { return layerAmount_; }
    const std::optional<Layout>& listLayout() const { return listLayout_; }
    const std::vector<Ref<Object>>& data() const { return data_; }
    /// Rebuilds every part at the next draw; providers are kept by position.
    void setData(std::vector<Ref<Object>> data);

    void setIsEnabled(bool enabled) override;
    bool tutorial() const { return tutorial_; }
    void setTutorial(bool tutorial);
    /// How the items are arranged within each layer; the list's own layout only stacks the layers.
    void setListLayout(const Layout& layout);

    int numProviders() const { return lists::count(providers_); }
    ILayerListProvider& providerAt(int index) const { return *providers_.at(index); }
    /// Calls `operation` on every provider, in item order.
    template <class Provider>
    void informProviders(const std::function<void(Provider&)>& operation) {
        for (const auto& provider : std::vector(providers_)) operation(dynamic_cast<Provider&>(*provider));
    }

    /// The item's layer-0 part in the list's coordinates, or nothing for an item that the list does not hold.
    std::optional<Rect> getBoundsOf(const Object& vo) const;
    std::optional<Point> getPositionOf(const Object& vo) const;
    /// Whether a popup holds the list; settled once a popup or a screen is found above it.
    bool isPartOfPopup();
    /// Lets every pressed part of the animated providers go.
    void forcePop();
    /// Sends a wave over the animated providers, outward from the item of `origin` or else the first one. A disabled
    /// list does not wave.
    void wave(bool sinus = true, const Object* origin = nullptr);
    /// The item whose top-layer part is shown and lies under a point of the list's coordinates, the first drawn first,
    /// as for a drag start.
    Object* getVoAt(Point point) const;

    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    /// A tap on an item.
    Signal<Object*> onTrigger;
    /// The same tap, with the item's top-layer part (or its layer-0 part, for a tap on its tutorial clone).
    Signal<Object*, DisplayObject*> onTriggerComponent;
    /// The same tap, with its point as shares of the tapped part's width and height.
    Signal<Object*, double, double> onTriggerDimension;
    /// A finger held on an item; the release then taps nothing.
    Signal<Object*> onLongPress;
    Signal<Object*, DisplayObject*> onLongPressComponent;
    /// A drag has begun on an item. Without listeners a short drag still ends as a tap.
    Signal<Object*, const Touch&> onMove;

protected:
    void initialize() override;
    void draw() override;

private:
    static constexpr double TOUCH_SLOP = 10;

    void rebuild();
    void removeParts();
    void dropLastProvider();
    void addProvider();
    void relayTutorialInteraction(Object* vo);
    void followTouch(TouchEvent& event);
    int tappedIndex(Point point) const;
    /// The first visible item under the point, or with `hidden` the first of all.
    int firstIndexAt(Point point, bool hidden) const;
    DisplayObject* partOf(int layer, int index) const;
    void stopTracking();
    void longPressed();
    void moved(const Touch& touch);
    void tapped(Point point);

    ProviderFactory provider_;
    int layerAmount_;
    std::optional<Layout> listLayout_;
    std::vector<Ref<Object>> data_;
    std::vector<Ref<ILayerListProvider>> providers_;
    std::vector<Ref<LayoutGroup>> layers_;
    bool tutorial_ = false;
    bool rewardRegistered_ = false;
    std::optional<int> touchId_;
    Point touchStart_;
    Point touchStartInList_;
    Point touchInList_;
    bool longPressed_ = false;
    runtime::Timer longPressTimer_;
    std::optional<bool> partOfPopup_;
};

}  // namespace gui
