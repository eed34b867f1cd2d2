/*
 * Keeps the state of one fight and answers what the flow of a round asks: who can still fight,
 * whether time is up, and which action a monster takes. A choice narrows in stages: usable actions
 * are filtered, special states and lone options return early, and the rest are rated by their own
 * formulas over variables describing both monsters, the running effects and the round. The methods
 * share `data_`, the fight itself, and `effects_`, which feeds the ratings. Data, countdown and
 * round end are announced as kernel notifications, while `replay` puts a new fight under the same
 * proxy.
 */
#include "net/model/combat/CombatProxy.h"

#include <algorithm>
#include <cmath>

#include "interpreting/formula/FormulaVariable.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/formulas/DamageFactors.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "platform/runtime/EventLoop.h"

namespace net {

using namespace kernel;
using interpreting::FormulaVariable;
using interpreting::FormulaVariables;

namespace {

// Null counts as not alive, so an empty active slot can be passed straight in.
bool isAlive(const CombatMonsterVO* monster) {
    return monster && monster->isAbleToFight();
}

// Whatever is neither of these two types is counted as a debuff by the rating.
bool isBuff(const CombatEffect& effect) {
    return effect.getType() == EffectTypeE::BUFF || effect.getType() == EffectTypeE::BUFF_PERSISTENT;
}

bool isUsable(ActionVO& action) {
    // Comes before the checks, so that they read the action after any pending validation.
    action.validateNowIfNeeded();
    // A negative total means unlimited use. With a total of 3, usage counts 0 to 2 pass and 3
    // fails; with -1 every count passes.
    const bool hasCharges = action.usageCount < action.totalCount || action.totalCount < 0;
    // A maximum cooldown of -1 lets the action through whatever its current cooldown is.
    const bool ready = action.activityCooldown() == ActionVO::READY || action.maxCooldown == -1;
    return !action.isPassive && action.listedInFight && hasCharges && ready && action.allowedByPreconditions() &&
           !action.isEmpty();
}

double healthShare(const CombatMonsterVO& monster) {
    const double maximum = monster.getMaxHealth();
    // A maximum of 0 gives 0, since the division would put NaN or infinity into the rating
    // formulas.
    return maximum == 0 ? 0 : monster.getCurrentHP() / maximum;
}

/// How many rounds the monster lasts at the pace at which it has lost health so far.
double roundsLeft(const CombatMonsterVO& monster, int roundIndex) {
    // Before the first round has passed there is no pace to measure, and the answer is 0 even for
    // an unhurt monster.
    if (roundIndex == 0) return 0;
    const double current = monster.getCurrentHP();
    const double maximum = monster.getMaxHealth();
    // An unhurt monster has no loss to divide by, so the largest 32-bit integer stands for "no end
    // in sight".
    if (current >= maximum) return 2147483647;
    // With 70 of 100 health left after 2 rounds the loss is 15 a round; 70 / 15 is 4.67, which
    // rounds up to 5 rounds.
    return std::ceil(current / ((maximum - current) / roundIndex));
}

/// The variables by which the rating formulas judge the situation of a fight, from the deciding monster's view.
class RatingVariables {
public:
    // Computes once what is the same for all candidates; `forCandidate` then only appends to it.
    // `roundIndex_` is set before the body runs because `describeProspects` reads it.
    RatingVariables(const CombatMonsterVO& deciding, const CombatMonsterVO& facing, const ActionList& candidates,
                    const std::optional<CombatProxy::Effects>& effects, int roundStartBy, int roundIndex)
        : deciding_(deciding), facing_(facing), roundIndex_(roundIndex) {
        elements_->addDefault("ε", 0.5);
        describeMonster("m_", deciding);
        describeMonster("o_", facing);
        countEffects(effects);
        countElements(candidates);
        truth("m_fa", roundStartBy != CombatProxy::OPPONENT_LEADS);
        truth("o_fa", roundStartBy == CombatProxy::OPPONENT_LEADS);
        truth("m_ha", deciding.lastRoundReceivedHealth() > 0);
        truth("o_ha", facing.receivedHealth() > 0);
        number("g_ld", deciding.monster->level() - facing.monster->level());
        number("g_r", roundIndex);
        describeProspects("fm_", deciding);
        describeProspects("fo_", facing);
    }

