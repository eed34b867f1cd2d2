#pragma once

#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/common/TitleVO.h"

namespace kernel {

/// The rewards of one cumulative login day of the daily bonus, with their picture and texts.
class BonusRewardsVO final : public TitleDescriptionVO {
public:
    /// The first segment of `picturePath` names the atlas, the rest the texture.
    BonusRewardsVO(const std::string& picturePath, int day, std::vector<Ref<RewardVO>> rewards);

    const std::string& atlas() const { return atlas_; }
    const std::string& texture() const { return texture_; }
    int day() const { return day_; }
    const std::vector<Ref<RewardVO>>& rewards() const { return rewards_; }

    std::string bundleName() const override { return "dailyBonus"; }
    std::string resourceId() const override { return std::to_string(day_); }
    std::vector<std::string> resourceData() const override { return {resourceId()}; }

    // Where the day stands against the player's login count; the daily-bonus view sets both.
    bool today = false;
    bool achieved = false;

private:
    std::string atlas_;
    std::string texture_;
    int day_;
    std::vector<Ref<RewardVO>> rewards_;
};

}  // namespace kernel
