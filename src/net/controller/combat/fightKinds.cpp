/*
 * Sorts a fight into one of five kinds and gives the protocol numbers that open and close its
 * record. Both public functions use the same lookup, so an opening entry and its closing one match
 * as long as the fight's kind does not change in between.
 */
#include "net/controller/combat/fightKinds.h"

#include "domain/fwd.h"
#include "domain/proto/combat.pb.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"

namespace net {

using domain::CombatAction;

namespace {

struct KindPair {
    int opening;
    int closing;
};

// The order decides when several conditions hold: a tutorial fight that also has a PvP opponent
// counts as a tutorial, and a PvP fight with a location counts as PvP.
std::optional<KindPair> kindsOf(const kernel::CombatDataVO& fight) {
    if (fight.tutorialFight()) return KindPair{CombatAction::START_TUTORIAL, CombatAction::END_TUTORIAL};
    if (fight.pvp()) return KindPair{CombatAction::START_PVP, CombatAction::END_PVP};
    const std::string kind = fight.location ? fight.location->kind() : "";
    if (kind == kernel::StageVO::KIND) return KindPair{CombatAction::START_STAGE, CombatAction::END_STAGE};
    if (kind == kernel::DungeonVO::KIND) return KindPair{CombatAction::START_DUNGEON, CombatAction::END_DUNGEON};
    if (kind == kernel::BossVO::KIND) return KindPair{CombatAction::START_BOSS, CombatAction::END_BOSS};
    return std::nullopt;
}

}  // namespace

std::optional<FightOpening> openingOf(const kernel::CombatDataVO& fight) {
    const auto kinds = kindsOf(fight);
    if (!kinds) return std::nullopt;
    const bool againstPlayer = kinds->opening == CombatAction::START_PVP;
    // Outside PvP the id is the location's, so a tutorial fight needs a location too.
    return FightOpening{kinds->opening, againstPlayer ? fight.pvp()->person().id() : fight.location->id()};
}

std::optional<int> closingOf(const kernel::CombatDataVO& fight) {
    const auto kinds = kindsOf(fight);
    if (!kinds) return std::nullopt;
    return kinds->closing;
}

}  // namespace net
