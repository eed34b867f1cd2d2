#pragma once

#include <vector>

#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/fwd.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/Xml.h"

namespace mvc {
class Actor;
}

namespace net {

class MonsterRecords;

/// Brings monster records from MEDIUM to HIGH: the equipment that the access lists allow each monster, filled in from
/// the files of its skills, masteries, items and talents, and the "new" marks of the player's equipment. It also
/// chooses the equipment of wild monsters, and holds the talent that every wild monster carries into a fight.
///
/// Each step takes the cache keys of the monsters, deals with one monster after another and then calls back.
class EquipmentConfigurator final : public virtual Object {
public:
    using Keys = std::vector<std::string>;
    using Step = void (EquipmentConfigurator::*)(kernel::MonsterVO&, const Callback<>&);

    static constexpr auto EVIL_TALENT = "Evil_Talent";

    /// Looks the monsters up in `records`, and the files, the inventory and the player through `actor`.
    EquipmentConfigurator(mvc::Actor& actor, MonsterRecords& records);

    /// Runs the steps one after another over the same monsters.
    void run(std::vector<Step> steps, const Keys& keys, const Callback<>& onComplete);

    /// What the server says the player's or another player's monster owns and carries.
    void loadMonsterEquipmentInventories(kernel::MonsterVO& monster, const Callback<>& onComplete);
    /// Enters the skills, items and talents that the access lists name.
    void applyMonsterEquipmentInformation(kernel::MonsterVO& monster, const Callback<>& onComplete);
    void applyConfigItems(kernel::MonsterVO& monster, const Callback<>& onComplete);
    void applyConfigSkills(kernel::MonsterVO& monster, const Callback<>& onComplete);
    /// Also marks the monster as configured at HIGH.
    void applyConfigTalents(kernel::MonsterVO& monster, const Callback<>& onComplete);

    /// Null until `loadEvil` has completed.
    kernel::MonsterTalentVO* evil() const { return evil_; }
    /// Completes at once when it is loaded already.
    void loadEvil(const Callback<>& onComplete);

    /// Equips the `slots` unlocked entries of highest unlock level (then of highest index), and unequips the rest.
    template <class Map>
    static void autoEquip(const kernel::MonsterVO& monster, Map& equipment, int slots);

private:
    mvc::Actor& actor() const { return *actor_; }

    void runInTurn(Keys keys, Step step, const Callback<>& onComplete);

    void fillItem(kernel::MonsterItemVO& item, const runtime::Xml& config) const;
    void fillSkill(kernel::MonsterVO& monster, kernel::MonsterSkillVO& skill, const runtime::Xml& config,
                   const std::vector<std::string>& seen) const;
    void fillMastery(kernel::MonsterMasteryVO& mastery, const runtime::Xml& config) const;
    void fillTalent(kernel::MonsterTalentVO& talent, const runtime::Xml& config) const;
    /// Marks equipment that the player has not seen yet, or has the equipped one noted as seen.
    void markNew(const kernel::MonsterVO& monster, kernel::MonsterEquipmentVO& equipment,
                 const std::vector<std::string>& seen) const;
    std::vector<std::string> seenList(const kernel::MonsterVO& monster) const;

    Weak<mvc::Actor> actor_;
    Ref<MonsterRecords> records_;
    Ref<kernel::MonsterTalentVO> evil_;
};

template <class Map>
void EquipmentConfigurator::autoEquip(const kernel::MonsterVO& monster, Map& equipment, int slots) {
    std::vector<typename std::decay_t<decltype(*equipment.begin())>::second_type> candidates;
    for (auto& [sku, entry] : equipment) {
        entry->setEquipped(false);
        if (entry->minLevel() <= monster.level()) candidates.push_back(entry);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a->minLevel() != b->minLevel()) return a->minLevel() > b->minLevel();
        return a->index > b->index;
    });
    const auto count = std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(std::max(slots, 0)));
    for (std::size_t i = 0; i < count; ++i) candidates[i]->setEquipped(true);
}

}  // namespace net
