/*
 * Runs the age timer of a past fight and releases what the record holds.
 */
#include "kernel/vo/common/InboxMessages.h"

#include "kernel/time/TimerVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"

namespace kernel {

std::uint32_t CombatMessageVO::age() const {
    // Until the first setAge(), and again after destructor(), there is no timer and the age is
    // UNKNOWN_AGE.
    return ageTimer_ ? static_cast<std::uint32_t>(ageTimer_->count()) : UNKNOWN_AGE;
}

void CombatMessageVO::setAge(int seconds) {
    // A later call restarts the same timer, so only one exists per message.
    if (ageTimer_) {
        ageTimer_->restart(seconds);
    } else {
        ageTimer_ = make<TimerVO>(seconds)->setCountDirection(TimerVO::COUNT_UP);
    }
}

void CombatMessageVO::destructor() {
    // The opponent is torn down through the reference, so this must come before the reset.
    if (fight_.opponent) fight_.opponent->destructor();
    fight_.opponent.reset();
    fight_.own.reset();
    fight_.ownMonster.clear();
    if (ageTimer_) ageTimer_->dispose();
    ageTimer_.reset();
}

}  // namespace kernel
