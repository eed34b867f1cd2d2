/*
 * Holds the part shared by the map's locations: copying links and placement, and looking for the
 * nearest visible neighbour.
 */
#include "kernel/vo/world/LocationVO.h"

#include "kernel/vo/world/ContinentVO.h"

namespace kernel {

LocationVO::LocationVO(ContinentVO& continent, std::string id)
    : continent_(continent), continentId_(continent.id()), id_(std::move(id)) {}

void LocationVO::copy(LocationVO& target) const {
    target.precursor_ = precursor_;
    target.follower_ = follower_;
    target.properties_ = properties_;
}

LocationVO* LocationVO::nearestVisible(Weak<LocationVO> LocationVO::*link) const {
    std::vector<const LocationVO*> passed;
    // A chain of hidden locations that loops back on itself ends at the first repeat with null,
    // instead of running forever.
    for (LocationVO* next = this->*link; next && !lists::contains(passed, next); next = next->*link) {
        if (next->visible()) return next;
        passed.push_back(next);
    }
    return nullptr;
}

}  // namespace kernel
