/*
 * Keeps the current combat data and sends CHANGE_MONSTER for a team that is not yet validated; a
 * second such team has to wait for a later call.
 */
#include "engine/model/scene/CombatDataProxy.h"

#include "engine/EngineNotifications.h"
#include "kernel/vo/combat/CombatDataVO.h"

namespace engine {

void CombatDataProxy::setCombatData(kernel::CombatDataVO* data) {
    combatData_ = data;
    if (!data) return;
    for (kernel::CombatMonsterTeamVO* team : {data->playerTeam.get(), data->opponentTeam.get()}) {
        if (!team || team->teamValidated) continue;
        send(EngineNotifications::CHANGE_MONSTER, team);
        // The team is marked only after send returns, so a failing send leaves it to be announced
        // again.
        team->teamValidated = true;
        return;
    }
}

void CombatDataProxy::onRemove() {
    if (combatData_) combatData_->destructor();
    combatData_ = nullptr;
}

}  // namespace engine