    /// The shared variables followed by the candidate's own.
    FormulaVariables forCandidate(const ActionVO& candidate) const {
        // Works on a copy, so the values of one candidate do not end up in the formula of the
        // next.
        FormulaVariables variables = shared_;
        variables.push_back(FormulaVariable::ofNumber("s_u", candidate.usageCount));
        // Rounds since the last use: in round 5, an action last used in round 3 gives 2.
        variables.push_back(FormulaVariable::ofNumber("s_lu", roundIndex_ - candidate.lastUsed));
        variables.push_back(FormulaVariable::ofNumber("s_bd", candidate.damage()));
        variables.push_back(FormulaVariable::ofNumber("s_bdp", candidate.damage() / 50.0));
        variables.push_back(FormulaVariable::ofNumber("sm_e", elementShare(candidate, deciding_)));
        variables.push_back(FormulaVariable::ofNumber("so_e", elementShare(candidate, facing_)));
        return variables;
    }

private:
    void number(std::string_view name, double value) { shared_.push_back(FormulaVariable::ofNumber(name, value)); }
    void truth(std::string_view name, bool value) { shared_.push_back(FormulaVariable::ofTruth(name, value)); }

    void describeMonster(const std::string& prefix, const CombatMonsterVO& monster) {
        number(prefix + "h", monster.getCurrentHP());
        number(prefix + "hl", monster.getMaxHealth() - monster.getCurrentHP());
        number(prefix + "hp", healthShare(monster));
        truth(prefix + "id", monster.isDisabled());
        truth(prefix + "if", monster.isFrozen());
        truth(prefix + "ic", monster.isConfused());
    }

    // Projects the last round's damage onto the health left. With 25 health, damage of 30 sets the
    // knock-out flag, but exactly 25 does not, as the comparison is strict. The critical flag
    // multiplies first: damage of 20 at a modifier of 1.5 makes 30 and sets it.
    void describeProspects(const std::string& prefix, const CombatMonsterVO& monster) {
        const double damage = monster.lastRoundReceivedDamage();
        number(prefix + "ra", roundsLeft(monster, roundIndex_));
        truth(prefix + "ko", damage > monster.getCurrentHP());
        truth(prefix + "cko", damage * monster.getModifierValue(ModifiersE::CRIT_DAMAGE) > monster.getCurrentHP());
    }

    void countEffects(const std::optional<CombatProxy::Effects>& effects) {
        int ownBuffs = 0, ownDebuffs = 0, otherBuffs = 0, otherDebuffs = 0;
        std::array<bool, 5> ownElementConditions{};
        // Effects that were not announced yet count as an empty list, which leaves all counts at 0
        // and all flags false.
        for (const auto& effect : effects.value_or(CombatProxy::Effects{})) {
            const CombatMonsterVO* target = effect->getEffectContext().getTargetMonsterStatus();
            // Monsters are matched by id, not by address. An effect without a target is not on the
            // deciding monster and so goes into the other side's counts.
            const bool onDeciding = target && target->monster->id() == deciding_.monster->id();
            if (!onDeciding) {
                ++(isBuff(*effect) ? otherBuffs : otherDebuffs);
                continue;
            }
            ++(isBuff(*effect) ? ownBuffs : ownDebuffs);
            // Reached only for effects on the deciding monster. A missing condition or one of
            // another class gives null here and sets no flag.
            const auto* condition = dynamic_cast<const OwnSkillHasElementCondition*>(effect->getCondition());
            const auto subType = condition ? condition->getConditionSubType() : std::nullopt;
            // The bound keeps a subtype beyond the five known ones from writing past the array.
            if (subType && subType->value() < static_cast<int>(ownElementConditions.size()))
                ownElementConditions[subType->value()] = true;
        }
        number("m_b", ownBuffs);
        number("m_d", ownDebuffs);
        number("o_b", otherBuffs);
        number("o_d", otherDebuffs);
        // By the condition's subtypes: neutral, fire, earth, air, water.
        const std::array names{"m_nn", "m_nf", "m_ne", "m_na", "m_nw"};
        // Index 3 is air here but water in `countElements`, so the two lists of names cannot be
        // merged.
        for (std::size_t i = 0; i < names.size(); ++i) truth(names[i], ownElementConditions[i]);
    }

