/*
 * Makes the rule objects of an effect from the names in its description. Each family of rules has
 * a constant table of names and maker functions, which the shared `create` template searches from
 * the top. The four managers wrap that search and add what their family needs: formulas and
 * actions get their name as id, triggers take the effect's key and count, and the catch action
 * takes the user's level. The tables hold no objects and nothing changes at run time, so a new
 * kind needs a row here and a constructor that fits its table.
 */
#include "kernel/combatEffects/manager/registries.h"

#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/effectActions/CatchEffectAction.h"
#include "kernel/combatEffects/effectActions/EffectActions.h"
#include "kernel/combatEffects/formulas/AttributeFormulas.h"
#include "kernel/combatEffects/formulas/DamageFormulas.h"
#include "kernel/combatEffects/formulas/HealingFormulas.h"
#include "kernel/combatEffects/trigger/Triggers.h"

namespace kernel {
namespace {

// An empty value that carries a type. A constructor's template arguments cannot be written out, so
// a row passes `KIND<X>` as an ordinary argument and lets `Kind` be deduced.
template <class Kind>
constexpr std::type_identity<Kind> KIND;

/// A name, and how to make the kind of `Rule` that it stands for.
template <class Rule, class... Arguments>
struct Entry {
    // The lambda captures nothing and so converts to a plain function pointer. That gives rows of
    // different kinds one type and lets the tables be `constexpr`. `make<Kind>` must accept
    // exactly the table's `Arguments`.
    template <class Kind>
    constexpr Entry(std::string_view configName, std::type_identity<Kind>)
        : name(configName), create([](Arguments... arguments) -> Ref<Rule> { return make<Kind>(arguments...); }) {}

