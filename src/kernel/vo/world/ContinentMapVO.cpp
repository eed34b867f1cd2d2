/*
 * Holds what is known of a continent before it is loaded, and defines the order of continents on
 * their world.
 */
#include "kernel/vo/world/ContinentMapVO.h"

#include "kernel/utils/NumberUtils.h"

namespace kernel {

int ContinentMapVO::sort(const ContinentMapVO& a, const ContinentMapVO& b) {
    // The column matters only within one row: (300, 10) comes before (0, 20), but after (100, 10).
    const int byRow = NumberUtils::compare(a.position_.y, b.position_.y);
    return byRow != 0 ? byRow : NumberUtils::compare(a.position_.x, b.position_.x);
}

ContinentMapVO::ContinentMapVO(std::string id, RestrictionByLevel& levelRestriction, std::string restrictedByLocation,
                               IRestriction& hasContentRestriction, display::Point position)
    : id_(std::move(id)),
      levelRestriction_(levelRestriction),
      restrictedByLocation_(std::move(restrictedByLocation)),
      restriction_(hasContentRestriction),
      position_(position) {}

}  // namespace kernel
