/*
 * Shows a long list with few renderers. `arrangeItems` measures one renderer, gives every item a
 * box of that size and lets the layout place these boxes without any display objects. `showing`
 * then finds the boxes that meet the visible area, hands their items to renderers and fits each
 * renderer to its box. Renderers move between `active_` and `spare_`, so scrolling seldom has to
 * call the factory.
 */
#include "platform/controls/scroll/List.h"

namespace controls {

void ItemRenderer::draw() {
    if (isInvalid(Invalid::Data)) commitData();
    LayoutGroup::draw();
}

/// Lays out the list's items in place of its own children, which are only the renderers in view.
class List::Content final : public LayoutGroup {
public:
    Content() : LayoutGroup(VerticalLayout{.horizontalAlign = HAlign::Justify}) {}

    Weak<List> list;

protected:
    Arrangement arrangeChildren(const Room& room) override { return list->arrangeItems(room); }
    // The arrangement follows from the items and not from the renderers that happen to be
    // children, so their coming and going while scrolling is ignored.
    void childLayoutChanged(Control&) override {}
    void childAdded(DisplayObject&) override {}
    void childRemoved(DisplayObject&) override {}
    void childrenReordered() override {}
};

List::List() : Scroller(*make<Content>()) {
    static_cast<Content&>(content()).list = this;
}

void List::dispose() {
    // Spare renderers have been removed from their parent, so the list has to dispose of them
    // itself.
    for (const auto& renderer : std::exchange(spare_, {})) renderer->dispose();
    onRendererAdd.removeAll();
    onRendererRemove.removeAll();
    factory_ = nullptr;
    Scroller::dispose();
}

void List::setItemRendererFactory(RendererFactory factory) {
    // Retiring puts the active renderers among the spare ones, so this has to come before the
    // spare ones are disposed of.
    for (const auto& renderer : std::exchange(active_, {})) retire(*renderer);
    for (const auto& renderer : std::exchange(spare_, {})) renderer->dispose();
    factory_ = std::move(factory);
    boxes_.clear();
    content().invalidate(Invalid::Layout);
}

void List::setDataProvider(Items items) {
    items_ = std::move(items);
    boxes_.clear();
    content().invalidate(Invalid::Layout);
    scrollToPosition(0, 0);
}

ItemRenderer* List::itemToItemRenderer(const Object& item) const {
    // Slots are still empty while `showing` fills them, and a listener of `onRendererAdd` may
    // search the list at that moment.
    const auto found = std::ranges::find_if(active_, [&](const auto& each) { return each && each->data() == &item; });
    return found == active_.end() ? nullptr : found->get();
}

Arrangement List::arrangeItems(const Room& room) {
    boxes_.clear();
    // The boxes may move although the same items stay in view, so `showing` must not take its
    // early exit next time.
    shown_.reset();
    if (!isValidating()) invalidate(Invalid::Layout);
    if (items_.empty() || !factory_) return arrange(layout(), boxes_, room);

    if (active_.empty()) {
        Renderers none;
        active_.push_back(takeRenderer(none, *items_.front()));
    }
    ItemRenderer& typical = *active_.front();
    const Size size = validatedSize(typical);
    boxes_.assign(items_.size(), LayoutItem(size, typical.layoutData()));
    return arrange(layout(), boxes_, room);
}

void List::showing(const display::Rect& area) {
    std::vector<int> inView;
    for (int index = 0; index < lists::count(boxes_); ++index) {
        const LayoutItem& box = boxes_[index];
        if (area.intersects({box.position(X), box.position(Y), box.size(X), box.size(Y)})) inView.push_back(index);
    }
    if (inView == shown_) return;
    shown_ = inView;

    Renderers idle = std::exchange(active_, Renderers(inView.size()));
    // Renderers that already show a wanted item are set aside before others are reused. When the
    // view moves from items 0 to 3 to items 1 to 4, three renderers stay as they are and the one
    // of item 0 takes item 4.
    for (std::size_t slot = 0; slot < inView.size(); ++slot) {
        const auto kept = std::ranges::find(idle, items_[inView[slot]].get(), &ItemRenderer::data);
        if (kept == idle.end()) continue;
        active_[slot] = *kept;
        idle.erase(kept);
    }
    for (std::size_t slot = 0; slot < inView.size(); ++slot) {
        if (!active_[slot]) active_[slot] = takeRenderer(idle, *items_[inView[slot]]);
    }
    for (std::size_t slot = 0; slot < inView.size(); ++slot) fit(*active_[slot], boxes_[inView[slot]]);
    for (const auto& renderer : idle) retire(*renderer);
}

// A renderer from `idle` is still a child of the content, so it only changes its data. One that is
// spare or new has to be added and announced.
Ref<ItemRenderer> List::takeRenderer(Renderers& idle, Object& item) {
    const bool stillInUse = !idle.empty();
    Renderers& pool = stillInUse ? idle : spare_;
    if (pool.empty()) pool.push_back(factory_());
    Ref<ItemRenderer> renderer = pool.back();
    pool.pop_back();

    renderer->setData(&item);
    if (stillInUse) return renderer;
    content().addChild(*renderer);
    onRendererAdd.emit(*renderer);
    return renderer;
}

void List::retire(ItemRenderer& renderer) {
    // Listeners are told first, while the renderer still has its data.
    onRendererRemove.emit(renderer);
    renderer.setData(nullptr);
    // Validating now lets `commitData` see the null data before the renderer leaves its parent.
    renderer.validate();
    renderer.removeFromParent();
    spare_.emplace_back(renderer);
}

void List::fit(ItemRenderer& renderer, const LayoutItem& box) {
    LayoutItem item(renderer);
    for (const Axis axis : AXES) {
        // An explicit size would stay on the renderer, so a side that already fits is left alone.
        if (item.size(axis) != box.size(axis)) item.resize(axis, box.size(axis));
        item.moveTo(axis, box.position(axis));
    }
}

}  // namespace controls
