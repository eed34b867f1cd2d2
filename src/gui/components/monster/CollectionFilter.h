#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "kernel/enums/MonsterEnums.h"

namespace gui {

class CollectionEntry;

/// One toggle of a collection's filter column.
class FilterEntry : public virtual Object {
public:
    std::optional<std::string> label;
    std::optional<std::string> atlas;
    std::optional<std::string> texture;
    /// The element a monster must have to be shown; none shows every monster.
    std::optional<kernel::ElementE> filter;
    bool selected = false;
    /// After every change of the set's selection.
    Signal<> change;
};

/// Draws one filter toggle in three layers: the toggle, its icon, its text.
class CollectionFilterProvider : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 3;
    static constexpr double SIZE = 25;

    CollectionFilterProvider() { pushSound = "sec"; }
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    ToggleButton* toggle() const { return toggle_; }

private:
    void changed();

    Ref<FilterEntry> entry_;
    Ref<ToggleButton> toggle_;
};

/// The column of element toggles beside a collection grid, and the rule that picks the entries to show: one toggle
/// is selected at a time, and the grid shows the entries of its element in the order of the full list.
class CollectionFilter : public LayoutGroup {
public:
    static constexpr double WIDTH = 30;

    CollectionFilter();
    void dispose() override;

    const std::vector<Ref<FilterEntry>>& entries() const { return entries_; }
    FilterEntry& selected() const;
    /// Makes the tapped toggle the only selected one; false when it was already.
    bool select(FilterEntry& entry);
    /// The entries that the selected toggle lets through.
    std::vector<Ref<Object>> filter(const std::vector<Ref<CollectionEntry>>& all) const;

    /// The selection has changed.
    Signal<> onChange;

    /// The toggles, for the owner's checks.
    LayerList& list() const { return *list_; }

protected:
    void initialize() override;

private:
    void tapped(Object* entry);

    std::vector<Ref<FilterEntry>> entries_;
    Ref<LayerList> list_;
};

}  // namespace gui
