#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

struct Wallet;

/// Holds the training table, and buys a monster's next level.
class TrainingProxy final : public mvc::Proxy {
public:
    /// Null until the first request has completed.
    kernel::MonsterLevelingVO* monsterLeveling() const { return leveling_; }
    /// Without a callback it answers with RESPONSE_MONSTER_LEVELING_OBJECT.
    void requestMonsterLevelingObject(const Callback<kernel::MonsterLevelingVO*>& onComplete = {});

    void train(kernel::MonsterVO& monster);

private:
    std::uint32_t pointsOf(const kernel::MonsterVO& monster) const;
    Wallet wallet() const;
    void onTrained(kernel::MonsterVO& monster, std::uint32_t pointsBefore, const Wallet& before);
    void releaseLoader();
    void raiseEquipmentHints(const kernel::MonsterList& monsters);

    Ref<kernel::MonsterLevelingVO> leveling_;
};

}  // namespace net
