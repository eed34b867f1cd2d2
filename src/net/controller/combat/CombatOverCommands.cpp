/*
 * Covers the end of a fight and its repetition. The end is guarded by a flag in the combat proxy,
 * which the rematch clears before it puts a new CombatDataVO into the same proxy. From there the
 * rematch goes on in callbacks: the player's monsters arrive, the start is recorded in the combat
 * log, and the teams are built. It keeps a weak reference to its own fight, by which a late
 * callback notices that the fight has been replaced or is gone.
 */
#include "net/controller/combat/CombatOverCommands.h"

#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "net/controller/combat/fightKinds.h"
#include "net/controller/combat/fightSetup.h"
#include "net/controller/combat/fightState.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/CombatServicesProxy.h"

namespace net {

using namespace kernel;
using libraries::AnimationLog;

namespace {

/// The share of the fight's loading that a rematch reports at each of its two steps.
constexpr double REPLAY_PROGRESS = 2;

}  // namespace

void CombatOverCommand::execute(const std::string& reason) {
    // The end can be asked for more than once. Only the first request counts, so the log is not
    // closed twice.
    if (combat().combatOverTriggered) return;
    combat().combatOverTriggered = true;
    unmapKernel(KernelNotifications::REQUEST_TURN);
    if (const CombatMonsterTeamVO* team = data().playerTeam) {
        // Undoes the pause that was put on the healing of the player's monsters when the fight was
        // set up.
        for (const auto& member : team->members()) member->monster->healthRegeneration().resume();
    }
    // A fight ended with EXTERNAL is not closed in the log. Otherwise closingOf decides whether
    // there is anything to close, and the location's id goes along for a tutorial fight only.
    if (reason != CombatOverReason::EXTERNAL) {
        if (const auto kind = closingOf(data())) {
            const auto locationId = data().tutorialFight() ? std::optional(data().location->id()) : std::nullopt;
            combatLog().endCombat(reason, *kind, locationId);
        }
    }
    AnimationLog::add("COMBAT OVER");
    AnimationLog::add("---");
    AnimationLog::add("thanks for watching");
    AnimationLog::add("hakuna matata");
}

void RequestCombatResultCommand::execute() {
    const CombatServicesProxy& services = proxy<CombatServicesProxy>();
    // The chest goes out before the result, so its configuration has been asked for by the time
    // the verdict is announced. Whatever has not come yet is left out.
    if (services.lastChest) sendKernel(KernelNotifications::NEW_CHEST_AVAILABLE, services.lastChest);
    if (services.lastResult) sendKernel(KernelNotifications::RESPONSE_COMBAT_RESULT, services.lastResult);
}

void ResponseCombatResultCommand::execute(CombatResultVO* result) {
    // Kept at the user and not in the fight's data, which a rematch replaces.
    fightUser(*this).wonLastCombat = result->won;
}

void CombatReplayCommand::execute() {
    combat().combatOverTriggered = false;
    const CombatTarget target = takeCombatTarget(*this);
    // Only a fight against another player has a time limit, taken from the PvP configuration.
    const int duration =
        target.pvp ? proxy<PvpConfigLoaderProxy>().pvp()->fightDuration() : CombatDataVO::NO_TIME_LIMIT;
    const auto fight = make<CombatDataVO>(target.location, target.pvp, duration, target.tutorialFight);
    resetFightAnalytics(*fight);
    combat().replay(*fight);
    fight_ = fight;
    turns().replay();
    combatLog().replay();
    CombatServicesProxy& services = proxy<CombatServicesProxy>();
    // Without this, a combat-over screen that asks during the rematch would be given the chest and
    // verdict of the previous fight.
    services.lastChest = nullptr;
    services.lastResult = nullptr;

    if (!target.pvp && target.location) {
        CombatLocationVO& location = *target.location;
        const RequestMonstersVO request{.source = target.location, .complexity = ComplexityE::HIGH};
        if (location.kind() == StageVO::KIND) {
            sendKernel(KernelNotifications::REQUEST_STAGE_MONSTERS, request);
        } else if (location.kind() == DungeonVO::KIND) {
            // Each new attempt at a dungeon sets its wait back to the full time, as the first
            // fight does.
            location.setWait(location.waitTotal());
            sendKernel(KernelNotifications::REQUEST_DUNGEON_MONSTERS, request);
        } else if (location.kind() == BossVO::KIND) {
            sendKernel(KernelNotifications::REQUEST_BOSS_MONSTERS, request);
        }
    }
    sendKernel(KernelNotifications::COMBAT_PROGRESS, REPLAY_PROGRESS);
    // At HIGH, because the grouping screen may have put in a monster that nothing has fully loaded yet, and the
    // team's actions are built from its skills and talents.
    proxy<MonsterProxy>().requestUserMonsters(ComplexityE::HIGH, fightUser(*this).offenseTeam->allIds(),
                                              bind(this, &CombatReplayCommand::onUserMonsters));
}

void CombatReplayCommand::onUserMonsters(const MonsterList& monsters) {
    // The weak reference is tested first, so the current data is only asked for while this fight
    // still exists. An answer that belongs to an earlier fight is dropped.
    if (!fight_ || &data() != fight_.get()) return;
    pauseRegeneration(monsters);
    if (const auto opening = openingOf(data())) {
        combatLog().startCombat(opening->id, opening->kind, bind(this, &CombatReplayCommand::goOn));
    } else {
        goOn();
    }
}

// Runs once the start is recorded, or directly if there is nothing to record. The proxy may be
// gone by then, so it is looked up with findProxy before its data is compared. The progress sent
// here makes 2 + 2 = 4, the same sum as the four single units of a first fight.
void CombatReplayCommand::goOn() {
    const CombatProxy* current = findProxy<CombatProxy>();
    if (!current || !fight_ || &current->data() != fight_.get()) return;
    if (data().pvp()) combat().startCountDown();
    // The teams have to be in the data before updateCombatData, and REPLAY_COMBAT_POST goes out
    // only after both.
    buildTeams(*this, data());
    combat().updateCombatData();
    sendKernel(KernelNotifications::COMBAT_PROGRESS, REPLAY_PROGRESS);
    sendKernel(KernelNotifications::REPLAY_COMBAT_POST);
}

}  // namespace net
