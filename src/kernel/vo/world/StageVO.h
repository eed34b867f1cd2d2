#pragma once

#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

/// A fight that is fought again and again for stars.
class StageVO final : public CombatLocationVO {
public:
    /// The progress points that each star needs, by star number from 1.
    using Thresholds = std::map<int, int>;

    static constexpr auto KIND = "stage";

    StageVO(ContinentVO& continent, std::string id, CombatLocationConfig config = {},
            Thresholds starProgressConfig = {}, bool availableForPvp = true);

    /// A stage with any stars or progress counts as defeated.
    int stars() const { return stars_; }
    void setStars(int stars);
    /// The points towards the next star.
    int starProgress() const { return starProgress_; }
    void setStarProgress(int points);
    const Thresholds& starProgressConfig() const { return starProgressConfig_; }
    int maxStars() const { return lists::count(starProgressConfig_); }
    /// The points that the next star needs when holding `stars`; with all of them, those of the last.
    int getStarProgressBorder(int stars) const;
    /// From 0 to 1, over all stars.
    double totalProgressPercent() const;
    bool availableForPvp() const { return availableForPvp_; }

    std::string kind() const override { return KIND; }
    std::string serviceId() const override { return id(); }
    std::string unlockedTextureName() const override { return "stage_icon_circle"; }
    /// At the current number of stars.
    int xp() const override;
    Ref<CombatLocationVO> clone() const override;

    /// The "new content" badge, which a new star brings.
    bool hasNewContent = false;

private:
    void updateDefeated() { setDefeated(starProgress_ > 0 || stars_ > 0); }

    Thresholds starProgressConfig_;
    bool availableForPvp_;
    int stars_ = 0;
    int starProgress_ = 0;
};

}  // namespace kernel
