#pragma once

#include <cstdint>
#include <map>

#include "kernel/vo/common/HomeNotificator.h"

namespace kernel {

class BonusChestVO;
class BonusRewardsVO;
class ChestVO;
class TimerVO;

/// The daily bonus: a chest for each day of a login streak, and rewards on certain days played in all.
class DailyBonusVO final : public virtual Object {
public:
    /// Today's bonus has been claimed.
    bool supplied() const { return supplied_; }
    void setSupplied(bool supplied) {
        supplied_ = supplied;
        HomeNotificator::instance().setBonusCount(supplied ? 0 : 1);
    }

    /// The keys of today's and tomorrow's factor and chest. The last configured day repeats.
    int today() const { return dayOfStreak(consecutiveLogins); }
    int tomorrow() const { return dayOfStreak(std::int64_t{consecutiveLogins} + 1); }

    /// The login counts come unsigned from the server.
    std::uint32_t consecutiveLogins = 0;
    /// Counts down to the next bonus day.
    Ref<TimerVO> consecutiveNext;
    int consecutiveLastDay = 0;
    Ref<ChestVO> consecutiveBaseChest;
    std::map<int, double> consecutiveFactors;
    /// Those built so far.
    std::map<int, Ref<BonusChestVO>> consecutiveChests;

    std::uint32_t cumulativeLogins = 0;
    std::map<int, Ref<BonusRewardsVO>> cumulativeRewards;
    /// The keys of `cumulativeRewards`, ascending.
    std::vector<int> cumulativeDays;

    /// The id of the scheduled local notification.
    std::string notification;

private:
    /// Below the last configured day, so it fits an `int`.
    int dayOfStreak(std::int64_t logins) const {
        return static_cast<int>(std::min<std::int64_t>(consecutiveLastDay, logins));
    }

    bool supplied_ = false;
};

}  // namespace kernel
