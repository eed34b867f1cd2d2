#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/enums/EnumBase.h"

// The enumerations that describe the course of a fight.

namespace kernel {

/// The kinds of entry in the combat log that the server replays. The values are the server's numbers.
struct CombatActionTypeE : EnumBase<CombatActionTypeE> {
    enum Member {
        START_STAGE,
        START_PVP,
        END_STAGE,
        END_PVP,
        ROUND_START,
        ROUND_END,
        USE_SKILL,
        USE_FUNCTIONAL_ITEM,
        SWAP_MONSTER,
        SKIP,
        SWAP_FORCED,
    };

    constexpr CombatActionTypeE(Member member = START_STAGE) : EnumBase(member) {}
};

/// The floating texts of a fight. The "ui" bundle words each under "combatInfo_" and its value.
struct CombatInfoTypeE : EnumBase<CombatInfoTypeE> {
    enum Member {
        CRITICAL_HIT,
        DODGE,
        ATTACK_EFFECTIVE,
        ATTACK_INEFFECTIVE,
        CONFUSE,
        BURN,
        FROZEN,
        HEAL,
        MINI_GAME_RESULT_1,
        MINI_GAME_RESULT_2,
        MINI_GAME_RESULT_3,
        MINI_GAME_RESULT_4,
        MINI_GAME_RESULT_5,
        CONVERT_MISSED_20,
        CONVERT_MISSED_50,
        CONVERT_MISSED_100,
        DISABLE,
        TIMES_UP,
        GO,
        FLED,
        DAMAGE,
        FIRST_ATTACK_BY_USER,
        FIRST_ATTACK_BY_RANDOM,
        HYPOTHERMIA,
        IMPALE,
        ELECTROCUTE,
        HERMORRHAGE,
        FIRST_ATTACK_BY_OPPONENT,
        CONVERT_SUCCESS,
    };

    constexpr CombatInfoTypeE(Member member = CRITICAL_HIT) : EnumBase(member) {}

    /// The text that a text node of an animation tree names.
    static std::optional<CombatInfoTypeE> getEnumFromAnimationSetup(std::string_view setup);

    std::string color() const;
    /// How often the text blinks.
    int blink() const;
    /// Whether a touch of the screen dismisses the text.
    bool removeOnClick() const;
};

/// The difficulty of a mini-game. Its tables are indexed by the value minus 1.
struct DifficultyE : EnumBase<DifficultyE> {
    enum Member { NAIVE = 1, EASY, NORMAL, HARD, EXTREME };

    constexpr DifficultyE(Member member = NORMAL) : EnumBase(member) {}
};

}  // namespace kernel
