#pragma once

#include "kernel/RadioSignalVO.h"

namespace kernel {

/// Counts what waits for the player's attention, for the badges on the home screen's buttons. The daily bonus, the
/// monsters and the chests raise and lower the counts.
class HomeNotificator final : public RadioSignalVO {
public:
    static HomeNotificator& instance();

    int bonusCount() const { return bonusCount_; }
    void setBonusCount(int count);
    int monsterCount() const { return monsterCount_; }
    void setMonsterCount(int count);
    void addMonsters(int change) { setMonsterCount(monsterCount_ + change); }
    int chestCount() const { return chestCount_; }
    void setChestCount(int count);
    void addChests(int change) { setChestCount(chestCount_ + change); }

    bool hasBonus() const { return bonusCount_ > 0; }
    bool hasMonster() const { return monsterCount_ > 0; }
    bool hasChest() const { return chestCount_ > 0; }

private:
    int bonusCount_ = 0;
    int monsterCount_ = 0;
    int chestCount_ = 0;
};

}  // namespace kernel
