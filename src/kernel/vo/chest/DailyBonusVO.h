#pragma once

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
    int today() const { return std::min(consecutiveLastDay, consecutiveLogins); }
    int tomorrow() const { return std::min(consecutiveLastDay, consecutiveLogins + 1); }

    int consecutiveLogins = 0;
    /// Counts down to the next bonus day.
    Ref<TimerVO> consecutiveNext;
    int consecutiveLastDay = 0;
    Ref<ChestVO> consecutiveBaseChest;
    std::map<int, double> consecutiveFactors;
    /// Those built so far.
    std::map<int, Ref<BonusChestVO>> consecutiveChests;

    int cumulativeLogins = 0;
    std::map<int, Ref<BonusRewardsVO>> cumulativeRewards;
    /// The keys of `cumulativeRewards`, ascending.
    std::vector<int> cumulativeDays;

    /// The id of the scheduled local notification.
    std::string notification;

private:
    bool supplied_ = false;
};

}  // namespace kernel
