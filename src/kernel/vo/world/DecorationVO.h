#pragma once

#include "kernel/vo/world/LocationVO.h"

namespace kernel {

/// A picture on the map. It may mirror another location, and is then locked and visible together with that one.
class DecorationVO final : public LocationVO {
public:
    static constexpr auto KIND = "decoration";

    DecorationVO(ContinentVO& continent, std::string id, bool interactive)
        : LocationVO(continent, std::move(id)), interactive_(interactive) {}

    /// It reacts to touches.
    bool interactive() const { return interactive_; }
    /// The location that it mirrors, or null.
    LocationVO* target() const;

    std::string kind() const override { return KIND; }
    bool locked() const override { return target() && target()->locked(); }
    bool visible() const override { return !target() || target()->visible(); }
    LocationTargetPropertiesVO& properties() const override { return propertiesOfClass<LocationTargetPropertiesVO>(); }

private:
    bool interactive_;
    mutable Weak<LocationVO> target_;
};

}  // namespace kernel
