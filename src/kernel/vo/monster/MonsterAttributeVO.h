#pragma once

#include <string>

#include "platform/core/core.h"

namespace kernel {

/// The numbers of an attribute outside a fight, which a copy of the attribute takes whole. Each is NaN until it is set.
struct MonsterAttributeValues {
    double monsterBase = numbers::NOT_SET;
    double monsterAddPerLevel = numbers::NOT_SET;
    double monsterLevel = numbers::NOT_SET;
    /// The server's value.
    double calculated = numbers::NOT_SET;
    /// `calculated / base()` when the server's value arrived, which lets `ui()` follow a change of level.
    double factor = numbers::NOT_SET;
};

/// One of a monster's four attributes: a base that grows with the level, and the server's value beside it.
/// Every number is NaN until it is set.
class MonsterAttributeVO final : public virtual Object, public MonsterAttributeValues {
public:
    static constexpr auto HEALTH = "health";
    static constexpr auto REGENERATION = "regeneration";
    static constexpr auto DAMAGE = "damage";
    static constexpr auto LUCK = "luck";

    explicit MonsterAttributeVO(std::string attributeKind) : kind(std::move(attributeKind)) {}

    /// What fights start from.
    double base() const { return monsterBase + monsterLevel * monsterAddPerLevel; }
    /// The value that screens show and that counts towards the monster's power.
    double ui() const;
    /// The whole number that an attribute's tile shows and counts from.
    std::uint32_t shownAmount() const;
    std::string textureName() const;
    /// A new attribute of the same kind and values, outside any fight.
    Ref<MonsterAttributeVO> copy() const;

    const std::string kind;
    /// The value in the running fight, which a copy does not take.
    double combat = numbers::NOT_SET;
};

}  // namespace kernel
