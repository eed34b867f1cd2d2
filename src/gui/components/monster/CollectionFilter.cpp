/*
 * Keeps one element filter chosen out of a fixed set, draws the set as a column of tiles and
 * narrows a list of monsters to the chosen element. A tap goes through `tapped` to `select`, which
 * moves the `selected` flag among the shared entries and then fires their `change` signals, on
 * which the drawn toggles follow. `onChange` fires last, so an owner that calls `filter` from it
 * already gets the new selection. The entries are made in the constructor, so `selected`, `select`
 * and `filter` work before `initialize` has built the list.
 */
#include "gui/components/monster/CollectionFilter.h"

#include "gui/components/core/LayerList.h"
#include "gui/components/monster/CollectionEntry.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double ICON_INSET = 2;
/// A word stays on its tab, as far in from the tab's edges as the icons of the others: a longer one shrinks.
constexpr double LABEL_ROOM = CollectionFilterProvider::SIZE - 2 * ICON_INSET;

// Without an element the entry carries text instead of an icon and starts out selected, which
// gives a new set its one selection.
Ref<FilterEntry> filterEntry(std::optional<kernel::ElementE> element) {
    auto entry = make<FilterEntry>();
    entry->filter = element;
    if (!element) {
        entry->label = kernel::localized("ui", "filterShowAllMonsters");
        entry->selected = true;
        return entry;
    }
    entry->atlas = "hud";
    entry->texture = "icons/icon_element_" + kernel::ElementE::enumToConfig(*element);
    return entry;
}

}  // namespace

void CollectionFilterProvider::setVo(Object* vo) {
    // The listener has to leave the old entry before `entry_` is replaced, or that entry would go
    // on calling this provider. A null or an object of another type leaves `entry_` null, and the
    // tile is drawn without icon and text.
    if (entry_) entry_->change.remove(bind(this, &CollectionFilterProvider::changed));
    entry_ = dynamic_cast<FilterEntry*>(vo);
    if (entry_) entry_->change.add(bind(this, &CollectionFilterProvider::changed));
    AnimatableLayerListProvider::setVo(vo);
}

void CollectionFilterProvider::destructor() {
    if (entry_) entry_->change.remove(bind(this, &CollectionFilterProvider::changed));
    entry_ = nullptr;
    toggle_ = nullptr;
    AnimatableLayerListProvider::destructor();
}

void CollectionFilterProvider::changed() {
    if (toggle_ && entry_) toggle_->setIsSelected(entry_->selected);
}

Ref<DisplayObject> CollectionFilterProvider::createContent(int layerIndex) {
    auto cell = make<LayoutGroup>(AnchorLayout{});
    cell->setSize(SIZE, SIZE);
    switch (layerIndex) {
        case 0:
            toggle_ = cell->add<ToggleButton>(fill());
            // The entry may have been selected before its toggle existed, so the state is copied
            // once here and later through the signal.
            changed();
            break;
        case 1:
            if (entry_ && entry_->atlas && entry_->texture)
                cell->add<AtlasImageLoader>(fill(ICON_INSET), *entry_->atlas + "/" + *entry_->texture);
            break;
        default:
            if (entry_ && entry_->label) {
                auto label = cell->add<Label>(centered(0, -1), "small_bold", *entry_->label);
                // Validated first, so that the width compared below belongs to the text just set.
                // The room is 25 - 2 * 2 = 21: a label 28 wide is scaled to 21 / 28 = 0.75.
                label->validate();
                if (label->width() > LABEL_ROOM) label->setScale(LABEL_ROOM / label->width());
            }
            break;
    }
    addPush(*cell);
    return cell;
}

CollectionFilter::CollectionFilter() : LayoutGroup(AnchorLayout{}) {
    using kernel::ElementE;
    // The entry without an element stays in front, because `selected` falls back on the first one.
    entries_ = {filterEntry(std::nullopt),    filterEntry(ElementE::NEUTRAL), filterEntry(ElementE::AIR),
                filterEntry(ElementE::EARTH), filterEntry(ElementE::FIRE),    filterEntry(ElementE::WATER)};
    setWidth(WIDTH);
}

void CollectionFilter::initialize() {
    LayoutGroup::initialize();
    list_ =
        add<LayerList>({.top = 0, .bottom = 0, .left = 0}, &LayerList::provide<CollectionFilterProvider>,
                       CollectionFilterProvider::LAYERS,
                       VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    list_->setWidth(WIDTH);
    // The list gets the same entry objects that `select` changes, not copies of them.
    list_->setData({entries_.begin(), entries_.end()});
    list_->onTrigger.add(bind(this, &CollectionFilter::tapped));
}

void CollectionFilter::dispose() {
    if (list_) list_->onTrigger.remove(bind(this, &CollectionFilter::tapped));
    onChange.removeAll();
    LayoutGroup::dispose();
}

void CollectionFilter::tapped(Object* entry) {
    // A tap on the toggle that is already selected ends here, without `onChange`.
    if (auto* filter = dynamic_cast<FilterEntry*>(entry); filter && select(*filter)) onChange.execute();
}

FilterEntry& CollectionFilter::selected() const {
    for (const auto& entry : entries_) {
        if (entry->selected) return *entry;
    }
    return *entries_.front();
}

bool CollectionFilter::select(FilterEntry& tapped) {
    if (tapped.selected) return false;
    for (const auto& entry : entries_) entry->selected = false;
    tapped.selected = true;
    // The signals wait until the flags are settled: fired inside the loop above, they would let a
    // listener see a set with no selection.
    for (const auto& entry : entries_) entry->change.execute();
    return true;
}

std::vector<Ref<Object>> CollectionFilter::filter(const std::vector<Ref<CollectionEntry>>& all) const {
    const auto& element = selected().filter;
    std::vector<Ref<Object>> shown;
    for (const auto& entry : all) {
        // An entry without a monster passes under the toggle for every monster but under none of
        // the elements.
        if (!element || (entry->monster && entry->monster->EL() == *element)) shown.push_back(entry);
    }
    return shown;
}

}  // namespace gui
