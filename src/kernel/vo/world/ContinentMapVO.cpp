#include "kernel/vo/world/ContinentMapVO.h"

namespace kernel {

ContinentMapVO::ContinentMapVO(std::string id, RestrictionByLevel& levelRestriction, std::string restrictedByLocation,
                               IRestriction& hasContentRestriction, display::Point position)
    : id_(std::move(id)),
      levelRestriction_(levelRestriction),
      restrictedByLocation_(std::move(restrictedByLocation)),
      restriction_(hasContentRestriction),
      position_(position) {}

}  // namespace kernel
