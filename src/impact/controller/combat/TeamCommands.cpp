/*
 * Builds the passive effects of monsters, stores them on each monster and feeds them into the
 * session or takes them out again. At the start of a fight every prepared monster gets its effects
 * and has them applied once, outside any turn, but only those of the two active monsters are
 * queued. When combat data arrives later, the list already stored on a team's active monster is
 * queued and applied. That stored list links the commands: one fills it, others queue or remove by
 * it.
 */
#include "impact/controller/combat/TeamCommands.h"

#include "kernel/combat/Seed.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatRequests.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace impact {

using namespace kernel;

namespace {

// An item that the monster owns but has not equipped does not count.
bool wearsItem(const MonsterVO& monster, const std::string& sku) {
    return std::any_of(monster.items().begin(), monster.items().end(),
                       [&](const auto& entry) { return entry.second->equipped() && entry.second->sku == sku; });
}

// Turns round the effects of one action, while the actions keep their order: a1, a2 and then b1,
// b2 end up as a2, a1, b2, b1. The order matters because the effects are applied in it, and
// because the queue's stable sort keeps it where effects tie.
void appendReversed(const CombatEffects& built, CombatEffects& effects) {
    effects.insert(effects.end(), built.rbegin(), built.rend());
}

void applyOnEntry(CombatEffect& effect, ICombatSession& session) {
    effect.applyNonCombat();
    effect.applyBlock(session);
}

}  // namespace

void SetCombatTeamsCommand::execute(CombatDataVO* data) {
    // Comes before the check for a player, so even data without an active player leaves an empty
    // session behind.
    session().cleanAll();
    CombatMonsterVO* player = data->playerActive();
    CombatMonsterVO* opponent = data->opponentActive();
    if (!player) return;

    // The active monsters are prepared before their effects are queued below, since preparing is
    // what fills the list that addInitialPassiveSkills reads. Without an opponent only the
    // player's team is prepared, and its lists of effects stay empty.
    prepare(*player, *data, CombatSideE::SELF);
    if (opponent) prepare(*opponent, *data, CombatSideE::OPPONENT);
    for (const auto& monster : data->playerTeam->rest) prepare(*monster, *data, CombatSideE::SELF);
    session().setMonsterTeam(CombatSideE::SELF, data->playerTeam);
    if (opponent) {
        for (const auto& monster : data->opponentTeam->rest) prepare(*monster, *data, CombatSideE::OPPONENT);
        session().setMonsterTeam(CombatSideE::OPPONENT, data->opponentTeam);
        addInitialPassiveSkills(*player, *opponent);
    }
    publishEffects();
}

void SetCombatTeamsCommand::prepare(CombatMonsterVO& monster, const CombatDataVO& data, CombatSideE side) {
    const bool isPlayers = side == CombatSideE::SELF;
    // Active is decided by identity: the monster must be the very object that the data names as
    // active.
    const bool isActive = &monster == (isPlayers ? data.playerActive() : data.opponentActive());
    CombatMonsterVO* opponent = isPlayers ? data.opponentActive() : data.playerActive();
    const int logSide = isPlayers ? BattleLog::PLAYER : BattleLog::OPPONENT;
    const std::string title = monster.monster->logDebugTitle();

    // Read before the cleaning and the effects, so that the comparison below can tell whether they
    // changed the maximum.
    const double maxHealthBefore = monster.getMaxHealth();
    battleLines::technical(logSide, fmt::format("{} [{}]: Level {}, {} HP", title, isActive ? "active" : "rest",
                                                monster.level(), monster.healthText()));
    monster.clean(isActive);
    monster.presentation = isPlayers ? CombatMonsterVO::PLAYER_SLOT : CombatMonsterVO::OPPONENT_SLOT;
    createPassiveEffects(monster, opponent);
    if (opponent && monster.getMaxHealth() != maxHealthBefore) {
        battleLines::technical(logSide,
                               fmt::format("{} changed to {} HP by passive effects", title, monster.healthText()));
    }
}

void SetCombatTeamsCommand::createPassiveEffects(CombatMonsterVO& monster, CombatMonsterVO* opponent) {
    CombatEffects effects;
    for (const auto& action : monster.actions) {
        // Without an opponent every action is skipped. The list then stays empty, which is why the
        // loop below can dereference the opponent.
        if (!opponent || !action || !action->isPassive) continue;
        // A passive action that is not listed in the fight counts only if the monster wears the
        // item whose sku equals the action's uid.
        if (!action->listedInFight && !wearsItem(*monster.monster, action->uid)) continue;
        appendReversed(EffectManager::instance().getSkillEffects(monster, opponent, action, true), effects);
    }
    monster.setSkillEffects(effects);

    // Each effect learns its source and target before it is applied.
    for (const auto& effect : effects) {
        effect->setTurn(monster, *opponent);
        applyOnEntry(*effect, session());
    }
    // Stands after the loop, so the health points are set once all passive effects have been
    // applied.
    monster.setHealthPointsAndClearDelta(monster.monster->HP());
}

// The queue sorts itself, so the draw decides nothing. The server makes it all the same.
void SetCombatTeamsCommand::addInitialPassiveSkills(CombatMonsterVO& player, CombatMonsterVO& opponent) {
    // Draws only when the luck is equal. With 7 against 7 a draw of up to 0.5 puts the player
    // first; with 7 against 6 the player is first and nothing is drawn. Drawing in that case too
    // would shift all later draws of the seed.
    const bool playerFirst = player.wholeLuck() == opponent.wholeLuck() ? Seed::instance().random() <= 0.5
                                                                        : player.wholeLuck() > opponent.wholeLuck();
    CombatMonsterVO& first = playerFirst ? player : opponent;
    CombatMonsterVO& second = playerFirst ? opponent : player;
    // The other monster is passed along as the opponent for those effects that have none yet.
    session().addEffects(first.getSkillEffects(), &second);
    session().addEffects(second.getSkillEffects(), &first);
}

void ResponseCombatDataCommand::execute(CombatDataVO* data) {
    if (!data) return;
    bool changed = false;
    for (const auto& team : {data->playerTeam, data->opponentTeam}) {
        // An absent team is skipped, and so is a validated one, whose effects are not queued
        // again. If that holds for both teams, nothing is published.
        if (!team || team->teamValidated) continue;
        changed = true;
        const CombatEffects& effects = team->active()->getSkillEffects();
        session().addEffects(effects);
        for (const auto& effect : effects) applyOnEntry(*effect, session());
    }
    if (changed) publishEffects();
}

void SetCombatMonsterInactiveCommand::execute(CombatMonsterVO* monster) {
    session().removeEffectsOf(*monster);
}

void AddPassiveEffectsCommand::execute(const PassiveEffectsVO& request) {
    CombatMonsterVO& monster = *request.source;
    CombatEffects effects;
    for (const auto& action : monster.actions) {
        if (!action || !action->isPassive) continue;
        appendReversed(EffectManager::instance().getPassiveSkillEffects(monster, action), effects);
    }
    monster.setSkillEffects(effects);
    // They go to the kept effects and not into the queue, so they first run after the next
    // resetTurn has moved them there.
    session().addAllForNextRound(effects);
}

void RemovePassiveEffectsCommand::execute(CombatMonsterVO* monster) {
    // Takes out exactly the effects stored on the monster, whether queued or kept, so the list
    // must still be the one that was added.
    session().removeEffects(monster->getSkillEffects());
    publishEffects();
}

void ApplyPhaseEffectsCommand::execute() {
    sendKernel(KernelNotifications::REQUEST_COMBAT_DATA);
}

}  // namespace impact