    std::string_view name;
    Ref<Rule> (*create)(Arguments...);
};

// The names are the content's and need not match the class names: one class here lacks the
// `Formula` suffix. Order has no effect while names are unique; of two equal names the upper row
// would win.
constexpr Entry<Formula> FORMULAS[] = {
    {"AdditionalCritChanceAttribute", KIND<AdditionalCritChanceAttributeFormula>},
    {"AdditionalDamageScaling", KIND<AdditionalDamageScalingFormula>},
    {"AdditionalDodgeChanceAttribute", KIND<AdditionalDodgeChanceAttributeFormula>},
    {"AdditionalRegenerationratebasedCritChanceAttribute", KIND<AdditionalRegenerationratebasedCritChanceAttribute>},
    {"ContinuousDamage", KIND<ContinuousDamageFormula>},
    {"ContinuousDamageAttribute", KIND<ContinuousDamageAttributeFormula>},
    {"ContinuousUseAttribute", KIND<ContinuousUseAttributeFormula>},
    {"CritChanceAttribute", KIND<CritChanceAttributeFormula>},
    {"CritDamageAttribute", KIND<CritDamageAttributeFormula>},
    {"CritScalingAttribute", KIND<CritScalingAttributeFormula>},
    {"DamageAttributeChange", KIND<DamageAttributeChangeFormula>},
    {"DamagePoints", KIND<DamagePointsFormula>},
    {"DamageScalingAttribute", KIND<DamageScalingAttributeFormula>},
    {"DodgeChanceAttribute", KIND<DodgeChanceAttributeFormula>},
    {"EvilAttributesChange", KIND<EvilAttributesChangeFormula>},
    {"HealingAttribute", KIND<HealingAttributeFormula>},
    {"HealingHealthbased", KIND<HealingHealthbasedFormula>},
    {"HealingMaxhpBased", KIND<HealingMaxhpBasedFormula>},
    {"HealingMedipackbased", KIND<HealingMedipackbasedFormula>},
    {"HealingRegenerationratebased", KIND<HealingRegenerationratebasedFormula>},
    {"HealthAttributeChange", KIND<HealthAttributeChangeFormula>},
    {"LuckAttributeChange", KIND<LuckAttributeChangeFormula>},
    {"MaxHPScalingAttribute", KIND<MaxHPScalingAttributeFormula>},
    {"ModifiedSkillBaseDamage", KIND<ModifiedSkillBaseDamageFormula>},
    {"MonsterElementAttribute", KIND<MonsterElementAttributeFormula>},
    {"MonsterElementSkillAttribute", KIND<MonsterElementSkillAttributeFormula>},
    {"RegenerationrateAttributeChange", KIND<RegenerationrateAttributeChangeFormula>},
    {"RegenerationrateDamageAttribute", KIND<RegenerationrateDamageAttributeFormula>},
    {"SelfDamagePoints", KIND<SelfDamagePointsFormula>},
    {"SkillBaseDamageModifierAttribute", KIND<SkillBaseDamageModifierAttributeFormula>},
};

// A misspelled name in a row has to stay as the content has it, since the comparison is exact.
constexpr Entry<Condition> CONDITIONS[] = {
    {"ActiveInCombat", KIND<ActiveInCombatCondition>},
    {"Chance", KIND<ChanceCondition>},
    {"Date", KIND<DateCondition>},
    {"HealthInRange", KIND<HealthInRangeCondition>},
    {"LevelInRange", KIND<LevelInRangeCondition>},
    {"OpponentHasElement", KIND<OpponentHasElementCondition>},
    {"OpponentSkillHasElememt", KIND<OpponentSkillHasElementCondition>},  // The content spells it so.
    {"OwnHasElement", KIND<OwnHasElementCondition>},
    {"OwnSkillHasElement", KIND<OwnSkillHasElementCondition>},
    {"TargetStatus", KIND<TargetStatusCondition>},
    {"ValueInRange", KIND<ValueInRangeCondition>},
};

// The two extra types make each row's maker take the effect's key and the count, so a kind listed
// here needs a constructor for both. `UseKindSkillTrigger` has no row: it is a base with a
// protected constructor.
constexpr Entry<Trigger, const std::string&, int> TRIGGERS[] = {
    {"Chance", KIND<ChanceTrigger>},
    {"DealsDamagePoints", KIND<DealsDamagePointsTrigger>},
    {"Koed", KIND<KoedTrigger>},
    {"ReceivesDamagePoints", KIND<ReceivesDamagePointsTrigger>},
    {"UseGeneralSkill", KIND<UseGeneralSkillTrigger>},
    {"UseTypeSkill", KIND<UseTypeSkillTrigger>},
    {"UseUniqueSkill", KIND<UseUniqueSkillTrigger>},
};

// These makers take no arguments; what an action needs from outside is set after it is made, as
// `getEffectAction` does for the catch.
constexpr Entry<EffectAction> ACTIONS[] = {
    {"BlockPassiveSkillsOther", KIND<BlockPassiveSkillsOtherEffectAction>},
    {"BlockPassiveSkillsSelf", KIND<BlockPassiveSkillsSelfEffectAction>},
    {"Burn", KIND<BurnEffectAction>},
    {"CancelAllBuffs", KIND<CancelAllBuffsEffectAction>},
    {"CancelAllDebuffs", KIND<CancelAllDebuffsEffectAction>},
    {"Catch", KIND<CatchEffectAction>},
    {"Confuse", KIND<ConfuseEffectAction>},
    {"Disable", KIND<DisableEffectAction>},
    {"Electrocute", KIND<ElectrocuteEffectAction>},
    {"Freeze", KIND<FreezeEffectAction>},
    {"Hermorrhage", KIND<HermorrhageEffectAction>},
    {"Hypothermia", KIND<HypothermiaEffectAction>},
    {"Impale", KIND<ImpaleEffectAction>},
    {"KnockOut", KIND<KnockOutEffectAction>},
};

// For example, "Koed" with a key and the count 2 passes over two rows of `TRIGGERS` and returns
// `make<KoedTrigger>(key, 2)`. "koed" matches no row and gives null.
template <class Rule, class Registry, class... Arguments>
Ref<Rule> create(const Registry& registry, const std::string& name, const Arguments&... arguments) {
    for (const auto& entry : registry) {
        if (entry.name == name) return entry.create(arguments...);
    }
    return nullptr;
}

}  // namespace

Ref<Formula> FormulaManager::getFormulaFactory(const std::string& name) {
    const auto formula = create<Formula>(FORMULAS, name);
    // The maker knows nothing of the name, so the id is stored afterwards, and only if a formula
    // was found.
    if (formula) formula->id = name;
    return formula;
}

Ref<Condition> ConditionManager::createCondition(const std::string& name) {
    // No name is stored on a condition, unlike on formulas and actions.
    return create<Condition>(CONDITIONS, name);
}

Ref<Trigger> TriggerManager::createTrigger(const std::string& name, const std::string& effectKey, int count) {
    // The new trigger appends its class name to the key, which keeps the counts of different
    // trigger kinds apart.
    return create<Trigger>(TRIGGERS, name, effectKey, count);
}

Ref<EffectAction> ActionManager::getEffectAction(const std::string& name, int userLevel) {
    const auto action = create<EffectAction>(ACTIONS, name);
    if (action) action->id = name;
    // The cast gives null both for other kinds of action and for a null action, so an unknown name
    // passes through to the return.
    if (auto* attempt = dynamic_cast<CatchEffectAction*>(action.get())) attempt->userLevel = userLevel;
    return action;
}

}  // namespace kernel
