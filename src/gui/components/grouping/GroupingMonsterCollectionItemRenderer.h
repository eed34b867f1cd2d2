#pragma once

#include "gui/components/lists/ItemRendererList.h"

namespace gui {

struct GroupingCollectionEntry;

/// A card of the drawer: the monster, and an outline while it is in a team.
class GroupingMonsterCollectionItemRenderer final : public controls::ItemRenderer, public ITutorialItemRenderer {
public:
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_USER_MONSTER_PROVIDER";

    GroupingMonsterCollectionItemRenderer();
    void dispose() override;
    void setData(Object* data) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

    bool outlineShown() const;

protected:
    void commitData() override;

private:
    void monsterChanged() { invalidate(Invalid::Data); }

    Ref<kernel::MonsterVO> listened_;
    Ref<AtlasImageLoader> outline_;
    bool enabled_ = true;
};

}  // namespace gui
