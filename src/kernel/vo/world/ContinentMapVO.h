#pragma once

#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/TitleVO.h"
#include "platform/display/Geometry.h"

namespace kernel {

/// A continent as seen from its world, known before the continent is loaded: its place, its locks, and when its
/// content is downloaded.
class ContinentMapVO final : public TitleVO, public virtual IRestrictionHolder {
public:
    /// Negative when `a` comes first: from top to bottom, then from left to right.
    static int sort(const ContinentMapVO& a, const ContinentMapVO& b);

    ContinentMapVO(std::string id, RestrictionByLevel& levelRestriction, std::string restrictedByLocation,
                   IRestriction& hasContentRestriction, display::Point position);

    const std::string& id() const { return id_; }
    RestrictionByLevel& levelRestriction() const { return *levelRestriction_; }
    /// The location that must be beaten first, as in "s_1_1_16"; empty for none.
    const std::string& restrictedByLocation() const { return restrictedByLocation_; }
    /// In force while the continent has no content.
    IRestriction* restriction() const override { return restriction_; }
    display::Point position() const { return position_; }

    /// The player level from which its content pack is downloaded: its unlock level, until another is set.
    int downloadLevel() const { return downloadLevel_ < 0 ? levelRestriction_->unlockLevel() : downloadLevel_; }
    void setDownloadLevel(int level) { downloadLevel_ = level; }

    std::string bundleName() const override { return "universe"; }
    std::string resourceId() const override { return id_; }

private:
    std::string id_;
    Ref<RestrictionByLevel> levelRestriction_;
    std::string restrictedByLocation_;
    Ref<IRestriction> restriction_;
    display::Point position_;
    int downloadLevel_ = -1;
};

}  // namespace kernel
