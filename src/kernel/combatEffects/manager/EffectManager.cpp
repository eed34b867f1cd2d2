/*
 * Turns the XML description of one action into combat effects, in document order.
 * `getSkillEffects` is the way in: it counts the use, then gives an `EffectBuilder` the monsters,
 * the action and its origin. For each effect element the builder makes a key and asks the session
 * for a live effect under it; failing that, it builds one with the rule objects that the
 * registries make by name. Building recurses into the action's spawn actions. A malformed
 * description raises `std::invalid_argument`, which the entry catches, so the effects gathered
 * before the fault are dropped too.
 */
#include "kernel/combatEffects/manager/EffectManager.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/effectActions/EffectAction.h"
#include "kernel/combatEffects/formulas/Formula.h"
#include "kernel/combatEffects/manager/registries.h"
#include "kernel/combatEffects/trigger/Triggers.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace kernel {
namespace {

using runtime::Xml;

// Puts a freshly constructed engine in place, so neither the session nor the user level outlives a
// reset; both have to be set again.
const core::OnReset forgetSession([] { EffectManager::instance() = {}; });

/// What the description named, unless there is no such thing.
template <class Found>
Found known(Found found, const Xml& element, std::string_view attribute) {
    if (found) return found;
    // For `<formular name="Foo">` the message reads "unknown formular name 'Foo'".
    throw std::invalid_argument(
        fmt::format("unknown {} {} '{}'", element.name(), attribute, element.attribute(attribute)));
}

template <class Enum>
Enum readEnum(const Xml& element, std::string_view attribute) {
    // Dereferencing is sound because `known` has already thrown for an empty optional.
    return *known(Enum::configToEnum(element.attribute(attribute)), element, attribute);
}

Ref<Formula> readFormula(const Xml& element) {
    // A formula is optional, but an element that is there must name a known one, or `known`
    // throws.
    if (!element) return nullptr;
    const auto formula = known(FormulaManager::getFormulaFactory(element.attribute("name")), element, "name");
    formula->addParameters(element);
    return formula;
}

Ref<Condition> readCondition(const Xml& element) {
    const auto condition = ConditionManager::createCondition(element.attribute("type"));
    // Unlike a formula or an action, a condition of unknown type gives null here and no exception.
    if (!condition) return nullptr;
    condition->setConditionSubType(ConditionSubTypeE::configToEnum(element.attribute("subtype")));
    // Under any other subtype the element's parameters are not read and the condition keeps its
    // defaults.
    if (condition->getConditionSubType() == ConditionSubTypeE::PARAMS) condition->addParameters(element);
    return condition;
}

Ref<Trigger> readTrigger(const Xml& element, const std::string& effectKey) {
    // The key goes along because the trigger counts its firings under a name made from it. As with
    // conditions, an unknown type gives null.
    return TriggerManager::createTrigger(element.attribute("type"), effectKey,
                                         numbers::intFromText(element.attribute("count")));
}

Ref<EffectAction> readAction(const Xml& element, int userLevel) {
    if (!element) return nullptr;
    const auto action = known(ActionManager::getEffectAction(element.attribute("name"), userLevel), element, "name");
    action->addParameters(element);
    return action;
}

void readContinuity(const Xml& effect, EffectDefinition& definition) {
    const Xml element = effect.child("continuous");
    definition.maxContinuous = numbers::intFromText(element.attribute("count"));
    definition.continuousType = ContinuousTypeE::configToEnum(element.attribute("type"));
    // Needs `definition.type` and `definition.id` filled in beforehand, which is why
    // `readDefinition` calls this last. A direct effect may go without a continuous type.
    if (definition.type != EffectTypeE::DIRECT && !definition.continuousType) {
        throw std::invalid_argument(fmt::format("the lasting effect '{}' has no continuous type", definition.id));
    }
}

/// Builds the effects of one action's description. Throws `std::invalid_argument` when that is malformed.
class EffectBuilder {
public:
    enum class Origin { ACTIVE, PASSIVE, SPAWNED };

    // Keeps references to the engine, the source and the action, so these must outlive the
    // builder. The opponent may be null, as it is for passive skills.
    EffectBuilder(const EffectManager& engine, CombatMonsterVO& source, CombatMonsterVO* opponent, ActionVO& action,
                  Origin origin)
        : engine_(engine), source_(source), opponent_(opponent), action_(action), origin_(origin) {}

    CombatEffects getEffectList() const {
        CombatEffects effects;
        for (const auto& phase : action_.actionConfig().descendants("phase")) {
            for (const auto& target : phase.descendants("target")) {
                for (const auto& element : target.children("effect")) {
                    // Read once per effect, so an unknown phase or target name throws only when an
                    // effect stands beneath it.
                    const auto effect = findOrBuild(element, readEnum<EffectPhaseTypeE>(phase, "name"),
                                                    readEnum<TargetTypeE>(target, "value"));
                    // Done for reused effects as well as new ones, since the choice is made afresh
                    // on each use.
                    chooseAnimation(*effect);
                    effects.push_back(effect);
                }
            }
        }
        return effects;
    }

private:
    // Null for a target that is neither of the two single monsters, and for the other side when
    // there is no opponent.
    CombatMonsterVO* monsterFor(TargetTypeE targetType) const {
        if (targetType == TargetTypeE::TARGET_SELF_SINGLE) return &source_;
        return targetType == TargetTypeE::TARGET_OTHER_SINGLE ? opponent_ : nullptr;
    }

