#pragma once

#include "kernel/vo/world/LocationVO.h"

namespace kernel {

/// A place on the map that stands for a function of the game, and opens at a level.
class FeatureVO final : public LocationVO, public virtual ILocationLevelVO {
public:
    static constexpr auto KIND = "feature";

    FeatureVO(ContinentVO& continent, std::string id, std::string unlocks, RestrictionByLevel& restriction)
        : LocationVO(continent, std::move(id)), unlocks_(std::move(unlocks)), levelRestriction_(restriction) {
        restriction.radio.add(bind(this, &FeatureVO::invalidate));
    }

    /// The name of the function.
    const std::string& unlocks() const { return unlocks_; }
    RestrictionByLevel* levelRestriction() const override { return levelRestriction_; }

    std::string kind() const override { return KIND; }
    bool locked() const override { return levelRestriction_->isRestricted(); }

private:
    std::string unlocks_;
    Ref<RestrictionByLevel> levelRestriction_;
};

}  // namespace kernel
