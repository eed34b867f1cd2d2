/*
 * Tracks a stage's stars and the points towards the next one, and derives thresholds, overall
 * progress and experience from them.
 */
#include "kernel/vo/world/StageVO.h"

namespace kernel {
namespace {

/// A star that is nearly reached shows only this much of its share, so that earning it is seen as a jump.
constexpr double UNEARNED_STAR_SHARE = 0.9;

}  // namespace

StageVO::StageVO(ContinentVO& continent, std::string id, CombatLocationConfig config, Thresholds starProgressConfig,
                 bool availableForPvp)
    : CombatLocationVO(continent, std::move(id), std::move(config)),
      starProgressConfig_(std::move(starProgressConfig)),
      availableForPvp_(availableForPvp) {}

void StageVO::setStars(int stars) {
    stars_ = stars;
    updateDefeated();
}

void StageVO::setStarProgress(int points) {
    starProgress_ = points;
    updateDefeated();
}

int StageVO::getStarProgressBorder(int stars) const {
    // With 3 thresholds, holding 1 star looks up star 2, and holding 3 looks up star 3. Star
    // numbers must run from 1 without gaps, because `maxStars` is just the number of entries.
    const auto threshold = starProgressConfig_.find(stars >= maxStars() ? maxStars() : stars + 1);
    return threshold == starProgressConfig_.end() ? 0 : threshold->second;
}

double StageVO::totalProgressPercent() const {
    if (stars_ >= maxStars()) return 1;
    const double border = getStarProgressBorder(stars_);
    const double towardsNext = starProgress_ > 0 ? numbers::clamp(starProgress_ / border, 0, 1) : 0;
    // With 1 of 3 stars and 50 of 100 points this is (1 + 0.9 * 0.5) / 3, about 0.48.
    return (stars_ + UNEARNED_STAR_SHARE * towardsNext) / maxStars();
}

int StageVO::xp() const {
    const auto byStars = text::split(possibleRewards().attribute("xp"), ",");
    // The attribute lists one value per star count, from 0: "10,20,30" gives 20 at 1 star, and a
    // count beyond the list gives 0.
    return stars_ >= 0 && stars_ < lists::count(byStars) ? numbers::intFromText(byStars[stars_]) : 0;
}

Ref<CombatLocationVO> StageVO::clone() const {
    const auto copy = cloneAs<StageVO>(starProgressConfig_, availableForPvp_);
    copy->stars_ = stars_;
    copy->starProgress_ = starProgress_;
    copy->hasNewContent = hasNewContent;
    return copy;
}

}  // namespace kernel
