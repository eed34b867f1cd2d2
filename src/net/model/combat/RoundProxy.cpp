/*
 * Queues the turns of a round, sorts them once enough have come in, and gives them out from the
 * front. All methods work on `turns_`: adding fills it, `getNextTurn` drains it, and the
 * correcting methods rewrite what still waits. A turn already taken is out of their reach, so a
 * correction has to come before the turn is fetched.
 */
#include "net/model/combat/RoundProxy.h"

#include <algorithm>

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace net {

using namespace kernel;

namespace {

bool comesFirst(const ActionVO& action) {
    return action.logType == CombatActionTypeE::SWAP_MONSTER ||
           action.logType == CombatActionTypeE::USE_FUNCTIONAL_ITEM;
}

bool performedByUser(const TurnActionResultVO& turn) {
    const CombatMonsterVO* performer = turn.turnAction->performedBy;
    // A turn without a performer counts as not the user's and gets no precedence from it.
    return performer && performer->monster->ownership == OwnershipE::USER;
}

/// Whether `a` is to be played before `b`. Swaps and items go first; otherwise the player's turn does.
bool playsBefore(const TurnActionResultVO& a, const TurnActionResultVO& b) {
    // If either turn lacks an action, neither goes before the other and the two keep their order
    // of arrival.
    if (!a.action() || !b.action()) return false;
    // An opponent's swap therefore precedes the player's attack, while two swaps fall through to
    // the next line, where the player's goes first.
    if (comesFirst(*a.action()) != comesFirst(*b.action())) return comesFirst(*a.action());
    return performedByUser(a) && !performedByUser(b);
}

bool isReserveOf(const CombatMonsterTeamVO& team, const CombatMonsterVO* monster) {
    return monster && std::ranges::find(team.rest, monster) != team.rest.end();
}

}  // namespace

void RoundProxy::addTurnAction(TurnActionResultVO& turn) {
    turns_.push_back(&turn);
    // The first turn only asks for another; the second brings the size to 2 and lets the round go
    // on to sorting.
    if (turns_.size() < TURNS_NEEDED) return sendKernel(KernelNotifications::REQUEST_TURN);
    sortTurns();
    // The order is published before the round is declared collected, so it is known to listeners
    // by then.
    sendKernel(KernelNotifications::SORTED_TURNS, turns_);
    sendKernel(KernelNotifications::ROUND_ACTIONS_COLLECTED);
}

void RoundProxy::sortTurns() {
    // Stability matters for turns that rank equally, such as two by the same side: they stay in
    // the order they were added.
    std::ranges::stable_sort(turns_, [](const auto& a, const auto& b) { return playsBefore(*a, *b); });
}

Ref<TurnActionResultVO> RoundProxy::getNextTurn() {
    if (turns_.empty()) return nullptr;
    // Holding a reference before the erase keeps the turn alive once the queue has let go of it.
    Ref<TurnActionResultVO> next = turns_.front();
    turns_.erase(turns_.begin());
    return next;
}

void RoundProxy::updateActiveInTeam(const CombatMonsterTeamVO& team) {
    for (const auto& turn : turns_) {
        // The swap must already be done in the team, with the withdrawn monster in `rest`, or
        // nothing matches here.
        if (isReserveOf(team, turn->getTarget())) turn->destinations.front() = team.active();
        if (isReserveOf(team, turn->getSource())) turn->sources.front() = team.active();
    }
}

void RoundProxy::removeTurnsFor(const CombatMonsterVO& source) {
    std::erase_if(turns_, [&source](const auto& turn) {
        if (turn->getSource() != &source) return false;
        if (turn->action()) turn->action()->setStackSize(0);
        return true;
    });
}

void RoundProxy::bendTurns(const CombatMonsterVO* source, const CombatMonsterVO* oldTarget,
                           CombatMonsterVO* newTarget) {
    if (!source || !oldTarget || !newTarget) return;
    for (const auto& turn : turns_) {
        // Source and target must both match by identity; other turns stay as they are.
        if (turn->getSource() != source || turn->getTarget() != oldTarget) continue;
        turn->destinations.erase(turn->destinations.begin());
        turn->destinations.push_back(newTarget);
    }
}

void RoundProxy::onRemove() {
    // Unlike `removeTurns`, which merely drops the references, removal also tears down the turns
    // still waiting.
    for (const auto& turn : turns_) turn->destructor();
    turns_.clear();
}

}  // namespace net
