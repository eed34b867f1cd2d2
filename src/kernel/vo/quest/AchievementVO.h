#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "kernel/vo/common/TitleVO.h"

namespace kernel {

class RewardVO;

/// Something that is counted, with a reward for each of its steps. The steps are numbered from 1.
class AchievementVO final : public TitleDescriptionVO {
public:
    /// Why it cannot be played yet.
    struct Lock {
        std::string by;
        int needed = 0;
        std::uint32_t current = 0;
    };

    AchievementVO(std::string id, std::string type, std::string visibility, bool manualPayout, int sorting,
                  std::string counter);

    const std::string& id() const { return id_; }
    const std::string& type() const { return type_; }
    bool visible() const { return visibility_ == "visible"; }
    bool disabled() const { return visibility_ == "disabled"; }
    /// The player collects its rewards.
    bool manualPayout() const { return manualPayout_; }
    int sorting() const { return sorting_; }
    /// The name of what is counted.
    const std::string& counter() const { return counter_; }

    /// Unsigned, as the server counts it.
    std::uint32_t progress() const { return progress_; }
    void setProgress(std::uint32_t progress);
    /// The number of steps paid out.
    int rewardsCollected() const { return rewardsCollected_; }
    /// Never more than `achievedStep`, so set the progress first.
    void setRewardsCollected(std::uint32_t steps);

    int totalSteps() const { return thresholdConfig.empty() ? 0 : thresholdConfig.rbegin()->first; }
    int achievedStep() const;
    int collectableRewards() const { return achievedStep() - rewardsCollected_; }
    /// From 0 to 1, towards the next step; 1 while a reward waits or when no step is left.
    double currentProgressPercent() const;
    /// As in "30/50".
    std::string currentProgressText() const;

    std::string bundleName() const override { return "achievements"; }
    std::string resourceId() const override { return id_; }
    std::vector<std::string> resourceData() const override { return {std::to_string(shown(goal()))}; }
    std::vector<double> resourceCounts() const override { return {static_cast<double>(shown(goal()))}; }

    /// The progress that completes each step.
    std::map<int, int> thresholdConfig;
    /// The stars that each step gives.
    std::map<int, int> starConfig;
    /// The other rewards of each step.
    std::map<int, std::vector<Ref<RewardVO>>> rewardConfig;
    /// Turns a count `x` into the number shown; empty for none.
    std::string formula;
    std::optional<Lock> locked;

private:
    bool isWorkingOnStep() const;
    int goal() const;
    /// The number shown for a count.
    std::int64_t shown(std::int64_t count) const;

    std::string id_;
    std::string type_;
    std::string visibility_;
    bool manualPayout_;
    int sorting_;
    std::string counter_;
    std::uint32_t progress_ = 0;
    int rewardsCollected_ = 0;
};

}  // namespace kernel
