/*
 * Works out a monster's health, modifiers and states during a fight from its record plus what the
 * fight has changed. Health is not stored as one number: getCurrentHP() derives it from the
 * record, the shift of the maximum and `hpDelta_`, which heal() and hurt() move. clean() has to
 * come first, as it sets the maximum against which that shift is measured. After it, the round
 * reset includes the turn reset, and both end in restoreDefaults(), which discards modifiers and
 * flags.
 */
#include "kernel/vo/combat/CombatMonsterVO.h"

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/combatEffects/formulas/DamageFactors.h"
#include "kernel/utils/ConfigUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {
namespace {

/// Up to this level, wild monsters neither dodge nor hit critically.
constexpr int HARMLESS_LEVEL = 6;

// The slots that clean() and restoreDefaults() walk through. One added here also needs its case in
// attributeOf(), or both will skip it.
constexpr ModifiersE ATTRIBUTE_SLOTS[] = {ModifiersE::HEALTH, ModifiersE::REGENERATION_RATE, ModifiersE::LUCK,
                                          ModifiersE::DAMAGE};

/// The attribute that stands behind a modifier, if one does.
MonsterAttributeVO* attributeOf(const MonsterVO& monster, ModifiersE slot) {
    switch (slot.value()) {
        case ModifiersE::HEALTH: return monster.healthAttribute();
        case ModifiersE::REGENERATION_RATE: return monster.regenerationRateAttribute();
        case ModifiersE::LUCK: return monster.luckAttribute();
        case ModifiersE::DAMAGE: return monster.damageAttribute();
        default: return nullptr;
    }
}

// The number in front keeps equal names of different types apart: type 2 with the name "burn"
// gives "2burn".
std::string counterKey(const std::string& name, CounterTypeE type) {
    return std::to_string(type.value()) + name;
}

}  // namespace

CombatMonsterVO::CombatMonsterVO(MonsterVO& record) : monster(record) {}

const std::string& CombatMonsterVO::id() const {
    return monster->id();
}

int CombatMonsterVO::level() const {
    return monster->level();
}

ElementE CombatMonsterVO::element() const {
    return monster->EL();
}

bool CombatMonsterVO::belongsToUser() const {
    return monster->ownership == OwnershipE::USER;
}

double CombatMonsterVO::getMaxHealth() const {
    return std::floor(MaxHPScalingAttributeFormula::scaleOf(*this));
}

// With 120 health in the record, an initial maximum of 170, a maximum raised to 200 and a delta of
// -35, the shifted health is 150 and the result 115.
double CombatMonsterVO::getCurrentHP() const {
    const double maximum = getMaxHealth();
    double shifted = monster->HP() + (maximum - initialMaxHealth_);
    // Lowering the maximum knocks nobody out.
    if (shifted <= 0 && monster->HP() > 0) shifted = 1;
    // The inner limit applies before the delta, so that damage counts from the maximum: 180 health
    // under a maximum of 170 with a delta of -35 leaves 135, not 145.
    return numbers::max(0, numbers::min(maximum, numbers::min(maximum, shifted) + hpDelta_));
}

std::string CombatMonsterVO::healthText() const {
    return numbers::toText(getCurrentHP()) + "/" + numbers::toText(getMaxHealth());
}

std::string CombatMonsterVO::wholeHealthText() const {
    return std::to_string(getCurrentHPasInt()) + "/" + numbers::toText(getMaxHealth());
}

// getCombatCurrentHPasInt() adds the two, so a delta left from before would be counted on top of
// the new health. getCurrentHP() starts from the record instead, but uses the same delta.
void CombatMonsterVO::setHealthPointsAndClearDelta(double health) {
    healthPoints_ = health;
    hpDelta_ = 0;
}

// The first call after clean() takes the value, and it then stays as it is until rememberHealth()
// replaces it.
double CombatMonsterVO::lastHp() const {
    if (std::isnan(lastHp_)) lastHp_ = getCurrentHP();
    return lastHp_;
}

double CombatMonsterVO::lastMaxHp() const {
    if (std::isnan(lastMaxHp_)) lastMaxHp_ = getMaxHealth();
    return lastMaxHp_;
}

void CombatMonsterVO::rememberHealth() {
    lastHp_ = getCurrentHP();
    lastMaxHp_ = getMaxHealth();
}

