/*
 * Works out the achieved step, the open rewards and the progress display from the raw progress,
 * the number of steps paid out and `thresholdConfig`. None of these results is stored: the getters
 * derive them anew through `achievedStep`, so a changed threshold counts at once.
 */
#include "kernel/vo/quest/AchievementVO.h"

#include "interpreting/formula/Formula.h"
#include "kernel/log/Logger.h"

namespace kernel {

AchievementVO::AchievementVO(std::string id, std::string type, std::string visibility, bool manualPayout, int sorting,
                             std::string counter)
    : id_(std::move(id)),
      type_(std::move(type)),
      visibility_(std::move(visibility)),
      manualPayout_(manualPayout),
      sorting_(sorting),
      counter_(std::move(counter)) {}

void AchievementVO::setProgress(std::uint32_t progress) {
    progress_ = progress;
    invalidate();
}

void AchievementVO::setRewardsCollected(std::uint32_t steps) {
    // No more than a step of the table, so it fits an `int`.
    rewardsCollected_ = static_cast<int>(std::min<std::int64_t>(steps, achievedStep()));
    invalidate();
}

// With thresholds of 10 and 50 and a progress of 30, step 2 is the first one out of reach, so step
// 1 is achieved.
int AchievementVO::achievedStep() const {
    for (const auto& [step, threshold] : thresholdConfig) {
        if (step >= 1 && std::cmp_greater(threshold, progress_)) return step - 1;
    }
    return totalSteps();
}

double AchievementVO::currentProgressPercent() const {
    // While a step is worked on, `goal` is its threshold, which exceeds the progress, so the
    // divisor is never 0.
    return isWorkingOnStep() ? static_cast<double>(progress_) / goal() : 1;
}

std::string AchievementVO::currentProgressText() const {
    return std::to_string(shown(isWorkingOnStep() ? std::int64_t{progress_} : goal())) + "/" +
           std::to_string(shown(goal()));
}

bool AchievementVO::isWorkingOnStep() const {
    return collectableRewards() == 0 && thresholdConfig.contains(achievedStep() + 1);
}

// With thresholds of 10 and 50 and a progress of 30, the goal is 10 until the first reward is
// collected ("10/10"), then 50 ("30/50"). Once everything is collected it stays at the last
// threshold.
int AchievementVO::goal() const {
    const int step = collectableRewards() > 0 || isWorkingOnStep() ? rewardsCollected_ + 1 : achievedStep();
    const auto threshold = thresholdConfig.find(step);
    return threshold == thresholdConfig.end() ? 0 : threshold->second;
}

std::int64_t AchievementVO::shown(std::int64_t count) const {
    using interpreting::Formula;
    if (formula.empty()) return count;
    try {
        const Formula::Variables variables{interpreting::FormulaVariable::ofNumber("x", count)};
        return numbers::toInt32(make<Formula>(formula, variables)->result());
    } catch (const std::invalid_argument& error) {
        Logger::instance().log(LogLevelE::WARNING, this,
                               fmt::format("Achievement '{}' has a malformed formula: {}", id_, error.what()));
        // A malformed formula costs only the conversion: the raw count is shown.
        return count;
    }
}

}  // namespace kernel
