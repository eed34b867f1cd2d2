/*
 * Formats a health change as text, adding the plus sign itself because negative numbers bring
 * their own minus.
 */
#include "kernel/vo/combat/HealthChangeVO.h"

#include "platform/core/numbers.h"

namespace kernel {

std::string HealthChangeVO::toString() const {
    return fmt::format("{} ({}): {}/{} {}{} => {}/{}", target, targetId, start, max, delta < 0 ? "" : "+",
                       numbers::toText(delta), numbers::toText(start + delta), max);
}

}  // namespace kernel
