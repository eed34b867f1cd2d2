#pragma once

#include <functional>

#include "platform/controls/scroll/Scroller.h"

namespace controls {

/// Shows one item of a `List`, and later others: it builds its parts in `initialize` and fills them in `commitData`.
class ItemRenderer : public LayoutGroup {
public:
    using LayoutGroup::LayoutGroup;

    /// Null while the renderer is spare.
    Object* data() const { return data_; }
    virtual void setData(Object* data) { setAndInvalidate(data_, data, Invalid::Data); }
    template <class T>
    T* dataAs() const {
        return dynamic_cast<T*>(data());
    }

protected:
    /// Runs before the layout whenever the data are invalid.
    virtual void commitData() {}
    void draw() override;

private:
    Ref<Object> data_;
};

/// A scrolling list that has renderers only for the items in view, and reuses them. All items count as large as the
/// first one, and ask of the layout what its renderer asks. The layout starts out as a justified column.
class List : public Scroller {
public:
    using Items = std::vector<Ref<Object>>;
    using RendererFactory = std::function<Ref<ItemRenderer>()>;

    List();
    void dispose() override;

    void setItemRendererFactory(RendererFactory factory);
    template <class Renderer>
    void setItemRendererType() {
        setItemRendererFactory([] { return make<Renderer>(); });
    }

    const Items& dataProvider() const { return items_; }
    /// Scrolls back to the start. An item that stays in view keeps its renderer.
    void setDataProvider(Items items);
    template <class T>
    void setDataProvider(const std::vector<Ref<T>>& items) {
        setDataProvider(Items(items.begin(), items.end()));
    }

    /// Null while the item is out of view.
    ItemRenderer* itemToItemRenderer(const Object& item) const;

    /// A renderer has come into use, or has become spare.
    Event<ItemRenderer&> onRendererAdd;
    Event<ItemRenderer&> onRendererRemove;

protected:
    void showing(const display::Rect& area) override;

private:
    class Content;
    using Renderers = std::vector<Ref<ItemRenderer>>;

    Arrangement arrangeItems(const Room& room);
    Ref<ItemRenderer> takeRenderer(Renderers& idle, Object& item);
    void retire(ItemRenderer& renderer);
    static void fit(ItemRenderer& renderer, const LayoutItem& box);

    Items items_;
    RendererFactory factory_;
    std::vector<LayoutItem> boxes_;
    Renderers active_;
    Renderers spare_;
    /// The indices of the items that `active_` shows, unless the layout has changed since.
    std::optional<std::vector<int>> shown_;
};

}  // namespace controls
