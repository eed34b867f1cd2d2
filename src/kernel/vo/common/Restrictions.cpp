/*
 * Answers whether something is locked and passes on changes that may alter the answer. The level
 * and location locks subscribe to the object they watch, and a list subscribes to its members, so
 * a change travels upwards through invalidate(). The answer itself is not stored but worked out at
 * each isRestricted() call.
 */
#include "kernel/vo/common/Restrictions.h"

#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

RestrictionByLevel::RestrictionByLevel(UserVO* user, int unlockLevel) : user_(user), unlockLevel_(unlockLevel) {
    if (user) user->radio.add(bind(this, &RadioSignalVO::invalidate));
}

bool RestrictionByLevel::isRestricted() const {
    // With an unlock level of 5, level 4 is locked and level 5 is open. Without a user, or with
    // NO_LEVEL, nothing is locked. std::cmp_less compares by value even where the two types differ
    // in sign.
    return !ignore_ && user_ && unlockLevel_ > NO_LEVEL && std::cmp_less(user_->level(), unlockLevel_);
}

void RestrictionByLevel::setUnlockLevel(int level) {
    unlockLevel_ = level;
    invalidate();
}

void RestrictionByLevel::setIgnore(bool ignore) {
    ignore_ = ignore;
    invalidate();
}

RestrictionByLocation::RestrictionByLocation(CombatLocationVO* location) : location_(location) {
    if (location) location->radio.add(bind(this, &RadioSignalVO::invalidate));
}

bool RestrictionByLocation::isRestricted() const {
    // No location means no lock.
    return location_ && !location_->defeated();
}

void RestrictionByAmount::setLimit(int limit) {
    limit_ = limit;
    invalidate();
}

// With a limit of 5, a current amount of 5 is still open and 6 is locked.
void RestrictionByAmount::setCurrent(std::int64_t current) {
    current_ = current;
    invalidate();
}

void RestrictionByAmount::setIgnore(bool ignore) {
    ignore_ = ignore;
    invalidate();
}

bool RestrictionList::isRestricted() const {
    const auto isLocked = [](const Ref<IRestriction>& member) { return member->isRestricted(); };
    // An empty OR list is open, as any_of finds no locked member.
    return mode_ == AND ? std::all_of(members_.begin(), members_.end(), isLocked)
                        : std::any_of(members_.begin(), members_.end(), isLocked);
}

void RestrictionList::add(IRestriction& restriction) {
    // Leaving early also avoids a second subscription to the same radio.
    if (lists::contains(members_, &restriction)) return;
    members_.emplace_back(restriction);
    restriction.radio.add(bind(this, &RadioSignalVO::invalidate));
}

}  // namespace kernel
