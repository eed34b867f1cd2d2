#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/enums/EnumBase.h"

// The enumerations that describe the player's account and progress.

namespace kernel {

/// The values are the server's currency numbers, which also name the currencies' texts and art ("currency_1").
/// `EXTERNAL` is real money.
struct CurrencyE : EnumBase<CurrencyE> {
    enum Member { FREE = 0, PREMIUM = 1, PVP = 2, EXTERNAL = 3 };

    using EnumBase::EnumBase;
    constexpr CurrencyE(Member member = FREE) : EnumBase(member) {}

    /// Ignores letter case; an unknown text is `EXTERNAL`.
    static CurrencyE configToEnum(std::string_view config);
    static std::string enumToConfig(CurrencyE currency);
};

/// The side that a player has chosen, which decides how monsters look. The values are the server's numbers.
struct UserSideE : EnumBase<UserSideE> {
    enum Member { PRIME = 0, EVOLUTION = 1, UNDECIDED = 2 };

    using EnumBase::EnumBase;
    constexpr UserSideE(Member member = UNDECIDED) : EnumBase(member) {}

    static UserSideE getOtherSide(UserSideE side);

    /// The side's letter in asset paths and animation lists.
    std::string pathAbbr() const;
};

/// The kinds of inbox message. The values are the server's numbers.
struct MessageTypeE : EnumBase<MessageTypeE> {
    enum Member { PVP_ATTACK = 0, PVP_DEFENSE = 1, STAGE = 2, NEWS = 3 };

    using EnumBase::EnumBase;
    constexpr MessageTypeE(Member member = PVP_ATTACK) : EnumBase(member) {}
};

/// The kinds of game state that a tutorial or story slide can require before it shows.
struct TutorialStateTypeE : EnumBase<TutorialStateTypeE> {
    enum Member { MONSTER, PERSON, ACHIEVEMENT, STAGE, DUNGEON, BOSS, COMBAT, INVENTORY, CHAMBER };

    constexpr TutorialStateTypeE(Member member = MONSTER) : EnumBase(member) {}

    /// The kinds of the conditions in a list such as "monster:...;chamber:...". Unknown kinds are skipped.
    static std::vector<TutorialStateTypeE> configToEnums(std::string_view config);
    static std::string enumToConfig(TutorialStateTypeE type);
};

/// The kinds of reward that fly to the screen, in the order in which a batch plays them.
struct AnimatedRewardE : EnumBase<AnimatedRewardE> {
    enum Member {
        PREMIUM = 1,
        FREE,
        PVP_CREDITS,
        TRAINING_POINTS,
        MONSTER_LEVEL,
        MONSTER_HEALTH,
        MONSTER_REGRATE,
        MONSTER_DAMAGE,
        MONSTER_LUCK,
        MONSTER_HP,
        MONSTER_HP_MAXHP,
        MONSTER_MAXHP,
        USER_PROGRESS,
        FUNCTIONAL_ITEM,
        MONSTER,
        CHEST,
    };

    constexpr AnimatedRewardE(Member member = PREMIUM) : EnumBase(member) {}

    /// The pauses around the animation, in milliseconds.
    int gapBefore() const;
    int gapAfter() const;
};

}  // namespace kernel
