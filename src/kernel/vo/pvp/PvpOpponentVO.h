#pragma once

#include "kernel/vo/fwd.h"
#include "kernel/vo/user/PersonVO.h"

namespace kernel {

/// Another player who is offered as an opponent, or was one in a past fight.
class PvpOpponentVO final : public IDestructible {
public:
    PvpOpponentVO(PersonVO& person, Ref<MonsterTeamVO> team, Ref<RewardVO> loot, MonsterList monster,
                  Ref<TimerVO> timer = {})
        : person_(person), team_(team), loot_(loot), monster_(std::move(monster)), timer_(timer) {}

    PersonVO& person() const { return *person_; }
    /// Null when the server sent none.
    MonsterTeamVO* team() const { return team_; }
    /// What a win brings, or null.
    RewardVO* loot() const { return loot_; }
    const MonsterList& monster() const { return monster_; }
    /// Counts down the time that the offer stays; null for a past fight.
    TimerVO* timer() const { return timer_; }

    void destructor() override {
        person_->destructor();
        team_ = nullptr;
        loot_ = nullptr;
        monster_.clear();
        timer_ = nullptr;
    }

private:
    Ref<PersonVO> person_;
    Ref<MonsterTeamVO> team_;
    Ref<RewardVO> loot_;
    MonsterList monster_;
    Ref<TimerVO> timer_;
};

}  // namespace kernel
