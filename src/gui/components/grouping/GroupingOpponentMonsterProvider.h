#pragma once

#include "gui/components/monster/MonsterProvider.h"

namespace gui {

class GroupingOpponentEntry;

/// The card of one opponent of the grouping screen, placed by its entry's layout key, with the chance label beside it
/// or, for a card still hidden, the stars that it needs.
class GroupingOpponentMonsterProvider final : public OpponentMonsterProvider {
public:
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_OPPONENT_MONSTER_PROVIDER";
    /// The card's middle from the middle of the list, in the list's units, by layout key.
    static const std::map<std::string, Point>& LAYOUTS();

    void setVo(Object* vo) override;
    GroupingOpponentEntry* entry() const { return entry_; }
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    std::string highlightPrefix() const override { return HIGHLIGHT_PREFIX; }

    bool labelShown() const;
    std::string labelText() const;
    bool starBadgeShown() const;

protected:
    void update() override;

private:
    void refreshExtras();
    LayoutData anchor() const;

    Ref<GroupingOpponentEntry> entry_;
    std::array<Ref<LayoutGroup>, LAYERS> outers_;
    Ref<LayoutGroup> labelBack_;
    Ref<Label> label_;
    Ref<AtlasImageLoader> tag_;
    Ref<AtlasImageLoader> star_;
    Ref<Label> stars_;
};

}  // namespace gui
