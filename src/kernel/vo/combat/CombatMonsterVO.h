#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>

#include "kernel/combatEffects/constants/EffectEnums.h"
#include "kernel/enums/enums.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/fwd.h"

namespace kernel {

class EffectActionValidator;

/// A monster as it takes part in one fight: its record, and all that the fight changes about it. It announces
/// nothing; the combat flow tells its readers when to look.
///
/// Modifiers, flags and validators last one turn. Running effects write them anew in the next.
class CombatMonsterVO final : public virtual Object {
public:
    using EffectIds = std::vector<std::string>;
    using Effects = std::vector<Ref<CombatEffect>>;

    static constexpr auto PLAYER_SLOT = "player_0";
    static constexpr auto OPPONENT_SLOT = "player_1";

    explicit CombatMonsterVO(MonsterVO& record);

    // From the record.

    const std::string& id() const;
    /// The rules tell monsters apart by id, so two wild monsters of one kind count as the same.
    bool hasSameId(const CombatMonsterVO* other) const { return other && other->id() == id(); }
    int level() const;
    ElementE element() const;
    bool belongsToUser() const;
    /// The side on which the battle log lists it: -1 for the player's monsters, otherwise 1.
    int logSide() const { return belongsToUser() ? -1 : 1; }

    // Health. The current health is NaN until the first `clean`.

    /// Follows the HEALTH modifier at once.
    double getMaxHealth() const;
    double getInitialMaxHealth() const { return initialMaxHealth_; }
    double getCurrentHP() const;
    int getCurrentHPasInt() const { return numbers::toInt32(std::floor(getCurrentHP())); }
    double healthShare() const { return getCurrentHP() / getMaxHealth(); }
    /// "120/170"; the second with the current health rounded down.
    std::string healthText() const;
    std::string wholeHealthText() const;
    /// The health with which it entered the fight; NaN until its team has been set up.
    double getHealthPoints() const { return healthPoints_; }
    void setHealthPointsAndClearDelta(double health);
    int getCombatCurrentHPasInt() const { return numbers::toInt32(std::floor(healthPoints_ + hpDelta_)); }
    /// The health gained or lost in this fight.
    int getHpDelta() const { return hpDelta_; }
    /// Health and maximum after the latest change, which the reset at a turn's start does not touch.
    double lastHp() const;
    double lastMaxHp() const;
    bool isAbleToFight() const { return !isDead && !isCaught; }

    /// Heals (above 0) or damages, and marks the monster dead when no health is left. The change is recorded for
    /// display under the animation's name.
    void applyHealthPointChanges(double value, const std::string& animation, bool isCritical = false);
    /// What this turn recorded under the animation's name, or null.
    const HealthChangeVO* getDamagePoints(const std::string& animation) const { return damagePoints_.find(animation); }
    const HealthChangeVO* getHealingPoints(const std::string& animation) const {
        return healingPoints_.find(animation);
    }

    /// Critical hits count without their multiplier.
    double thisRoundReceivedDamage() const { return roundsAgo(0).damage; }
    double lastRoundReceivedDamage() const { return roundsAgo(1).damage; }
    double thisRoundReceivedHealth() const { return roundsAgo(0).healing; }
    double lastRoundReceivedHealth() const { return roundsAgo(1).healing; }
    /// All the healing of this fight.
    double receivedHealth() const;
    /// The damage that it has dealt in this round.
    int getDamageDealt() const { return numbers::toInt32(damageDealt_); }
    int addDamageDealt(int damage);

    // Modifiers, flags and counters.

    double getModifierValue(ModifiersE slot) const { return modifiers_[slot.value()].value_or(slot.defaultMod()); }
    void updateModifierValue(ModifiersE slot, double value);
    /// Effects and rounds are ordered by the whole part of the luck.
    double wholeLuck() const { return std::floor(getModifierValue(ModifiersE::LUCK)); }
    /// The rounded sum of the four attributes' modifiers.
    double power() const;

    /// Returns whether the flag is new.
    bool addFlag(const std::string& name) { return flags_.insert(name).second; }
    bool hasFlag(const std::string& name) const { return flags_.contains(name); }
    void removeFlag(const std::string& name) { flags_.erase(name); }

    /// Returns the new count.
    int increaseUsageCount(const std::string& name, CounterTypeE type);
    /// Without a type, `name` is the whole key: the type's number followed by the name.
    int getUsageCount(const std::string& name, std::optional<CounterTypeE> type = std::nullopt) const;
    void removeUsageCount(const std::string& name, CounterTypeE type);

    /// The debuffs applied in this turn, and the count that the latest one brought.
    unsigned getDebuffCount() const { return debuffCount_; }
    unsigned getLastDebuffCount() const { return lastDebuffCount_; }
    unsigned incDebuffCount() { return lastDebuffCount_ = ++debuffCount_; }

    // States, each a list of the keys of the effects that cause it.

