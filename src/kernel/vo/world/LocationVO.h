#pragma once

#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/world/LocationPropertiesVO.h"

namespace kernel {

class ContinentVO;

/// A location that is locked until the player has reached a level.
class ILocationLevelVO : public virtual Object {
public:
    virtual RestrictionByLevel* levelRestriction() const = 0;
};

/// Anything that has a place on a continent's map.
class LocationVO : public TitleDescriptionVO {
public:
    LocationVO(ContinentVO& continent, std::string id);

    /// World, continent and number, as in "1_1_7". Locations of different kinds may share one.
    const std::string& id() const { return id_; }
    ContinentVO* continent() const { return continent_; }
    virtual std::string kind() const = 0;

    virtual bool locked() const { return false; }
    virtual bool visible() const { return true; }

    /// The nearest visible location that must be beaten before this one, or null.
    LocationVO* precursor() const { return nearestVisible(&LocationVO::precursor_); }
    void setPrecursor(LocationVO* location) { precursor_ = location; }
    /// The nearest visible location that this one opens, or null.
    LocationVO* follower() const { return nearestVisible(&LocationVO::follower_); }
    void setFollower(LocationVO* location) { follower_ = location; }

    /// The placement record, which the first call creates.
    virtual LocationPropertiesVO& properties() const { return propertiesOfClass<LocationPropertiesVO>(); }
    bool hasProperties() const { return properties_; }

    /// The icon's texture within `atlas`.
    virtual std::string iconId() const { return resourceId(); }
    virtual std::string atlas() const { return "locations_" + continentId_; }
    std::string bundleName() const override { return "continent_" + continentId_; }
    std::string resourceId() const override { return kind() + "_" + id_; }

protected:
    /// Gives `target` the same neighbours and placement record.
    void copy(LocationVO& target) const;

    template <class Properties>
    Properties& propertiesOfClass() const {
        if (!properties_) properties_ = make<Properties>();
        return static_cast<Properties&>(*properties_);
    }

private:
    LocationVO* nearestVisible(Weak<LocationVO> LocationVO::*link) const;

    Weak<ContinentVO> continent_;
    std::string continentId_;
    std::string id_;
    Weak<LocationVO> precursor_;
    Weak<LocationVO> follower_;
    mutable Ref<LocationPropertiesVO> properties_;
};

}  // namespace kernel
