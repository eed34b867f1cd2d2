#pragma once

#include "gui/components/monster/MonsterItemRenderer.h"

namespace gui {

/// A card of the grouping drawer: the collection's card of one of the player's monsters, with an outline while the
/// monster is in a team.
class GroupingMonsterCollectionItemRenderer final : public MonsterCollectionItemRenderer {
public:
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_USER_MONSTER_PROVIDER";

    void dispose() override;
    std::string highlightPrefix() const override { return HIGHLIGHT_PREFIX; }

    bool outlineShown() const;

protected:
    void initialize() override;
    void commitData() override;

private:
    Ref<AtlasImageLoader> outline_;
};

}  // namespace gui
