/*
 * Prepares a fight's teams and the analytics that go with them. The reset names the fight and
 * zeroes its counters in the COMBAT_COMPLETE parameters; building the teams later adds the team
 * sizes to those same parameters, so the reset has to come first. Once both teams exist, the start
 * of the fight is committed and each monster of the player's team is analysed.
 */
#include "net/controller/combat/fightSetup.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/utils/MonsterUtils.h"
#include "platform/mvc/Actor.h"

namespace net {

using namespace kernel;

namespace {

// The active monster is held apart from the rest: one active and two in reserve make 3, and
// without an active one they make 2.
int sizeOf(const CombatMonsterTeamVO& team) {
    return static_cast<int>(team.rest.size()) + (team.active() ? 1 : 0);
}

// Adds up levels for an average, as a double so that the division by the team size keeps its
// fraction: levels 10, 12 and 13 give 35, and 35 / 3 is about 11.67. With `forgetTraining`, it
// also unsets the training progress of the monsters in `rest`.
double levelSum(const CombatMonsterTeamVO& team, bool forgetTraining) {
    double sum = team.active() ? team.active()->monster->level() : 0;
    for (const auto& monster : team.rest) {
        sum += monster->monster->level();
        if (forgetTraining) monster->monster->setTrainingProgress(numbers::NOT_SET);
    }
    return sum;
}

}  // namespace

void resetFightAnalytics(const CombatDataVO& fight) {
    runtime::Json& parameters = Dudiz::params(Dudiz::COMBAT_COMPLETE, true);
    parameters.set("id", fight.location ? fight.location->id() : "");
    parameters.set("kind", fight.location ? fight.location->kind() : "");
    parameters.set("type", fight.pvp() ? "pvp" : "pve");
    for (const char* counter : {"healingUsed", "convertsUsed", "substituteMonsters"}) parameters.set(counter, 0);
}

void pauseRegeneration(const MonsterList& monsters) {
    for (const auto& monster : monsters) monster->healthRegeneration().pause();
}

void buildTeams(const mvc::Actor& actor, CombatDataVO& fight) {
    MonsterProxy& monsters = actor.proxy<MonsterProxy>();
    fight.playerTeam = monsters.createUserCombatTeam();
    // Without a PvP opponent the fight must have a location, which is dereferenced here.
    fight.opponentTeam =
        fight.pvp() ? monsters.createPvpCombatTeam(*fight.pvp()) : monsters.createLocationCombatTeam(*fight.location);
    // If either team could not be built, no size or start is reported; the caller can tell by the
    // null team in `fight`.
    if (!fight.playerTeam || !fight.opponentTeam) return;

    const int userSize = sizeOf(*fight.playerTeam);
    const int opponentSize = sizeOf(*fight.opponentTeam);
    runtime::Json& parameters = Dudiz::params(Dudiz::COMBAT_COMPLETE);
    // The whole team counts as surviving when the fight starts.
    parameters.set("survivedUserMonster", userSize);
    parameters.set("survivedOpponentMonster", opponentSize);

    const CombatLocationVO* location = fight.location;
    Dudiz::CombatStart start{.id = location ? location->id() : "",
                             .kind = location ? location->kind() : "",
                             .type = fight.pvp() ? "pvp" : "pve",
                             .userMonsters = userSize,
                             .opponentMonsters = opponentSize};
    // The cast yields null for a missing location or one that is not a stage, and `stars` then
    // keeps its default.
    if (const auto* stage = dynamic_cast<const StageVO*>(location)) start.stars = stage->stars();
    Dudiz::hook().commit(start);

    const double userLevel = levelSum(*fight.playerTeam, false) / userSize;
    const double opponentLevel = levelSum(*fight.opponentTeam, true) / opponentSize;
    // Positions count from 1, in the order of `members()`.
    int position = 1;
    for (const auto& member : fight.playerTeam->members()) {
        MonsterUtils::analysMonster(*member->monster, position++, location, fight.pvp() != nullptr, userLevel,
                                    opponentLevel, userSize, opponentSize);
    }
}

}  // namespace net