// A value of 0 records nothing, but still refreshes the remembered health and the check for death.
// Health below 1 counts as none, because the check uses the health rounded down.
void CombatMonsterVO::applyHealthPointChanges(double value, const std::string& animation, bool isCritical) {
    if (value > 0) heal(value, animation);
    if (value < 0) hurt(value, animation, isCritical);
    rememberHealth();
    if (getCurrentHPasInt() <= 0) isDead = true;
}

void CombatMonsterVO::heal(double value, const std::string& animation) {
    record(healingPoints_, animation, std::floor(value));
    // Only the missing health is gained: at 150 of 170, healing by 30 changes the delta by 20,
    // while the display record above keeps the full 30.
    const int change = numbers::toInt32(numbers::min(getMaxHealth() - getCurrentHPasInt(), value));
    thisRound().healing += std::abs(change);
    hpDelta_ += change;
}

// `value` is negative. The record has to be made before `hpDelta_` changes, since it takes the
// current health as its start.
void CombatMonsterVO::hurt(double value, const std::string& animation, bool isCritical) {
    record(damagePoints_, animation, std::ceil(value));
    // No more than the remaining health is lost: at 20 health, a value of -35 becomes -20.
    const int change = numbers::toInt32(numbers::max(-getCurrentHPasInt(), value));
    // A critical change of -30 with a multiplier of 1.5 counts as 20 here, while the health still
    // loses 30.
    thisRound().damage += std::abs(change) / (isCritical ? getModifierValue(ModifiersE::CRIT_DAMAGE) : 1);
    hpDelta_ += change;
}

void CombatMonsterVO::record(HealthChanges& changes, const std::string& animation, double amount) {
    // Further changes under the same animation add to the first entry, which keeps the health and
    // maximum from before the first of them.
    if (HealthChangeVO* earlier = changes.find(animation)) {
        earlier->delta += amount;
        return;
    }
    changes.set(animation, {presentation, id(), amount, getCurrentHPasInt(), numbers::toInt32(getMaxHealth())});
}

// Counts back from the newest round: of three rounds, 1 picks the middle one. A round before the
// first gives zeros.
CombatMonsterVO::Received CombatMonsterVO::roundsAgo(std::size_t rounds) const {
    return rounds < receivedByRound_.size() ? receivedByRound_[receivedByRound_.size() - 1 - rounds] : Received();
}

CombatMonsterVO::Received& CombatMonsterVO::thisRound() {
    return receivedByRound_.empty() ? receivedByRound_.emplace_back() : receivedByRound_.back();
}

double CombatMonsterVO::receivedHealth() const {
    double total = 0;
    for (const auto& round : receivedByRound_) total += round.healing;
    return total;
}

int CombatMonsterVO::addDamageDealt(int damage) {
    damageDealt_ += damage;
    return getDamageDealt();
}

// The value lasts until the next reset, whereas the copy in the attribute's `combat` outlives turn
// and round resets.
void CombatMonsterVO::updateModifierValue(ModifiersE slot, double value) {
    modifiers_[slot.value()] = value;
    battleLines::figure(
        logSide(), fmt::format("{}: updated {} modifier to ", monster->logDebugTitle(), ModifiersE::enumToConfig(slot)),
        value);
    // The maximum follows this modifier, so the remembered health would otherwise be out of date.
    if (slot == ModifiersE::HEALTH) rememberHealth();
    if (MonsterAttributeVO* attribute = attributeOf(*monster, slot)) attribute->combat = value;
}

double CombatMonsterVO::power() const {
    // An unset slot gives NaN here, not the slot's default as in getModifierValue(), and so makes
    // the whole sum NaN.
    const auto stored = [this](ModifiersE slot) { return modifiers_[slot.value()].value_or(numbers::NOT_SET); };
    return numbers::round(stored(ModifiersE::HEALTH) + stored(ModifiersE::REGENERATION_RATE) +
                          stored(ModifiersE::DAMAGE) + stored(ModifiersE::LUCK));
}

int CombatMonsterVO::increaseUsageCount(const std::string& name, CounterTypeE type) {
    return ++usageCounts_[counterKey(name, type)];
}

int CombatMonsterVO::getUsageCount(const std::string& name, std::optional<CounterTypeE> type) const {
    const auto counter = usageCounts_.find(type ? counterKey(name, *type) : name);
    return counter == usageCounts_.end() ? 0 : counter->second;
}

