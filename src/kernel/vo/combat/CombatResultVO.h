#pragma once

#include <optional>

#include "kernel/IDestructible.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// The parts of a fight's score, as the server counts them.
struct ProgressDetailsVO {
    int converted = 0;
    int survived = 0;
    int challenge = 0;

    int sum() const { return converted + survived + challenge; }
};

/// A monster's training points around a fight.
struct TrainingPointsChange {
    std::uint32_t before = 0;
    std::uint32_t after = 0;
    /// The points needed for the next level; absent for a monster that the player does not own.
    std::optional<int> max = std::nullopt;

    /// Negative when the fight cost points.
    std::int64_t gained() const { return std::int64_t{after} - before; }
};

/// The server's verdict on a fight, and what it brought.
class CombatResultVO final : public virtual IDestructible {
public:
    static constexpr auto WON = "won";
    static constexpr auto LOST = "lost";
    static constexpr auto SURRENDERED = "surrendered";

    explicit CombatResultVO(const Ref<PvpConfigVO>& pvp = nullptr) : pvp_(pvp) {}
    void destructor() override;

    /// Null in a fight against wild monsters.
    PvpConfigVO* pvp() const { return pvp_; }

    bool won = false;
    /// `WON`, `LOST` or `SURRENDERED`.
    std::string key;
    /// A copy of the location as it was before the result, but with its new waiting time.
    Ref<CombatLocationVO> location;
    /// The live location.
    Ref<CombatLocationVO> original;
    /// The location's waiting time after the fight.
    Ref<TimerVO> timer;
    /// The active monster first.
    MonsterList opponents;
    std::vector<std::string> userMonsterSkus;
    /// A copy of the player's person from before the result, and the person after it.
    Ref<PersonVO> prePerson;
    Ref<PersonVO> postPerson;
    std::optional<ProgressDetailsVO> progressDetails;
    bool isEmployeeOrAdmin = false;
    /// By the number of each star that was newly reached.
    OrderedMap<int, Ref<MonsterVO>> unlockedMonster;
    /// The monsters that were gained or trained.
    MonsterList monsters;
    /// By sku.
    OrderedMap<std::string, TrainingPointsChange> trainingPoints;

private:
    Ref<PvpConfigVO> pvp_;
};

}  // namespace kernel
