/*
 * Sets up a fight in two stages around the load of the battle-line texts. The player's team is
 * ordered at once; when the texts are there, the state of the round is cleared, the opening lines
 * are written, the leader is chosen and the first turn is requested. The weak fight_ links the
 * stages, so that a late load does not prepare another fight. In the second stage the order
 * counts: clearing comes first, and the leader and the teams are settled before the turn is
 * requested.
 */
#include "net/controller/combat/StartCombatCommand.h"

#include <algorithm>

#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/resources/ResourceBundleLoader.h"
#include "kernel/utils/ConfigUtils.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "net/controller/combat/TurnRequestCommands.h"
#include "net/controller/combat/fightState.h"

namespace net {

using namespace kernel;
using libraries::AnimationLog;

void StartCombatCommand::execute() {
    // Set before the load is requested, because prepareCombat compares against it.
    fight_ = &data();
    resetUserTeam();
    ResourceBundleLoader::instance().enqueAndLoad(battleLines::BUNDLE, bind(this, &StartCombatCommand::prepareCombat));
}

// With C, A saved and A, B, C in the team, the result is C, A, B: C becomes active, and A and B
// form the rest. Saved ids without a member in this team are skipped.
void StartCombatCommand::resetUserTeam() {
    CombatMonsterTeamVO& team = *data().playerTeam;
    // The saved order first, then whatever the saved team does not name, in its present order.
    CombatMonsters ordered;
    for (const std::string& id : fightUser(*this).offenseTeam->allIds()) {
        if (CombatMonsterVO* member = team.findTeamMemberByID(id)) ordered.push_back(member);
    }
    for (const auto& member : team.members()) {
        // The search keeps members that the saved order has already placed from being added twice.
        if (std::ranges::find(ordered, member) == ordered.end()) ordered.push_back(member);
    }
    // An empty team is left alone, since front() and begin() + 1 need at least one member.
    if (!ordered.empty()) {
        team.setActive(ordered.front());
        team.rest.assign(ordered.begin() + 1, ordered.end());
    }
    // The order may have changed, so the team no longer counts as validated; ChangeMonsterCommand
    // does the same after its exchange.
    team.teamValidated = false;
    combat().updateCombatData();
}

void StartCombatCommand::prepareCombat() {
    // The bundle may arrive after the player has already left this fight.
    const CombatProxy* current = findProxy<CombatProxy>();
    if (!current || !fight_ || &current->data() != fight_.get()) return;

    // The round counter, turns and passive animations that an earlier fight may have left are
    // cleared before anything of this fight is written.
    round().roundCounter = 0;
    round().removeTurns();
    combat().resetAll();
    PassiveAnimations::clearAnimations();
    writeOpening();
    compareMonsters();
    combat().combatStartUpDone = true;
    endObsoleteQuests();
    chooseFirstLeader();
    sendKernel(KernelNotifications::SET_COMBAT_TEAMS, &data());
    // The server may have judged the fight from its start already; then no turn is asked for.
    if (!combat().combatOverTriggered) {
        // The mapping may still exist from before, so it is added only when missing. It must stand
        // before the request is sent, or no command would answer it.
        if (!isKernelMapped(KernelNotifications::REQUEST_TURN))
            mapKernel<RequestTurnCommand>(KernelNotifications::REQUEST_TURN);
        sendKernel(KernelNotifications::REQUEST_TURN);
    }
    sendKernel(KernelNotifications::COMBAT_STARTED);
    logStart();
}

// A side without an active monster simply gets no opening line.
void StartCombatCommand::writeOpening() {
    if (const CombatMonsterVO* player = data().playerActive()) {
        battleLines::localized(player->logSide(), "sendsOut",
                               {fightUser(*this).person().name(), player->monster->title(),
                                std::to_string(player->monster->shownLevel())});
    }
    if (const CombatMonsterVO* opponent = data().opponentActive()) {
        battleLines::localized(opponent->logSide(), "wildAppears", {opponent->monster->title()});
    }
}

void StartCombatCommand::compareMonsters() {
    const CombatMonsterVO* player = data().playerActive();
    const CombatMonsterVO* opponent = data().opponentActive();
    if (!player || !opponent) return;
    // The opponent's element is passed first, while the titles in the line start with the player's
    // monster. A result of -1 selects elementWeaker, 0 elementEqual and 1 elementStronger.
    const int dependency = ConfigUtils::getElementalDependency(ElementE::enumToConfig(opponent->element()),
                                                               ElementE::enumToConfig(player->element()));
    const char* key = dependency < 0 ? "elementWeaker" : dependency > 0 ? "elementStronger" : "elementEqual";
    battleLines::localized(BattleLog::NEUTRAL, key, {player->monster->title(), opponent->monster->title()});
}

// Fighting at a place shows that it is unlocked, so the quests waiting for that end in any case.
// Those for accomplishing it end only if it was won before: a stage needs some star progress or a
// star, a dungeon or boss must be defeated. A stage with no progress but 1 star ends both kinds. A
// fight without a location ends none.
void StartCombatCommand::endObsoleteQuests() {
    const CombatLocationVO* location = data().location;
    if (!location) return;
    const auto end = [this, location](const char* trigger) { endQuests(*this, trigger, location->id()); };
    if (const auto* stage = dynamic_cast<const StageVO*>(location)) {
        end("MAP_STAGE_UNLOCKED");
        if (stage->starProgress() > 0 || stage->stars() > 0) end("MAP_STAGE_ACCOMPLISHED");
    } else if (dynamic_cast<const DungeonVO*>(location)) {
        end("MAP_DUNGEON_UNLOCKED");
        if (location->defeated()) end("MAP_DUNGEON_ACCOMPLISHED");
    } else if (dynamic_cast<const BossVO*>(location)) {
        end("MAP_BOSS_UNLOCKED");
        if (location->defeated()) end("MAP_BOSS_ACCOMPLISHED");
    }
}

void StartCombatCommand::chooseFirstLeader() {
    // The luck as cleaned: each monster's own. The impact module draws when the two are equal.
    const double playerLuck = data().playerActive()->wholeLuck();
    // Needs an active monster on both sides. Unlike the choice after each round, this one looks at
    // luck alone and not at disabled or frozen monsters.
    const double opponentLuck = data().opponentActive()->wholeLuck();
    combat().roundStartBy = playerLuck > opponentLuck   ? CombatProxy::PLAYER_LEADS
                            : playerLuck < opponentLuck ? CombatProxy::OPPONENT_LEADS
                                                        : CombatProxy::NOBODY_LEADS;
}

// Clears the animation log before writing, so that it opens with the place and the two monsters.
// Only the location may be absent here; both active monsters are needed.
void StartCombatCommand::logStart() {
    DebugUtils::closeTimeLog();
    AnimationLog::clear();
    const CombatLocationVO* location = data().location;
    AnimationLog::add("starting combat at", location ? location->kind() : "", location ? location->id() : "");
    AnimationLog::add(" player:", data().playerActive()->id(), "level", data().playerActive()->level());
    AnimationLog::add(" opponent:", data().opponentActive()->id(), "level", data().opponentActive()->level());
}

}  // namespace net
