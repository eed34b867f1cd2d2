#pragma once

#include "gui/toolkit.h"
#include "platform/controls/scroll/List.h"

namespace gui {

/// One row of the leaderboard: medal or rank, name, flag, side, level and experience; the player's own row outlined.
class LeaderboardEntryItemRenderer final : public controls::ItemRenderer {
public:
    static constexpr double ITEM_HEIGHT = 15;
    static constexpr double ITEM_GAP = 2;

    LeaderboardEntryItemRenderer();

    const Label& name() const { return *name_; }
    const AtlasImageLoader& flag() const { return *flag_; }
    const AtlasImageLoader& medal() const { return *medal_; }
    const Label& rank() const { return *rank_; }

protected:
    void initialize() override;
    void commitData() override;
    void draw() override;

private:
    void fitName();

    std::string fullName_;
    Ref<AtlasImageLoader> medal_, flag_, side_, outline_;
    Ref<Label> rank_, name_, level_, xp_;
};

}  // namespace gui
