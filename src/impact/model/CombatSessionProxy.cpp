/*
 * Moves the effects of a fight between two lists: the sorted queue of the current turn and the
 * effects kept for the next. A new turn merges both into the queue, effects are polled from its
 * front, and those that go on are added to the kept list. Look-ups and removals cover both lists,
 * except where just the queue is asked for. The current source and target monsters are remembered
 * as well, so that passive effects can follow a change of opponent.
 */
#include "impact/model/CombatSessionProxy.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace impact {

using namespace kernel;

namespace {

CombatMonsterVO* sourceOf(const CombatEffect& effect) {
    return effect.getEffectContext().getSourceMonsterStatus();
}

CombatMonsterVO* targetOf(const CombatEffect& effect) {
    return effect.getEffectContext().getTargetMonsterStatus();
}

int compare(double first, double second) {
    if (first == second) return 0;
    return first < second ? -1 : 1;
}

// Stable, so effects that tie in all respects stay in the order in which they were added.
void sort(CombatEffects& effects) {
    std::stable_sort(effects.begin(), effects.end(), [](const auto& first, const auto& second) {
        return CombatSessionProxy::EFFECT_COMPARATOR(*first, *second) < 0;
    });
}

}  // namespace

// Each effect needs a source monster, whose luck is read when the phases tie. An effect of order 1
// runs before one of order 2 whatever the luck; at equal order, luck 3 runs before luck 9.
int CombatSessionProxy::EFFECT_COMPARATOR(const CombatEffect& first, const CombatEffect& second) {
    if (const int byPhase = compare(first.getOrder(), second.getOrder())) return byPhase;
    if (const int byLuck = compare(sourceOf(first)->wholeLuck(), sourceOf(second)->wholeLuck())) return byLuck;
    return compare(first.getEffectIndex(), second.getEffectIndex());
}

CombatMonsterTeamVO* CombatSessionProxy::getMonsterTeam(CombatSideE side) const {
    // The value of the enum is the index: SELF is 0 and OPPONENT is 1.
    return teams_[static_cast<std::size_t>(side)];
}

void CombatSessionProxy::setMonsterTeam(CombatSideE side, CombatMonsterTeamVO* team) {
    teams_[static_cast<std::size_t>(side)] = team;
}

void CombatSessionProxy::setRoundStarter(CombatMonsterVO* monster) {
    roundStarter_ = monster;
}

void CombatSessionProxy::cleanAll() {
    // The teams, the round starter and the current pair of monsters are left as they are.
    turnCounter_ = 0;
    DestructUtils::destroyList(currentEffects_);
    DestructUtils::destroyList(nextTurnEffects_);
}

void CombatSessionProxy::resetTurn() {
    // The merged copy must be taken before the kept list is cleared. It arrives sorted, so the
    // queue needs no further sort.
    currentEffects_ = getAllEffects();
    nextTurnEffects_.clear();
    // Both teams must have been set by now, because each is dereferenced.
    for (const auto& team : teams_) {
        for (const auto& monster : team->members()) monster->resetTurnAttributes(monster.get() == team->active());
    }
}

int CombatSessionProxy::nextTurn(const CombatMonsterVO& actor) {
    // Only effects still in the queue are counted. Those already moved to the kept list are passed
    // over.
    for (const auto& effect : currentEffects_) {
        if (actor.hasSameId(targetOf(*effect))) effect->nextTurn();
    }
    PassiveAnimations::clearAnimations();
    return ++turnCounter_;
}

void CombatSessionProxy::setCurrentSourceMonster(CombatMonsterVO& monster) {
    currentSource_ = monster;
    // Both setters do this, as either monster may change first. Between the two calls the pair can
    // mix a new monster with an old one, and the second call puts the targets right.
    fixCurrentPassiveEffectsTargets();
}

void CombatSessionProxy::setCurrentTargetMonster(CombatMonsterVO& monster) {
    currentTarget_ = monster;
    fixCurrentPassiveEffectsTargets();
}

// A passive effect is built against whoever faces its monster at the start of the fight.
void CombatSessionProxy::fixCurrentPassiveEffectsTargets() {
    // Nothing can be aimed until both monsters are known.
    if (!currentSource_ || !currentTarget_) return;
    for (const auto& effect : currentEffects_) {
        if (!effect->isPassive() || effect->getTargetType() != TargetTypeE::TARGET_OTHER_SINGLE) continue;
        // If A now faces C instead of B, A's effects are aimed at C and C's at A. Effects of
        // monsters outside the pair keep their target.
        if (currentSource_->hasSameId(sourceOf(*effect))) {
            effect->getEffectContext().setTargetMonsterStatus(currentTarget_);
        } else if (currentTarget_->hasSameId(sourceOf(*effect))) {
            effect->getEffectContext().setTargetMonsterStatus(currentSource_);
        }
    }
}

