#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "platform/controls/DragDrop.h"

namespace display {
class Quad;
}

namespace gui {

class CollectionEntry;
class CollectionFilter;
class ItemRendererList;

/// The drawer that slides in from the left of the grouping screen with the player's monsters in two columns and the
/// element filters beside them. A tapped monster goes into the selected place of the team; one dragged to the right
/// is lifted as a card that can be dropped on a place.
class GroupingCollectionComponent final : public LayoutGroupLocaled, public DragSource {
public:
    static constexpr double WIDE = 160;
    static constexpr double DURATION = 0.35;
    static constexpr double LIST_SCALE = 0.75;

    GroupingCollectionComponent();
    void dispose() override;

    const std::vector<Ref<CollectionEntry>>* monsters() const { return monsters_ ? &*monsters_ : nullptr; }
    void setMonsters(std::vector<Ref<CollectionEntry>> monsters);
    void show();
    void hide();
    /// Open or opening.
    bool opening() const { return opening_; }
    /// The element toggles; the one for every monster is selected at the start.
    CollectionFilter* filter() const { return filter_; }
    /// The entries that the list shows now.
    const std::vector<Ref<Object>>& shown() const { return shown_; }
    ItemRendererList* list() const { return list_; }
    /// Redraws the card of the entry.
    void refreshEntry(const CollectionEntry& entry);

    Signal<> onData;
    Signal<kernel::MonsterVO*> onSelect;
    Signal<bool> onAnimate;

protected:
    void initialize() override;

private:
    void refill();
    void cardTapped(Object* item);
    void cardMoved(Object* item, const Touch& touch);
    void followBackdrop(TouchEvent& event);
    void followList(TouchEvent& event);
    void slideEnded(bool opened);

    std::optional<std::vector<Ref<CollectionEntry>>> monsters_;
    std::vector<Ref<Object>> shown_;
    bool opening_ = false;
    Ref<LayoutGroup> drawer_;
    Ref<ItemRendererList> list_;
    Ref<LayoutGroup> listArea_;
    Ref<CollectionFilter> filter_;
    Ref<display::Quad> backdropSkin_;
    Ref<LayoutGroup> backdrop_;
    int backdropTouch_ = -1;
    int listTouch_ = -1;
};

}  // namespace gui