    void countElements(const ActionList& candidates) {
        std::array<int, 5> counts{};
        for (const auto& candidate : candidates) {
            // Candidates without an element are counted nowhere. The value is used directly as an
            // index and has to lie within 0 to 4.
            if (candidate->element()) ++counts[candidate->element()->value()];
        }
        // By the elements' values: neutral, fire, earth, water, air.
        const std::array names{"m_sn", "m_sf", "m_se", "m_sw", "m_sa"};
        for (std::size_t i = 0; i < names.size(); ++i) number(names[i], counts[i]);
    }

    double elementShare(const ActionVO& candidate, const CombatMonsterVO& monster) const {
        // No element gives the same 0.5 as an element whose formula result is 1; a result of 2
        // would give 1.
        if (!candidate.element()) return 0.5;
        return 0.5 * elements_->getResultByElements(*candidate.element(), monster.element());
    }

    // Both monsters are held by reference and must outlive this object. `makeSelection` keeps it
    // only for the length of one choice.
    const CombatMonsterVO& deciding_;
    const CombatMonsterVO& facing_;
    int roundIndex_;
    Ref<MonsterElementAttributeFormula> elements_ = make<MonsterElementAttributeFormula>();
    FormulaVariables shared_;
};

/// A rating that is not a number goes below every other.
double orderingWeight(const ActionVO& action) {
    // NaN compares false with everything, which would break the strict ordering that the sort in
    // `makeSelection` depends on.
    const double weight = action.sorting();
    return std::isnan(weight) ? -1 : weight;
}

}  // namespace

void CombatProxy::updateCombatData() const {
    // Stays silent while a team is missing, so listeners do not receive half a fight.
    if (data_->playerTeam && data_->opponentTeam) sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, data_);
}

void CombatProxy::replay(CombatDataVO& data) {
    // Handing in the fight that is already held must not tear it down, hence the comparison.
    // Another fight is torn down before the reference to it is replaced.
    if (data_ != &data) data_->destructor();
    data_ = &data;
    // A timer left running would end the new fight on the old one's time, and `startCountDown`
    // would refuse to start another.
    stopCountDown();
    effects_.reset();
    preloadPending_ = false;
    combatStartUpDone = false;
    combatOverTriggered = false;
    combatOverSuggested = false;
    pvpTimesUp_ = false;
    roundStartBy = NOBODY_LEADS;
}

bool CombatProxy::combatIsOver() {
    const bool over = !playerCanFight() || !opponentCanFight();
    // This method sets the flag but does not clear it: a later call that finds both sides fit
    // leaves it standing until `replay`.
    if (over) combatOverSuggested = true;
    return over;
}

bool CombatProxy::playerCanFight() const {
    // The reserve counts too: a side whose active monster has fallen can go on while one in its
    // `rest` is alive.
    return isPlayerActiveAlive() || hasOwnerAliveInTeam();
}

bool CombatProxy::opponentCanFight() const {
    return isOpponentActiveAlive() || hasOpponentAliveInTeam();
}

bool CombatProxy::isPlayerActiveAlive() const {
    return isAlive(data_->playerActive());
}

bool CombatProxy::isOpponentActiveAlive() const {
    return isAlive(data_->opponentActive());
}

bool CombatProxy::hasOwnerAliveInTeam() const {
    return teamHasAliveInRest(data_->playerTeam);
}

