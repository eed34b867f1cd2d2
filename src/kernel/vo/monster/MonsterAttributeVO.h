#pragma once

#include <string>

#include "platform/core/core.h"

namespace kernel {

/// One of a monster's four attributes: a base that grows with the level, and the server's value beside it.
/// Every number is NaN until it is set.
class MonsterAttributeVO final : public virtual Object {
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

    const std::string kind;
    double monsterBase = numbers::NOT_SET;
    double monsterAddPerLevel = numbers::NOT_SET;
    double monsterLevel = numbers::NOT_SET;
    /// The server's value.
    double calculated = numbers::NOT_SET;
    /// `calculated / base()` when the server's value arrived, which lets `ui()` follow a change of level.
    double factor = numbers::NOT_SET;
    /// The value in the running fight.
    double combat = numbers::NOT_SET;
};

}  // namespace kernel
