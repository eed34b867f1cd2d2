#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/enums/EnumBase.h"

// The enumerations that describe the course of a fight.

namespace kernel {

/// The kinds of entry in the combat log that the server replays. The values are the server's numbers, each written
/// beside its member: a new kind takes the server's number for it.
struct CombatActionTypeE : EnumBase<CombatActionTypeE> {
    enum Member {
        START_STAGE = 0,
        START_PVP = 1,
        END_STAGE = 2,
        END_PVP = 3,
        ROUND_START = 4,
        ROUND_END = 5,
        USE_SKILL = 6,
        USE_FUNCTIONAL_ITEM = 7,
        SWAP_MONSTER = 8,
        SKIP = 9,
        SWAP_FORCED = 10,
    };

    constexpr CombatActionTypeE(Member member = START_STAGE) : EnumBase(member) {}
};

/// The floating texts of a fight. The "ui" bundle words each under `textKey()`, "combatInfo_" and its value, so each
/// member keeps the number written beside it. A new one takes the next free number, a row at the end of the table in
/// `enums.cpp`, its case in the switch there that finds a member's row, and a text of that key. The build fails on a
/// member without its case, a case without its row and a row away from its value, so `members()`, which lists the
/// table's rows, lists every member; the suite holds each of them to its text and every text of the key to a member.
struct CombatInfoTypeE : EnumBase<CombatInfoTypeE> {
    enum Member {
        CRITICAL_HIT = 0,
        DODGE = 1,
        ATTACK_EFFECTIVE = 2,
        ATTACK_INEFFECTIVE = 3,
        CONFUSE = 4,
        BURN = 5,
        FROZEN = 6,
        HEAL = 7,
        MINI_GAME_RESULT_1 = 8,
        MINI_GAME_RESULT_2 = 9,
        MINI_GAME_RESULT_3 = 10,
        MINI_GAME_RESULT_4 = 11,
        MINI_GAME_RESULT_5 = 12,
        CONVERT_MISSED_20 = 13,
        CONVERT_MISSED_50 = 14,
        CONVERT_MISSED_100 = 15,
        DISABLE = 16,
        TIMES_UP = 17,
        GO = 18,
        FLED = 19,
        DAMAGE = 20,
        FIRST_ATTACK_BY_USER = 21,
        FIRST_ATTACK_BY_RANDOM = 22,
        HYPOTHERMIA = 23,
        IMPALE = 24,
        ELECTROCUTE = 25,
        HERMORRHAGE = 26,
        FIRST_ATTACK_BY_OPPONENT = 27,
        CONVERT_SUCCESS = 28,
    };

    constexpr CombatInfoTypeE(Member member = CRITICAL_HIT) : EnumBase(member) {}

    /// Every member, in the order of their values.
    static std::vector<CombatInfoTypeE> members();

    /// The text that a text node of an animation tree names.
    static std::optional<CombatInfoTypeE> getEnumFromAnimationSetup(std::string_view setup);

    /// The text's key in the "ui" bundle.
    std::string textKey() const;
    std::string color() const;
    /// How often the text blinks.
    int blink() const;
    /// Whether a touch of the screen dismisses the text.
    bool removeOnClick() const;
};

/// The difficulty of a mini-game. Its tables are indexed by the value minus 1.
struct DifficultyE : EnumBase<DifficultyE> {
    enum Member { NAIVE = 1, EASY = 2, NORMAL = 3, HARD = 4, EXTREME = 5 };

    constexpr DifficultyE(Member member = NORMAL) : EnumBase(member) {}
};

}  // namespace kernel
