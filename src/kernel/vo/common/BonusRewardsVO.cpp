/*
 * Splits the picture path at its first slash only, so "a/b/c" gives the atlas "a" and the texture
 * "b/c".
 */
#include "kernel/vo/common/BonusRewardsVO.h"

namespace kernel {

BonusRewardsVO::BonusRewardsVO(const std::string& picturePath, int day, std::vector<Ref<RewardVO>> rewards)
    : day_(day), rewards_(std::move(rewards)) {
    const auto slash = picturePath.find('/');
    atlas_ = picturePath.substr(0, slash);
    // Without a slash the whole path has become the atlas, and the texture stays empty.
    if (slash != std::string::npos) texture_ = picturePath.substr(slash + 1);
}

}  // namespace kernel
