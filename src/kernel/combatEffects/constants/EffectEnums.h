#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/enums/EnumBase.h"

// The words in which effect descriptions are written. `configToEnum` matches a text exactly, and gives nothing for
// an unknown one.

namespace kernel {

/// Refines a condition. It numbers air and water the other way round from `ElementE`.
struct ConditionSubTypeE : EnumBase<ConditionSubTypeE> {
    enum Member { NEUTRAL, FIRE, EARTH, AIR, WATER, SAME, CONTRARY, PARAMS, DISABLED, FREEZED, CONFUSED };

    constexpr ConditionSubTypeE(Member member) : EnumBase(member) {}

    static std::optional<ConditionSubTypeE> configToEnum(std::string_view config);
    static std::string enumToConfig(ConditionSubTypeE subType);
};

/// When a lasting effect applies, and when it ends.
struct ContinuousTypeE : EnumBase<ContinuousTypeE> {
    enum Member {
        USE,             ///< Whenever its condition holds.
        CONTINUOUS_USE,  ///< From the second use of its skill in a row, until another skill is used.
        ROUND,           ///< For a number of its target's turns.
        EVERY_X_ROUNDS,  ///< In every n-th turn of its target.
        INFINITE,        ///< Like `USE`; a passive one also applies its formula when its monster enters.
        COMBAT,          ///< Like `USE`; a passive one also runs its block when its monster enters.
    };

    constexpr ContinuousTypeE(Member member) : EnumBase(member) {}

    static std::optional<ContinuousTypeE> configToEnum(std::string_view config);
    static std::string enumToConfig(ContinuousTypeE type);
};

/// The two kinds of usage counter on a combat monster.
struct CounterTypeE : EnumBase<CounterTypeE> {
    enum Member { SKILL, TRIGGER };

    constexpr CounterTypeE(Member member) : EnumBase(member) {}
};

/// The first key of the effect queue's order. What is already queued up to `POST` acts before a turn's own effects.
struct EffectPhaseTypeE : EnumBase<EffectPhaseTypeE> {
    enum Member { CONT_0, CONT_1, CONT_2, FUNCTIONAL, CONT_3, PRE, PER, POST, CONT_4 };

    constexpr EffectPhaseTypeE(Member member) : EnumBase(member) {}

    static std::optional<EffectPhaseTypeE> configToEnum(std::string_view config);
};

/// A direct effect lasts one turn. A persistent buff is one that cannot be cancelled.
struct EffectTypeE : EnumBase<EffectTypeE> {
    enum Member { DIRECT, BUFF, DEBUFF, BUFF_PERSISTENT };

    constexpr EffectTypeE(Member member) : EnumBase(member) {}

    static std::optional<EffectTypeE> configToEnum(std::string_view config);
    static std::string enumToConfig(EffectTypeE type);

    constexpr bool isBuff() const { return value() == BUFF || value() == BUFF_PERSISTENT; }
};

/// The slots of a combat monster's modifier table.
struct ModifiersE : EnumBase<ModifiersE> {
    enum Member {
        DEBUFF_COUNT,
        LUCK,
        DAMAGE,
        CRIT_CHANCE,
        CRIT_DAMAGE,
        DODGE_CHANCE,
        REGENERATION_RATE,
        SKILL_BASED_GAME_RESULT,
        HEALTH,
        CONTINOUS_DAMAGE,
        HEALING,
        REGENERATION_RATE_DAMAGE,
        CONTINUOUS_USE,
        SKILL_BASE_DAMAGE,
        ADDITIONAL_DODGE_CHANCE,
        ADDITIONAL_CRIT_CHANCE,
        ADDITIONAL_REGENERATION_BASED_CRIT_CHANCE,
        SKILL_BASE_DAMAGE_MODIFIER_ATTRIBUTE,
        ADDITIONAL_DAMAGE_SCALING,
    };
    static constexpr int COUNT = ADDITIONAL_DAMAGE_SCALING + 1;

    constexpr ModifiersE(Member member) : EnumBase(member) {}

    /// Empty for a number that is no slot.
    static std::string valueToConfig(int value);
    static std::string enumToConfig(ModifiersE slot) { return valueToConfig(slot.value()); }

    /// What the slot reads while nothing has been written to it in this turn.
    int defaultMod() const;
};

/// On whom an effect acts. Only the two single kinds give it a target monster.
struct TargetTypeE : EnumBase<TargetTypeE> {
    enum Member {
        TARGET_SELF_SINGLE,
        TARGET_SELF_REST,
        TARGET_SELF_ALL,
        TARGET_OTHER_SINGLE,
        TARGET_OTHER_REST,
        TARGET_OTHER_ALL,
    };

    constexpr TargetTypeE(Member member) : EnumBase(member) {}

    static std::optional<TargetTypeE> configToEnum(std::string_view config);
    static std::string enumToConfig(TargetTypeE type);

    constexpr bool isOtherSide() const { return value() >= TARGET_OTHER_SINGLE; }
};

}  // namespace kernel