    std::string_view keyWithoutTarget() const {
        if (origin_ == Origin::SPAWNED) return "spawn";
        return origin_ == Origin::PASSIVE ? "passive" : "";
    }

    Ref<CombatEffect> findOrBuild(const Xml& element, EffectPhaseTypeE phaseType, TargetTypeE targetType) const {
        CombatMonsterVO* target = monsterFor(targetType);
        const std::string key = CombatEffect::buildKey(element.attribute("id"), source_, target, keyWithoutTarget());
        // Without a session nothing can be reused and each effect is built anew. For a live effect
        // the description is not read again, so its rule objects and their state carry on.
        if (CombatEffect* live = engine_.combatProxy() ? engine_.combatProxy()->getEffectByID(key) : nullptr) {
            live->updateEffectIndex();
            return live;
        }

        EffectDefinition definition = readDefinition(element, key);
        // Phase and target come from the enclosing elements, so they are added here, before the
        // definition is moved into the effect.
        definition.phaseType = phaseType;
        definition.targetType = targetType;
        const auto effect = make<CombatEffect>(key, std::move(definition), action_, source_, target);
        effect->announce();
        effect->setSpawnEffects(buildTemplates(element.attribute("spawnImpact"), target));
        return effect;
    }

    EffectDefinition readDefinition(const Xml& element, const std::string& key) const {
        EffectDefinition definition;
        definition.id = element.attribute("id");
        // The type is matched in lower case, whereas the registries compare their names exactly.
        definition.type = *known(EffectTypeE::configToEnum(text::toLower(element.attribute("type"))), element, "type");
        definition.passive = origin_ == Origin::PASSIVE;
        definition.listId = element.attribute("list");
        definition.influencePercent = element.child("influencePercent").text();
        definition.formula = readFormula(element.child("formular"));
        definition.condition = readCondition(element.child("condition"));
        definition.trigger = readTrigger(element.child("trigger"), key);
        definition.action = readAction(element.child("action"), engine_.userLevel());
        readContinuity(element, definition);
        return definition;
    }

    CombatEffects buildTemplates(const std::string& spawnImpact, CombatMonsterVO* target) const {
        const Ref<ActionVO> spawned = action_.spawnActions().get(spawnImpact);
        if (!spawned) return {};
        // The spawned action's effects keep this source and take this effect's target as their
        // opponent. The recursion ends at an effect whose `spawnImpact` names no spawn action.
        return EffectBuilder(engine_, source_, target, *spawned, Origin::SPAWNED).getEffectList();
    }

    void chooseAnimation(CombatEffect& effect) const {
        // Clears what a reused effect may still carry from an earlier use, so that the early
        // return below leaves it without an animation.
        effect.setPassiveAnimation({}, false);
        PassiveAnimations* animations = action_.source->passiveAnimations();
        // An effect on the other side takes its animation by the monster it hits, other effects by
        // the source. With no such monster there is no animation.
        const CombatMonsterVO* chooser =
            effect.getTargetType().isOtherSide() ? monsterFor(effect.getTargetType()) : &source_;
        if (effect.getType() == EffectTypeE::DIRECT || !animations || !animations->isFilled() || !chooser) return;

        const std::string name = animations->getAnimation(*chooser->monster, effect.effectId(),
                                                          TargetTypeE::enumToConfig(effect.getTargetType()));
        effect.setPassiveAnimation(name, animations->toggleAnimationTarget(name));
    }

    const EffectManager& engine_;
    CombatMonsterVO& source_;
    CombatMonsterVO* opponent_;
    ActionVO& action_;
    Origin origin_;
};

}  // namespace

EffectManager& EffectManager::instance() {
    static EffectManager engine;
    return engine;
}

CombatEffects EffectManager::getSkillEffects(CombatMonsterVO& sourceMonster, CombatMonsterVO* targetMonster,
                                             ActionVO* action, bool isPassive) const {
    // Returning here leaves the usage count untouched.
    if (!action || !action->source || !action->actionConfig()) return {};
    // Counted before the description is read, so a malformed one still counts as a use.
    sourceMonster.increaseUsageCount(action->source->id(), CounterTypeE::SKILL);

    const auto origin = isPassive ? EffectBuilder::Origin::PASSIVE : EffectBuilder::Origin::ACTIVE;
    try {
        // Only `std::invalid_argument` and its subclasses are turned into a log entry; other
        // exceptions reach the caller.
        return EffectBuilder(*this, sourceMonster, targetMonster, *action, origin).getEffectList();
    } catch (const std::invalid_argument& error) {
        Logger::instance().log(LogLevelE::WARNING, "EffectManager",
                               fmt::format("malformed effect description of {}: {}", action->uid, error.what()));
        return {};
    }
}

}  // namespace kernel