bool CombatProxy::hasOpponentAliveInTeam() const {
    return teamHasAliveInRest(data_->opponentTeam);
}

bool CombatProxy::teamHasAliveInRest(const CombatMonsterTeamVO* team) {
    return team && std::ranges::any_of(team->rest, [](const auto& monster) { return isAlive(monster); });
}

CombatMonsterTeamVO* CombatProxy::getTeamOfMonster(const CombatMonsterVO& monster) const {
    // Any monster outside the player's slot is taken to be the opponent's. The team may be null,
    // which `teamHasAliveInRest` accepts.
    return monster.presentation == CombatMonsterVO::PLAYER_SLOT ? data_->playerTeam : data_->opponentTeam;
}

void CombatProxy::resetAll() {
    // An empty list, not an unset one: from here on `effects()` has a value, whereas after
    // `replay` it has none.
    effects_ = Effects{};
    for (CombatMonsterTeamVO* team : {data_->opponentTeam.get(), data_->playerTeam.get()}) {
        if (!team) continue;
        for (const auto& monster : team->rest) monster->clean(false);
        if (team->active()) team->active()->clean(true);
    }
}

// Reserves have their action counters updated just like the active monsters. The flag given to
// `resetRoundAttributes` is what tells the two apart: true for active, false for reserve.
void CombatProxy::nextRound(int round) {
    for (CombatMonsterVO* active : {data_->playerActive(), data_->opponentActive()}) {
        if (!active) continue;
        active->updateActionCounter(round);
        active->resetRoundAttributes(true);
    }
    for (CombatMonsterTeamVO* team : {data_->playerTeam.get(), data_->opponentTeam.get()}) {
        if (!team) continue;
        for (const auto& monster : team->rest) {
            monster->updateActionCounter(round);
            monster->resetRoundAttributes(false);
        }
    }
}

void CombatProxy::startCountDown() {
    pvpTimesUp_ = false;
    // A duration of 0 means no limit. A countdown that is already running is left alone, so
    // calling again does not restart the time.
    if (!data_->pvp() || data_->duration() == 0 || countDown_) return;
    countDown_ = TimerVO::countdown(data_->duration());
    countDown_->onComplete.add(bind(this, &CombatProxy::onCountDownComplete));
    sendKernel(KernelNotifications::COMBAT_COUNTDOWN_STARTED, countDown_);
}

void CombatProxy::onCountDownComplete() {
    AnimatedCombatInfo::instance().addInfo(CombatInfoTypeE::TIMES_UP, "");
    // Set before the notification goes out, so whoever handles it already sees `pvpTimesUp()` as
    // true.
    pvpTimesUp_ = true;
    stopCountDown();
    sendKernel(KernelNotifications::TRY_COMBAT_OVER, CombatOverReason::COUNTDOWN);
}

void CombatProxy::stopCountDown() {
    // Without a countdown this does nothing, so `replay`, the countdown's end and `onRemove` can
    // call it unconditionally.
    if (!countDown_) return;
    countDown_->dispose();
    countDown_ = nullptr;
}

bool CombatProxy::canMakeSelection(const CombatMonsterVO& monster) {
    // Confusion rules out a selection here, although `makeSelection` still picks a random usable
    // action for a confused monster.
    return !monster.isFrozen() && !monster.isDisabled() && !monster.isConfused();
}