    const EffectIds& isBurningArray() const { return burning_; }
    const EffectIds& isConfusedArray() const { return confused_; }
    const EffectIds& isFrozenArray() const { return frozen_; }
    const EffectIds& isDisabledArray() const { return disabled_; }
    const EffectIds& isRevivedArray() const { return revived_; }
    bool isConfused() const { return !confused_.empty(); }
    bool isFrozen() const { return !frozen_.empty(); }
    bool isDisabled() const { return !disabled_.empty(); }
    bool hasBlockingEffects() const { return isFrozen() || isDisabled(); }
    bool canMakeAction() const { return !hasBlockingEffects(); }
    /// The effects that an item could cure or enhance. Always none.
    Effects negative() const { return {}; }
    Effects positive() const { return {}; }

    void addBurning(const std::string& key) { addOnce(burning_, key); }
    void addConfused(const std::string& key) { addOnce(confused_, key); }
    void addFrozen(const std::string& key) { addOnce(frozen_, key); }
    void addDisabled(const std::string& key) { addOnce(disabled_, key); }
    void addRevived(const std::string& key) { addOnce(revived_, key); }
    void removeBurning(const std::string& key) { std::erase(burning_, key); }
    void removeConfused(const std::string& key) { std::erase(confused_, key); }
    void removeFrozen(const std::string& key) { std::erase(frozen_, key); }
    void removeDisabled(const std::string& key) { std::erase(disabled_, key); }
    void removeRevived(const std::string& key) { std::erase(revived_, key); }
    /// Ends every state that the effect causes, but does not forget a revival.
    void removeEffect(const CombatEffect& effect);

    // Effects and actions.

    /// Its passive effects.
    const Effects& getSkillEffects() const { return skillEffects_; }
    void setSkillEffects(Effects effects) { skillEffects_ = std::move(effects); }
    const std::vector<Ref<EffectActionValidator>>& getEffectActionValidators() const { return validators_; }
    void addEffectValidator(EffectActionValidator& validator);
    /// Tells every action which round it is.
    void updateActionCounter(int round);
    /// The action of `usedSkill`, its element and its damage: null, none and 0 before the monster has acted.
    ActionVO* usedAction() const;
    std::optional<ElementE> usedElement() const;
    int usedDamage() const;

    // Resets. `isActive` only decides whether the default modifiers are logged.

    /// For the start of a fight.
    void clean(bool isActive);
    void resetTurnAttributes(bool isActive);
    void resetRoundAttributes(bool isActive);
    /// For a monster that replaces a knocked-out one.
    void resetStates();

    Ref<MonsterVO> monster;
    /// `PLAYER_SLOT` or `OPPONENT_SLOT`, once its team has been set up.
    std::string presentation;
    /// Whether it is its team's active monster.
    bool onScreen = false;
    /// The player owns a monster of this kind.
    bool alreadyOwned = false;
    std::vector<Ref<ActionVO>> actions;
    /// What it did in its latest turn.
    Ref<TurnActionVO> usedSkill;
    bool isDead = false;
    bool isCaught = false;
    /// The text for the latest failed attempt to catch it.
    std::optional<CombatInfoTypeE> convertMissedBy;
    /// What the health bar shows at the moment.
    double lastAnimationHp = numbers::NOT_SET;
    double lastAnimationMaxHp = numbers::NOT_SET;

private:
    struct Received {
        double damage = 0;
        double healing = 0;
    };
    using HealthChanges = OrderedMap<std::string, HealthChangeVO>;

    static void addOnce(EffectIds& keys, const std::string& key);
    Received roundsAgo(std::size_t rounds) const;
    Received& thisRound();
    void heal(double value, const std::string& animation);
    void hurt(double value, const std::string& animation, bool isCritical);
    void record(HealthChanges& changes, const std::string& animation, double amount);
    void rememberHealth();
    void restoreDefaults(bool isActive);

    std::array<std::optional<double>, ModifiersE::COUNT> modifiers_;
    std::set<std::string> flags_;
    std::map<std::string, int> usageCounts_;
    std::vector<Ref<EffectActionValidator>> validators_;
    Effects skillEffects_;
    EffectIds burning_;
    EffectIds confused_;
    EffectIds frozen_;
    EffectIds disabled_;
    EffectIds revived_;
    unsigned debuffCount_ = 0;
    unsigned lastDebuffCount_ = 0;

    double initialMaxHealth_ = numbers::NOT_SET;
    double healthPoints_ = numbers::NOT_SET;
    int hpDelta_ = 0;
    mutable double lastHp_ = numbers::NOT_SET;
    mutable double lastMaxHp_ = numbers::NOT_SET;
    double damageDealt_ = 0;
    /// The current round comes last.
    std::vector<Received> receivedByRound_;
    HealthChanges damagePoints_;
    HealthChanges healingPoints_;
};

}  // namespace kernel
