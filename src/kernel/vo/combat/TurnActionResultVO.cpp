/*
 * Stores a turn's choice and keeps the most remarkable trend reported for it.
 */
#include "kernel/vo/combat/TurnActionResultVO.h"

#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace kernel {

TurnActionVO::TurnActionVO(ActionVO* chosen, CombatMonsterVO* performer, bool confused)
    : action(chosen), performedBy(performer), confusedSelection(confused) {}

void TurnActionResultVO::destructor() {
    sources.clear();
    destinations.clear();
}

void TurnActionResultVO::setTurnTrend(std::string_view trend) {
    constexpr std::array RANKING{TurnTrend::DEFAULT, TurnTrend::DODGE, TurnTrend::CRITICAL};
    // The place in RANKING decides: after "critical", a "dodge" changes nothing, and neither does
    // repeating the current trend.
    if (lists::indexOf(RANKING, trend) > lists::indexOf(RANKING, turnTrend_)) turnTrend_ = trend;
}

}  // namespace kernel
