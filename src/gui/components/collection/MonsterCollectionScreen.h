#pragma once

#include "gui/components/core/Screen.h"

namespace controls {
class ItemRenderer;
}

namespace gui {

class CollectionEntry;
class CollectionFilter;
class ItemRendererList;
class MonsterCollectionFrame;

/// Every monster the player may look at, own and free, as a scrolling grid of cards with the element filters at its
/// left. A tap on a card opens a frame with the actions that apply to the monster; the screen raises them.
class MonsterCollectionScreen : public Screen {
public:
    static constexpr auto SCREEN_ID = "monsterCollection";
    static constexpr double FRAME_ABOVE = 30;
    static constexpr double SCROLL_POINTS_PER_SECOND = 100;
    static constexpr double CALLOUT_WIDTH = 150;

    explicit MonsterCollectionScreen(bool tutorial);
    void dispose() override;

    bool tutorial() const { return tutorial_; }
    const std::vector<Ref<CollectionEntry>>& monsters() const { return monsters_; }
    /// Shows the entries through the selected filter.
    void setMonsters(std::vector<Ref<CollectionEntry>> monsters);
    /// Lets the card of that monster be where the coming reward starts.
    void initRewarding(kernel::MonsterVO* monster);

    std::vector<std::string> listAtlasInterest() const override;

    ItemRendererList& grid() const { return *grid_; }
    CollectionFilter& filters() const { return *filters_; }
    MonsterCollectionFrame& frame() const { return *frame_; }
    CollectionEntry* selected() const { return selected_; }

    Signal<CollectionEntry*> onEdit;
    Signal<CollectionEntry*> onUpgrade;
    Signal<CollectionEntry*> onHeal;
    Signal<CollectionEntry*> onBuy;
    Signal<CollectionEntry*> onFrame;

protected:
    void initialize() override;
    std::string backButtonHighlightId() const override { return "MONSTER_COLLECTION_SCREEN_BACK"; }

private:
    void refill();
    void onMonsterSelected(Object* item, controls::ItemRenderer* renderer);
    void showFrame(CollectionEntry& entry, controls::ItemRenderer& renderer);
    void onFrameAction(const std::optional<std::string>& action);

    bool tutorial_;
    std::vector<Ref<CollectionEntry>> monsters_;
    Ref<ItemRendererList> grid_;
    Ref<CollectionFilter> filters_;
    Ref<MonsterCollectionFrame> frame_;
    Ref<CollectionEntry> selected_;
};

}  // namespace gui
