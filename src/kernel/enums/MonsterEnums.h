#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/enums/EnumBase.h"

// The enumerations that describe monsters and their equipment. Configuration texts are matched exactly, and an unknown
// one gives the first member.

namespace kernel {

/// The element. Texts and textures are named after the value ("element_2"), so each member keeps its number. A member
/// without its row and its case in `enums.cpp` does not compile; the suite holds every member to its texts.
struct ElementE : EnumBase<ElementE> {
    enum Member { NEUTRAL = 0, FIRE = 1, EARTH = 2, WATER = 3, AIR = 4 };

    constexpr ElementE(Member member = NEUTRAL) : EnumBase(member) {}

    /// Every member, in the order of their values.
    static std::vector<ElementE> members();

    static ElementE configToEnum(std::string_view config);
    static std::string enumToConfig(ElementE element);

    std::string getTexturePath() const;
};

/// The rarity of monsters, equipment, chests and locations. The values are neither the server's numbers nor in order
/// of worth: see `dtoToEnum` and `sorting`. Texts are named after the value ("rarity_5", "chestRarity_5"), so each
/// member keeps its number. A member without its row and its case in `enums.cpp` does not compile; the suite holds
/// every member to its texts.
struct RarityE : EnumBase<RarityE> {
    enum Member { COMMON = 0, UNCOMMON = 1, RARE = 2, LEGENDARY = 3, SPECIAL = 4, EPIC = 5 };

    constexpr RarityE(Member member = COMMON) : EnumBase(member) {}

    /// Every member, in the order of their values.
    static std::vector<RarityE> members();

    static RarityE configToEnum(std::string_view config);
    static std::string enumToConfig(RarityE rarity);
    static RarityE dtoToEnum(int dto);

    /// The factor on the price of a level.
    double modifier() const;
    /// The colour code in texture names.
    std::string color() const;
    /// The letter in icon names.
    std::string letter() const;
    int sorting() const;
    std::string getTexturePath() const;
};

struct MonsterTypeE : EnumBase<MonsterTypeE> {
    enum Member { UNTYPED, DRAGON, ELEMENTAL, TEMPORARY, HIDDEN, BOSS };

    constexpr MonsterTypeE(Member member = UNTYPED) : EnumBase(member) {}

    static MonsterTypeE configToEnum(std::string_view config);
    /// Empty for `UNTYPED`.
    static std::string enumToConfig(MonsterTypeE type);
};

struct MonsterSkillKindE : EnumBase<MonsterSkillKindE> {
    enum Member { GENERAL, TYPE, UNIQUE, FUNCTIONAL_ITEM };

    constexpr MonsterSkillKindE(Member member = GENERAL) : EnumBase(member) {}

    static MonsterSkillKindE configToEnum(std::string_view config);
};

/// Whose a monster is: the player's, nobody's (collection entries, shop offers, wild opponents) or another player's.
struct OwnershipE : EnumBase<OwnershipE> {
    enum Member { USER, FREE, OTHER };

    constexpr OwnershipE(Member member = USER) : EnumBase(member) {}
};

/// How much of a monster or product has been loaded, or is asked for. Compared by size.
struct ComplexityE : EnumBase<ComplexityE> {
    enum Member { LOW, MEDIUM, HIGH };

    constexpr ComplexityE(Member member = LOW) : EnumBase(member) {}
};

}  // namespace kernel
