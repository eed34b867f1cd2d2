/*
 * Ties the four attributes of a monster to their accessors in the record, their element names,
 * their modifiers in the server's message and their rewards. Code can loop over the table and go
 * through the member pointers instead of repeating itself per attribute.
 */
#pragma once

#include "domain/fwd.h"
#include "domain/proto/backpack.pb.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace net {

/// One of a monster's four attributes as the record, the configuration, the server and the reward animator know it.
struct MonsterAttribute {
    const char* name;
    // Needs a record to be called on, as in (monster.*row.get)().
    kernel::MonsterAttributeVO* (kernel::MonsterVO::*get)() const;
    void (kernel::MonsterVO::*set)(kernel::MonsterAttributeVO*);
    const char* element;
    // Ask this before reading the modifier: protobuf returns a default for an unset field, which
    // looks like a real value.
    bool (domain::Monster::*hasModifier)() const;
    double (domain::Monster::*modifier)() const;
    kernel::AnimatedRewardE reward;
};

// The rows are filled by position, so a new field in the struct must take the same place in each
// of them.
inline constexpr MonsterAttribute MONSTER_ATTRIBUTES[] = {
    {kernel::MonsterAttributeVO::HEALTH, &kernel::MonsterVO::healthAttribute, &kernel::MonsterVO::setHealthAttribute,
     "health", &domain::Monster::has_health_modifier, &domain::Monster::health_modifier,
     kernel::AnimatedRewardE::MONSTER_HEALTH},
    {kernel::MonsterAttributeVO::REGENERATION, &kernel::MonsterVO::regenerationRateAttribute,
     &kernel::MonsterVO::setRegenerationRateAttribute, "regenerationrate",
     &domain::Monster::has_regeneration_rate_modifier, &domain::Monster::regeneration_rate_modifier,
     kernel::AnimatedRewardE::MONSTER_REGRATE},
    {kernel::MonsterAttributeVO::DAMAGE, &kernel::MonsterVO::damageAttribute, &kernel::MonsterVO::setDamageAttribute,
     "damage", &domain::Monster::has_damage_modifier, &domain::Monster::damage_modifier,
     kernel::AnimatedRewardE::MONSTER_DAMAGE},
    {kernel::MonsterAttributeVO::LUCK, &kernel::MonsterVO::luckAttribute, &kernel::MonsterVO::setLuckAttribute, "luck",
     &domain::Monster::has_luck_modifier, &domain::Monster::luck_modifier, kernel::AnimatedRewardE::MONSTER_LUCK},
};

}  // namespace net