void CombatSessionProxy::addEffects(const CombatEffects& effects, CombatMonsterVO* initialOpponent) {
    for (const auto& effect : effects) {
        // Keeps an effect from standing in the queue twice. One that was kept for the next turn
        // moves over instead, or the next merge would double it.
        if (lists::contains(currentEffects_, effect)) continue;
        if (!effect->getEffectContext().opponent()) effect->getEffectContext().setOpponent(initialOpponent);
        currentEffects_.push_back(effect);
        lists::removeFirst(nextTurnEffects_, effect);
    }
    sort(currentEffects_);
}

Ref<CombatEffect> CombatSessionProxy::pollFirstEffect(int battleLogSide) {
    if (currentEffects_.empty()) return nullptr;
    // Holds a reference of its own, so the effect outlives its removal from the queue.
    const Ref<CombatEffect> first = currentEffects_.front();
    currentEffects_.erase(currentEffects_.begin());
    battleLines::technical(battleLogSide, "process effect: " + first->getId());
    return first;
}

void CombatSessionProxy::pushBack(CombatEffect& effect) {
    currentEffects_.emplace_back(effect);
    // The sort decides the final place, so an effect with a low order can run ahead of others that
    // were queued earlier.
    sort(currentEffects_);
}

void CombatSessionProxy::addForNextRound(CombatEffect& effect) {
    // Neither sorted nor checked for duplicates: resetTurn sorts, and the caller must not add the
    // same effect twice.
    nextTurnEffects_.emplace_back(effect);
}

void CombatSessionProxy::addAllForNextRound(const CombatEffects& effects) {
    for (const auto& effect : effects) addForNextRound(*effect);
}

CombatEffects CombatSessionProxy::queuedThenKept() const {
    CombatEffects effects = currentEffects_;
    effects.insert(effects.end(), nextTurnEffects_.begin(), nextTurnEffects_.end());
    return effects;
}

CombatEffect* CombatSessionProxy::getEffectByID(const std::string& key) const {
    // The queue is searched before the kept effects. The list is a temporary copy, but the
    // session's own lists still hold the effect that is returned.
    for (const auto& effect : queuedThenKept()) {
        if (effect->getId() == key) return effect;
    }
    return nullptr;
}

CombatEffects CombatSessionProxy::getCurrentEffects(const CombatMonsterVO& source) const {
    CombatEffects effects = currentEffects_;
    std::erase_if(effects, [&](const auto& effect) { return !source.hasSameId(sourceOf(*effect)); });
    return effects;
}

CombatEffects CombatSessionProxy::getAllEffects() const {
    CombatEffects effects = queuedThenKept();
    sort(effects);
    return effects;
}

CombatEffects CombatSessionProxy::continuousEffects() const {
    CombatEffects effects = queuedThenKept();
    std::erase_if(effects,
                  [](const auto& effect) { return !effect->getContinuousType() || !effect->validateActions(); });
    return effects;
}

template <class Predicate>
void CombatSessionProxy::removeWhere(Predicate matches) {
    // Both lists are filtered, since an effect may wait in either one.
    for (CombatEffects* list : {&nextTurnEffects_, &currentEffects_}) {
        std::erase_if(*list, [&](const auto& effect) { return matches(*effect); });
    }
}

void CombatSessionProxy::removeFinishedEffects() {
    removeWhere([](const CombatEffect& effect) {
        if (!effect.isFinished()) return false;
        // The condition also acts: a finished effect is taken off its source and its target before
        // it leaves the list. Either monster may be absent.
        for (CombatMonsterVO* monster : {sourceOf(effect), targetOf(effect)}) {
            if (monster) monster->removeEffect(effect);
        }
        return true;
    });
}

void CombatSessionProxy::removeEffects(const CombatEffects& effects) {
    removeWhere([&](const CombatEffect& effect) { return lists::contains(effects, &effect); });
}

void CombatSessionProxy::removeEffectsOf(const CombatMonsterVO& monster) {
    removeWhere([&](const CombatEffect& effect) {
        // A passive effect goes only with its source. One from the other side that was aimed at
        // this monster stays, and a single-target one is aimed anew when the current pair changes.
        if (effect.isPassive()) return sourceOf(effect) == &monster;
        return targetOf(effect) == &monster ||
               (sourceOf(effect) == &monster && effect.getContinuousType() == ContinuousTypeE::INFINITE);
    });
}

void CombatSessionProxy::removeEffectsByType(EffectTypeE type, const CombatMonsterVO& monster) {
    removeWhere(
        [&](const CombatEffect& effect) { return effect.getType() == type && monster.hasSameId(targetOf(effect)); });
}

}  // namespace impact
