/*
 * Leads the net module into a fight and out of it again. The way in is a chain over three
 * commands: the first creates the fight's proxies, pauses healing, records the start and asks for
 * the opponents; the second asks for the player's monsters in full; the third builds both teams
 * and completes the phase. Each link is mapped to a kernel answer just before the question is sent
 * and unmapped when it is done. The way out reads the verdict first, and then removes the proxies
 * and makes the module ready for the next fight.
 */
#include "net/controller/combat/CombatPhaseCommands.h"

#include "kernel/log/DebugUtils.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/controller/combat/combatCommands.h"
#include "net/controller/combat/fightKinds.h"
#include "net/controller/combat/fightSetup.h"
#include "net/controller/combat/fightState.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/CombatServicesProxy.h"

namespace net {

using namespace kernel;

namespace {

/// One unit of the fight's loading, of which the net module reports four.
constexpr double PROGRESS_UNIT = 1;

// The answers that requestOpponents can wait for, one for each kind of fight.
const Message<MonsterMap> OPPONENT_ANSWERS[] = {
    KernelNotifications::RESPONSE_STAGE_MONSTERS, KernelNotifications::RESPONSE_DUNGEON_MONSTERS,
    KernelNotifications::RESPONSE_BOSS_MONSTERS, KernelNotifications::RESPONSE_PVP_MONSTERS};

std::vector<std::string> teamIds(const mvc::Actor& actor) {
    return fightUser(actor).offenseTeam->allIds();
}

}  // namespace

bool CombatInitPhaseCommand::executePhase() {
    DebugUtils::addTimeLog("execute net", this);
    const CombatTarget target = takeCombatTarget(*this);
    const int duration =
        target.pvp ? proxy<PvpConfigLoaderProxy>().pvp()->fightDuration() : CombatDataVO::NO_TIME_LIMIT;
    const auto fight = make<CombatDataVO>(target.location, target.pvp, duration, target.tutorialFight);
    resetFightAnalytics(*fight);
    // Kept as a weak reference, so that a callback still on its way neither keeps a finished fight
    // alive nor works on the next one.
    fight_ = fight;
    // The proxies come before the fight commands are mapped and before the first request, since
    // the commands and callbacks that follow read the fight from them.
    mapProxy<CombatProxy>(*fight);
    mapProxy<TurnProxy>();
    mapProxy<CombatLogProxy>();

    run<GeneralBuildUpPhaseCommand>();
    mapFightCommands(*this);
    sendKernel(KernelNotifications::COMBAT_PROGRESS, PROGRESS_UNIT);
    // LOW is enough for now, as these monsters are only needed to pause their regeneration. The
    // full data is asked for after the opponents have come.
    proxy<MonsterProxy>().requestUserMonsters(ComplexityE::LOW, teamIds(*this),
                                              bind(this, &CombatInitPhaseCommand::onUserMonsters));
    // The phase stays open here. CombatInitPhaseUserMonsterCommand has the same member key and
    // completes it later by returning true.
    return false;
}

void CombatInitPhaseCommand::onUserMonsters(const MonsterList& monsters) {
    // Drops an answer for a fight that has ended or been replaced in the meantime.
    if (!fight_ || &data() != fight_.get()) return;
    pauseRegeneration(monsters);
    if (const auto opening = openingOf(data())) {
        proxy<CombatLogProxy>().startCombat(opening->id, opening->kind,
                                            bind(this, &CombatInitPhaseCommand::onStartRecorded));
    } else {
        onStartRecorded();
    }
}

void CombatInitPhaseCommand::onStartRecorded() {
    // Recording the start takes time as well, and the exit phase may have removed the proxy, hence
    // findProxy and a second comparison.
    const CombatProxy* current = findProxy<CombatProxy>();
    if (!current || !fight_ || &current->data() != fight_.get()) return;
    // The clock of a PvP fight starts once the start is recorded, while the opponents are still to
    // be loaded.
    if (data().pvp()) combat().startCountDown();
    proxy<MonsterConfigLoaderProxy>().loadEffectsListing(bind(this, &CombatInitPhaseCommand::requestOpponents));
}

void CombatInitPhaseCommand::requestOpponents() {
    sendKernel(KernelNotifications::COMBAT_PROGRESS, PROGRESS_UNIT);
    const auto request = [this](Message<RequestMonstersVO> question, Message<MonsterMap> answer,
                                decltype(RequestMonstersVO::source) source) {
        // Mapped before the question goes out, because an answer that is sent at once would
        // otherwise find no command.
        mapKernel<CombatInitPhaseOpponentMonstersCommand>(answer);
        sendKernel(question, {.source = std::move(source), .complexity = ComplexityE::HIGH});
    };
    CombatLocationVO* location = data().location;
    if (data().pvp()) {
        request(KernelNotifications::REQUEST_PVP_MONSTERS, KernelNotifications::RESPONSE_PVP_MONSTERS, data().pvp());
    } else if (location && location->kind() == StageVO::KIND) {
        request(KernelNotifications::REQUEST_STAGE_MONSTERS, KernelNotifications::RESPONSE_STAGE_MONSTERS, location);
    } else if (location && location->kind() == DungeonVO::KIND) {
        // Entering a dungeon restarts its full wait, whatever the outcome of the fight.
        location->setWait(location->waitTotal());
        request(KernelNotifications::REQUEST_DUNGEON_MONSTERS, KernelNotifications::RESPONSE_DUNGEON_MONSTERS,
                location);
    } else if (location && location->kind() == BossVO::KIND) {
        request(KernelNotifications::REQUEST_BOSS_MONSTERS, KernelNotifications::RESPONSE_BOSS_MONSTERS, location);
    }
}

void CombatInitPhaseOpponentMonstersCommand::execute() {
    DebugUtils::addTimeLog("monsters received", this);
    // This command does not know which kind of fight it serves, so it takes itself off all four
    // answers. A later answer, such as one for a rematch, then no longer starts the chain again.
    for (const auto& answer : OPPONENT_ANSWERS) unmapKernel(answer);
    mapKernel<CombatInitPhaseUserMonsterCommand>(KernelNotifications::RESPONSE_USER_MONSTERS);
    sendKernel(KernelNotifications::COMBAT_PROGRESS, PROGRESS_UNIT);
    sendKernel(KernelNotifications::REQUEST_USER_MONSTERS, {.source = teamIds(*this), .complexity = ComplexityE::HIGH});
}

// Runs at each answer about user monsters, including those that others have asked for. If two of
// three team members are at HIGH and one is not, it returns false, stays mapped and tries again at
// the next answer.
bool CombatInitPhaseUserMonsterCommand::executePhase() {
    const MonsterProxy& monsters = proxy<MonsterProxy>();
    for (const std::string& id : teamIds(*this)) {
        const MonsterVO* monster = monsters.getMonster(id);
        if (!monster || monster->complexity() != ComplexityE::HIGH) {
            DebugUtils::addTimeLog("monsters still loading", this);
            return false;
        }
    }
    DebugUtils::addTimeLog("monsters received", this);
    // Taken off only when the whole team is complete, so that later answers do not build the teams
    // a second time.
    unmapKernel(KernelNotifications::RESPONSE_USER_MONSTERS);

    CombatProxy& combat = proxy<CombatProxy>();
    // buildTeams writes into the fight's data, so updateCombatData has to follow it.
    buildTeams(*this, combat.data());
    combat.updateCombatData();
    sendKernel(KernelNotifications::COMBAT_PROGRESS, PROGRESS_UNIT);
    DebugUtils::addTimeLog("done net", this);
    return true;
}

bool CombatExitPhaseCommand::executePhase() {
    // Has to come first, because it reads the last result and the fight's location, and both are
    // gone a few steps later.
    announceAccomplishedLocation();
    run<GeneralTearDownPhaseCommand>();
    unmapFightCommands(*this);
    unmapProxy<TurnProxy>();
    unmapProxy<CombatProxy>();
    unmapProxy<CombatLogProxy>();
    CombatServicesProxy& services = proxy<CombatServicesProxy>();
    // Both outlive the fight's proxies in the services proxy, so they are cleared by hand, or the
    // next fight could repeat them.
    services.lastChest = nullptr;
    services.lastResult = nullptr;
    proxy<InventoryProxy>().killTemporaryChest();
    return true;
}

void CombatExitPhaseCommand::announceAccomplishedLocation() {
    const CombatResultVO* result = proxy<CombatServicesProxy>().lastResult;
    const CombatProxy* combat = findProxy<CombatProxy>();
    // Nothing is announced for a lost or undecided fight, for one without a location, or if no
    // fight was set up.
    if (!result || !result->won || !combat || !combat->data().location) return;
    const CombatLocationVO& location = *combat->data().location;
    const auto announce = [this, &location](Message<TriggerValue> story) {
        // The story notification is not sent directly. It travels as a note inside the cache
        // message, with the location's id as its value.
        sendKernel(KernelNotifications::CACHE_STORY_LOCATION_ACCOMPLISHED,
                   NoteVO::kernel(story, TriggerValue(location.id())));
    };
    const std::string kind = location.kind();
    if (kind == StageVO::KIND) announce(KernelNotifications::STORY_MAP_STAGE_ACCOMPLISHED);
    if (kind == DungeonVO::KIND) announce(KernelNotifications::STORY_MAP_DUNGEON_ACCOMPLISHED);
    if (kind == BossVO::KIND) announce(KernelNotifications::STORY_MAP_BOSS_ACCOMPLISHED);
}

void GeneralTearDownPhaseCommand::execute() {
    // The counterpart of GeneralBuildUpPhaseCommand. Without it the module would not react to the
    // next fight's init phase.
    mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
}

void GeneralBuildUpPhaseCommand::execute() {
    // Runs from within the init phase itself, after the proxies exist, and holds until the exit
    // phase maps the command again.
    unmapKernel(KernelNotifications::PHASE_COMBAT_INIT);
}

}  // namespace net
