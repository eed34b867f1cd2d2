#pragma once

#include "kernel/vo/monster/MonsterVO.h"

namespace support {

/// A monster of the sample content, validated, with health 50 of 100 and a power that follows its level.
inline Ref<kernel::MonsterVO> sampleMonster(const std::string& sku = "Cindercub",
                                            kernel::OwnershipE owner = kernel::OwnershipE::USER,
                                            kernel::ElementE element = kernel::ElementE::FIRE,
                                            kernel::RarityE rarity = kernel::RarityE::RARE) {
    auto monster = make<kernel::MonsterVO>(owner == kernel::OwnershipE::FREE ? sku : sku + "-1", sku, owner);
    monster->setSide(kernel::UserSideE::PRIME);
    monster->setRarity(rarity);
    monster->setEL(element);
    monster->setLevel(4);
    monster->setTrainingProgress(0.5);
    monster->powerFallback = {"20", "5"};
    monster->defaultMAXHP = 100;
    monster->setHP(50);
    monster->validateNowIfNeeded();
    return monster;
}

}  // namespace support
