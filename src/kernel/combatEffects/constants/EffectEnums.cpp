/*
 * Translates between the words of effect descriptions and the enumerations, and holds the name and
 * default of the modifier slots. The lookups rest on constant tables whose row number is the
 * enumeration value: `find` searches a table for a text, and the way back indexes the same table.
 * The rows must therefore keep the order of the `Member` lists in the header, since moving a row
 * or a member alone would silently change what a text means.
 */
#include "kernel/combatEffects/constants/EffectEnums.h"

#include "platform/core/lists.h"

namespace kernel {
namespace {

// Each table is indexed by the value.

constexpr std::string_view CONDITION_SUB_TYPES[] = {"neutral",  "fire",   "earth",    "air",     "water",   "same",
                                                    "contrary", "params", "disabled", "freezed", "confused"};
constexpr std::string_view CONTINUOUS_TYPES[] = {"use",      "continuous_use", "round", "every_X_rounds",
                                                 "infinite", "combat"};
// "functional" stands at 3, between "cont_2" and "cont_3". The value is also the first key of the
// queue's order, so a moved entry would change which effects act first.
constexpr std::string_view PHASES[] = {"cont_0", "cont_1", "cont_2", "functional", "cont_3",
                                       "pre",    "per",    "post",   "cont_4"};
constexpr std::string_view EFFECT_TYPES[] = {"direct", "buff", "debuff", "buff_persistent"};
// The other side fills the second half because `isOtherSide` compares with `TARGET_OTHER_SINGLE`.
constexpr std::string_view TARGET_TYPES[] = {"TARGET_SELF_SINGLE",  "TARGET_SELF_REST",  "TARGET_SELF_ALL",
                                             "TARGET_OTHER_SINGLE", "TARGET_OTHER_REST", "TARGET_OTHER_ALL"};

struct ModifierSlot {
    const char* name;
    int defaultValue;
};

// A new slot needs its row here. A list that is too short still compiles and leaves a null name at
// the end, from which `valueToConfig` cannot build a string.
constexpr ModifierSlot MODIFIERS[ModifiersE::COUNT] = {
    {"DEBUFF_COUNT", 0},
    {"LUCK", -1},
    {"DAMAGE", -1},
    {"CRIT_CHANCE", 0},
    {"CRIT_DAMAGE", 2},
    {"DODGE_CHANCE", 0},
    {"REGENERATION_RATE", -1},
    {"SKILL_BASED_GAME_RESULT", 1},
    {"HEALTH", -1},
    {"CONTINOUS_DAMAGE", 1},
    {"HEALING", 1},
    {"REGENERATION_RATE_DAMAGE", 0},
    {"CONTINUOUS_USE", 1},
    {"SKILL_BASE_DAMAGE", 1},
    {"ADDITIONAL_DODGE_CHANCE", 0},
    {"ADDITIONAL_CRIT_CHANCE", 0},
    {"ADDITIONAL_REGENERATION_BASED_CRIT_CHANCE", 0},
    {"SKILL_BASE_DAMAGE_MODIFIER_ATTRIBUTE", 1},
    {"ADDITIONAL_DAMAGE_SCALING", 1},
};

template <class Enumeration>
std::optional<Enumeration> find(std::span<const std::string_view> texts, std::string_view config) {
    // The index is the value: "round" is found at 2 in `CONTINUOUS_TYPES`, which is `ROUND`. A
    // negative index means that the text is unknown.
    const int value = lists::indexOf(texts, config);
    if (value < 0) return std::nullopt;
    return static_cast<typename Enumeration::Member>(value);
}

}  // namespace

std::optional<ConditionSubTypeE> ConditionSubTypeE::configToEnum(std::string_view config) {
    return find<ConditionSubTypeE>(CONDITION_SUB_TYPES, config);
}

std::string ConditionSubTypeE::enumToConfig(ConditionSubTypeE subType) {
    return std::string(CONDITION_SUB_TYPES[subType.value()]);
}

std::optional<ContinuousTypeE> ContinuousTypeE::configToEnum(std::string_view config) {
    return find<ContinuousTypeE>(CONTINUOUS_TYPES, config);
}

std::string ContinuousTypeE::enumToConfig(ContinuousTypeE type) {
    return std::string(CONTINUOUS_TYPES[type.value()]);
}

std::optional<EffectPhaseTypeE> EffectPhaseTypeE::configToEnum(std::string_view config) {
    return find<EffectPhaseTypeE>(PHASES, config);
}

std::optional<EffectTypeE> EffectTypeE::configToEnum(std::string_view config) {
    return find<EffectTypeE>(EFFECT_TYPES, config);
}

std::string EffectTypeE::enumToConfig(EffectTypeE type) {
    return std::string(EFFECT_TYPES[type.value()]);
}

// Takes a plain number, so unlike the `enumToConfig` methods it checks the range before indexing.
std::string ModifiersE::valueToConfig(int value) {
    return value >= 0 && value < COUNT ? MODIFIERS[value].name : "";
}

int ModifiersE::defaultMod() const {
    return MODIFIERS[value()].defaultValue;
}

std::optional<TargetTypeE> TargetTypeE::configToEnum(std::string_view config) {
    return find<TargetTypeE>(TARGET_TYPES, config);
}

std::string TargetTypeE::enumToConfig(TargetTypeE type) {
    return std::string(TARGET_TYPES[type.value()]);
}

}  // namespace kernel
