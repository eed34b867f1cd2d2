#pragma once

#include "gui/toolkit.h"
#include "platform/controls/scroll/List.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// A renderer whose look follows the list's enabled state.
class IAppearanceItemRenderer : public virtual Object {
public:
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

/// A renderer with parts that tutorials point at.
class ITutorialItemRenderer : public IAppearanceItemRenderer {
public:
    /// With the renderer's item, when the tutorial has tapped the highlighted part.
    Signal<Object*> onTutorialInteraction;
};

/// A scrolling list that reports taps, long presses and drags on its items, like the layer list. The renderer on
/// which a touch began is the item; a touch that scrolls the list reports nothing.
class ItemRendererList : public controls::List {
public:
    /// In ms.
    static constexpr double longPressDuration = 750;

    ItemRendererList();
    void dispose() override;

    void setIsEnabled(bool enabled) override;
    bool tutorial() const { return tutorial_; }
    void setTutorial(bool tutorial);
    /// The renderers that exist now, in the order in which they were made.
    const std::vector<Ref<controls::ItemRenderer>>& renderers() const { return renderers_; }
    /// Calls `call` on every renderer; each must be a `Renderer`.
    template <class Renderer, class Call>
    void informRenderer(Call call) const {
        for (const auto& renderer : std::vector(renderers_)) call(dynamic_cast<Renderer&>(*renderer));
    }

    Signal<Object*> onTrigger;
    Signal<Object*, controls::ItemRenderer*> onTriggerComponent;
    Signal<Object*> onLongPress;
    Signal<Object*, controls::ItemRenderer*> onLongPressComponent;
    Signal<Object*, const Touch&> onMove;

protected:
    void initialize() override;

private:
    static constexpr double SLACK = 10;

    void rendererAdded(controls::ItemRenderer& renderer);
    void rendererRemoved(controls::ItemRenderer& renderer);
    void followTouch(TouchEvent& event);
    void stopTracking();
    void longPressed();
    void relayTutorialInteraction(Object* item);

    std::vector<Ref<controls::ItemRenderer>> renderers_;
    bool tutorial_ = false;
    std::optional<int> touchId_;
    Weak<controls::ItemRenderer> tracked_;
    Point touchStart_;
    bool longPressed_ = false;
    runtime::Timer longPressTimer_;
};

}  // namespace gui
