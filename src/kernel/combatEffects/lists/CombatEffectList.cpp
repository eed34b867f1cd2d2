/*
 * Sums up a group of effects as one icon: the progress is taken from the member furthest along,
 * and the position from the oldest.
 */
#include "kernel/combatEffects/lists/CombatEffectList.h"

#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/resources/ResourceManager.h"

namespace kernel {

std::string CombatEffectList::buildKey(const std::string& id, EffectTypeE type) {
    // An id of "burn" with a type value of 3 gives "burn|3", so equal ids of different types stay
    // apart.
    return id + "|" + std::to_string(type.value());
}

std::string CombatEffectList::headline() const {
    return ResourceManager::getInstance().getString("effectsListing",
                                                    fmt::format("{}_{}", EffectTypeE::enumToConfig(type_), id_));
}

double CombatEffectList::progress() const {
    // Starts below any real progress; an empty list returns this value.
    double furthest = -numbers::INFINITE;
    for (const auto& effect : list) furthest = numbers::max(furthest, effect->progress());
    return furthest;
}

std::uint32_t CombatEffectList::getEffectIndex() const {
    if (effectIndex_) return *effectIndex_;
    std::uint32_t oldest = std::numeric_limits<std::uint32_t>::max();
    for (const auto& effect : list) oldest = std::min(oldest, effect->getEffectIndex());
    // Only a list with members fixes its index. Members 7 and 4 give 4, which stays even after
    // that member has left.
    if (!list.empty()) effectIndex_ = oldest;
    return oldest;
}

}  // namespace kernel