// The order of the exits matters: frozen and disabled monsters skip whatever they could use,
// confusion goes before any rating, and a lone option is taken unrated. Only a real choice between
// candidates needs a facing monster.
ActionSelection CombatProxy::makeSelection(CombatMonsterVO& monster, bool isUser) {
    ActionVO& skip = ActionVO::emptyAction();
    if (monster.isFrozen()) return {&skip, ActionSelection::FROZEN};
    if (monster.isDisabled()) return {&skip, ActionSelection::DISABLED};

    const int side = monster.monster->ownership == OwnershipE::USER ? BattleLog::PLAYER : BattleLog::OPPONENT;
    BattleLog::instance().addToLog("usable actions of " + monster.monster->logDebugTitle() + "for A.I.:", side,
                                   BattleLog::TECHNICAL);
    ActionList candidates;
    for (const auto& action : monster.actions) {
        if (!isUsable(*action)) continue;
        candidates.push_back(action);
        BattleLog::instance().addToLog("-" + action->battleLogDebugId(), side, BattleLog::TECHNICAL);
    }

    // Tested before the skip action joins the list, so a confused monster with a usable action
    // does not draw a skip. One with nothing usable falls through to the cases below.
    if (monster.isConfused() && !candidates.empty()) {
        // Scales the draw to an index: three candidates and a draw of 0.7 give 2.1, hence index 2.
        // A single candidate needs no draw.
        const auto pick = candidates.size() == 1 ? 0 : numbers::toInt32(candidates.size() * runtime::random());
        return {candidates[pick], ActionSelection::CONFUSED};
    }
    // Skipping competes only while a living reserve remains. A monster with nothing usable then
    // has the skip as its only action; without a reserve it is reported as having none.
    if (teamHasAliveInRest(getTeamOfMonster(monster))) candidates.push_back(&skip);
    if (candidates.empty()) return {&skip, ActionSelection::NO_ACTIONS};
    if (candidates.size() == 1) return {candidates.front(), ActionSelection::ONLY_ACTION};

    CombatMonsterVO* facing = isUser ? data_->opponentActive() : data_->playerActive();
    // The ratings compare two monsters, so a missing opposite is an error of the caller and not a
    // reason to skip.
    if (!facing) throw std::logic_error("A monster can only choose while it faces another.");
    const int roundIndex = data_->roundIndex;
    const RatingVariables variables(monster, *facing, candidates, effects_, roundStartBy, roundIndex);
    // Has to precede the sort, which reads each candidate's rating through `orderingWeight`.
    for (const auto& candidate : candidates) candidate->prepareFormula(variables.forCandidate(*candidate));

    ActionList sorted = candidates;
    std::ranges::stable_sort(sorted,
                             [](const auto& a, const auto& b) { return orderingWeight(*a) > orderingWeight(*b); });
    // Gathers the candidates that share the top rating. Ratings of 8, 8 and 5 make a group of two,
    // and the 5 ends the loop because the list runs from high to low.
    ActionList group{sorted.front()};
    const double topWeight = orderingWeight(*sorted.front());
    for (std::size_t i = 1; i < sorted.size() && orderingWeight(*sorted[i]) >= topWeight; ++i) {
        // A tied action that asks for continued use displaces the whole group and ends the search,
        // so no draw takes place.
        if (sorted[i]->ongoingUsageWanted(roundIndex)) {
            group = {sorted[i]};
            break;
        }
        group.push_back(sorted[i]);
    }
    const auto pick = group.size() == 1 ? 0 : numbers::toInt32(group.size() * runtime::random());
    // The reason quotes the chosen action's formula, so it is put together before the formulas are
    // discarded.
    ActionSelection selection{group[pick],
                              "took first action from sorted list, due to formula: " + group[pick]->formulaString()};
    for (const auto& candidate : candidates) candidate->discardFormula();
    return selection;
}

bool CombatProxy::preloadPending() const {
    const auto lacksHealth = [](const CombatMonsterVO* active) {
        // NaN marks health that has not been set yet. An empty active slot does not count as
        // pending.
        return active && std::isnan(active->getHealthPoints());
    };
    return preloadPending_ || lacksHealth(data_->opponentActive()) || lacksHealth(data_->playerActive());
}

void CombatProxy::endRound() const {
    sendKernel(KernelNotifications::ROUND_COMPLETE);
    sendKernel(KernelNotifications::REQUEST_TURN);
    sendKernel(KernelNotifications::COMBAT_READY);
}

void CombatProxy::onRemove() {
    // The timer goes first, so that it cannot complete on a fight that has been torn down.
    stopCountDown();
    data_->destructor();
    effects_.reset();
}

}  // namespace net
