/*
 * Builds the scaled copy of the base chest's rewards once and then returns that same list.
 */
#include "kernel/vo/chest/BonusChestVO.h"

#include "kernel/vo/common/RewardVO.h"

namespace kernel {

RewardList& BonusChestVO::rewards() {
    if (scaledRewards_) return *scaledRewards_;
    RewardList& lines = scaledRewards_.emplace();
    for (const auto& base : chest->rewards()) {
        // With a factor of 1.5, 10 to 20 becomes 15 to 30; an upper amount below the lower means
        // no range.
        const std::int64_t upperAmount =
            base->upperAmount() >= base->amount() ? scaled(base->upperAmount()) : RewardVO::NO_RANGE;
        lines.push_back(make<RewardVO>(scaled(base->amount()), base->type(), base->subType(), upperAmount));
        lines.back()->chance = base->chance * factor_;
    }
    return lines;
}

}  // namespace kernel
