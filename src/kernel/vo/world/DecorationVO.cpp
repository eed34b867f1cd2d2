/*
 * Looks the mirrored location up until one is found, then remembers it; decorations are excluded,
 * so mirrors cannot chain.
 */
#include "kernel/vo/world/DecorationVO.h"

#include "kernel/vo/world/ContinentVO.h"

namespace kernel {

LocationVO* DecorationVO::target() const {
    if (!target_ && hasProperties() && continent() && properties().targetKind != KIND) {
        target_ = continent()->findLocation(properties().targetKind, properties().targetId);
    }
    return target_;
}

}  // namespace kernel