void CombatMonsterVO::removeUsageCount(const std::string& name, CounterTypeE type) {
    usageCounts_.erase(counterKey(name, type));
}

// Keeps one entry per key, so an effect that is applied repeatedly still counts as one cause of
// the state.
void CombatMonsterVO::addOnce(EffectIds& keys, const std::string& key) {
    if (!lists::contains(keys, key)) keys.push_back(key);
}

void CombatMonsterVO::removeEffect(const CombatEffect& effect) {
    removeBurning(effect.getId());
    removeDisabled(effect.getId());
    removeFrozen(effect.getId());
    removeConfused(effect.getId());
}

void CombatMonsterVO::addEffectValidator(EffectActionValidator& validator) {
    validators_.emplace_back(validator);
}

void CombatMonsterVO::updateActionCounter(int round) {
    for (const auto& action : actions) action->setCombatRound(round);
}

ActionVO* CombatMonsterVO::usedAction() const {
    return usedSkill ? usedSkill->action.get() : nullptr;
}

std::optional<ElementE> CombatMonsterVO::usedElement() const {
    return usedAction() ? usedAction()->element() : std::nullopt;
}

int CombatMonsterVO::usedDamage() const {
    return usedAction() ? usedAction()->damage() : 0;
}

void CombatMonsterVO::clean(bool isActive) {
    usageCounts_.clear();
    isCaught = false;
    isDead = false;
    lastHp_ = numbers::NOT_SET;
    lastMaxHp_ = numbers::NOT_SET;
    hpDelta_ = 0;
    convertMissedBy.reset();
    for (EffectIds* state : {&burning_, &confused_, &disabled_, &frozen_}) state->clear();
    for (const ModifiersE slot : ATTRIBUTE_SLOTS) {
        // restoreDefaults() fills only values that are NaN, so without this step those of the
        // previous fight would remain.
        if (MonsterAttributeVO* attribute = attributeOf(*monster, slot)) attribute->combat = numbers::NOT_SET;
    }
    initialMaxHealth_ = monster->MAXHP();
    restoreDefaults(isActive);
}

// `lastDebuffCount_` is left alone and still tells the count that the latest debuff brought.
void CombatMonsterVO::resetTurnAttributes(bool isActive) {
    debuffCount_ = 0;
    damagePoints_.clear();
    healingPoints_.clear();
    validators_.clear();
    restoreDefaults(isActive);
}

void CombatMonsterVO::resetRoundAttributes(bool isActive) {
    // Opens a new entry, which turns the current round into the last one. A second call within a
    // round would push the real last round out of reach of lastRoundReceivedDamage().
    receivedByRound_.emplace_back();
    damageDealt_ = 0;
    resetTurnAttributes(isActive);
}

void CombatMonsterVO::resetStates() {
    resetRoundAttributes(true);
    usageCounts_.clear();
    for (const auto& action : actions) action->setStackSize(0);
    // Comes after the reset, which would wipe any modifier or flag that an effect sets here.
    for (const auto& effect : skillEffects_) effect->applyNonCombat();
}

void CombatMonsterVO::restoreDefaults(bool isActive) {
    // Slots without an attribute stay empty, so getModifierValue() answers with their default.
    modifiers_ = {};
    // Looking the title up is the dearest part of a turn's log, and it is the same for every slot.
    std::optional<std::string> title;
    for (const ModifiersE slot : ATTRIBUTE_SLOTS) {
        MonsterAttributeVO* attribute = attributeOf(*monster, slot);
        if (!attribute) continue;
        modifiers_[slot.value()] = attribute->base();
        if (std::isnan(attribute->combat)) attribute->combat = attribute->base();
        if (!isActive) continue;
        if (!title) title = monster->logDebugTitle();
        battleLines::figure(logSide(),
                            fmt::format("{}: set default {} modifier to ", *title, ModifiersE::enumToConfig(slot)),
                            attribute->base());
    }

    flags_.clear();
    // A free monster of level 6 gets both flags back at each reset, one of level 7 gets neither.
    if (monster->ownership == OwnershipE::FREE && level() <= HARMLESS_LEVEL) {
        flags_ = {Flag::DISABLE_DODGE, Flag::DISABLE_CRIT};
    }
}

}  // namespace kernel
