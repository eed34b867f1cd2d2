/*
 * Fills wild monster records up to a requested complexity and hands them out, either as the
 * opponents of a location or as single monsters. Both requests collect the skus whose record is
 * missing or too simple, and loadWild() brings those up to date in one go. Sides, automatic
 * equipment and, for a location, team levels are applied afterwards to all requested records,
 * including those that needed no load. Because the records are shared, a later request can change
 * a monster that an earlier one handed out.
 */
#include "net/model/monsters/WildRecordLoader.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/EquipmentConfigurator.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

using Step = EquipmentConfigurator::Step;

constexpr int TALENT_SLOTS = MonsterTalentVO::MAX_SLOT_AMOUNT;
constexpr int SKILL_SLOTS = MonsterSkillVO::MAX_SLOT_AMOUNT;
constexpr int MASTERY_SLOTS = MonsterMasteryVO::MAX_SLOT_AMOUNT;

const std::vector<Step> WILD_STEPS = {&EquipmentConfigurator::applyMonsterEquipmentInformation,
                                      &EquipmentConfigurator::applyConfigSkills,
                                      &EquipmentConfigurator::applyConfigTalents};
// Monsters outside a location also go through the items step, which runs between the equipment
// information and the skills.
const std::vector<Step> FREE_STEPS = {
    &EquipmentConfigurator::applyMonsterEquipmentInformation, &EquipmentConfigurator::applyConfigItems,
    &EquipmentConfigurator::applyConfigSkills, &EquipmentConfigurator::applyConfigTalents};

// Keeps the order of first appearance, so a sku that several teams share is loaded once.
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

}  // namespace

// The actor owns this loader, so it is held weakly; a strong handle back to it would form a cycle
// that keeps both alive.
WildRecordLoader::WildRecordLoader(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment)
    : actor_(&actor), records_(&records), equipment_(&equipment) {}

MonsterConfigLoaderProxy& WildRecordLoader::config() const {
    return actor().proxy<MonsterConfigLoaderProxy>();
}

InventoryProxy& WildRecordLoader::inventory() const {
    return actor().proxy<InventoryProxy>();
}

void WildRecordLoader::requestLocationMonsters(ComplexityE complexity, CombatLocationVO& location,
                                               Message<MonsterMap> response, const Callback<MonsterMap>& callback) {
    Ids loadList;
    MonsterMap result;
    for (const auto& team : location.allTeams()) {
        for (const auto& sku : team->allIds()) {
            // This must be asked before wild(), which returns a record even for a sku that had
            // none; afterwards the answer would no longer tell a new record from an old one.
            const bool missing = !records_->get(sku);
            MonsterVO& monster = records_->wild(sku);
            if (missing || MonsterRecords::below(&monster, complexity)) addOnce(loadList, sku);
            result.set(sku, &monster);
        }
    }
    // The location is used again after two loads, so a handle keeps it alive until the teams are
    // prepared.
    const Ref<CombatLocationVO> held = &location;
    // The order is wild records, then the equipment's loadEvil(), then the teams, then the answer.
    // The teams come last because configuring a record resets its equipment, which would undo what
    // prepareTeams() chose.
    const auto finish = [this, complexity, held, response, callback, result] {
        equipment_->loadEvil(bind(&actor(), [this, complexity, held, response, callback, result] {
            prepareTeams(*held, complexity);
            answer(actor(), response, result, callback);
        }));
    };
    loadWild(loadList, complexity, true, bind(&actor(), finish));
}

void WildRecordLoader::requestFreeMonsters(ComplexityE complexity, const Ids& skus,
                                           const Callback<MonsterList>& callback, bool useUserSide) {
    Ids loadList;
    for (const auto& sku : skus) {
        const bool missing = !records_->get(sku);
        if (missing || MonsterRecords::below(&records_->wild(sku), complexity)) addOnce(loadList, sku);
    }
    loadWild(loadList, complexity, false, bind(&actor(), [this, skus, callback, useUserSide] {
                 // The side is worked out when the load completes, not when the request is made.
                 const UserSideE side =
                     useUserSide ? playerSide(actor()) : UserSideE::getOtherSide(playerSide(actor()));
                 MonsterList result;
                 // This walks the request and not the load list, so the answer keeps the requested
                 // order: for a, b, a it has three entries, although a was loaded at most once.
                 for (const auto& sku : skus) {
                     MonsterVO& monster = records_->wild(sku);
                     monster.setSide(side);
                     equipAutomatically(monster, false);
                     result.push_back(&monster);
                 }
                 answer(actor(), KernelNotifications::RESPONSE_FREE_MONSTERS, result, callback);
             }));
}

void WildRecordLoader::loadWild(const Ids& skus, ComplexityE complexity, bool forLocation,
                                const Callback<>& onComplete) {
    // With nothing to load the callback runs at once, before this method returns.
    if (skus.empty()) return onComplete();
    // LOW needs just the shared overview, so no monster's own file is requested.
    if (complexity == ComplexityE::LOW) {
        return config().loadMonsterOverview(bind(&actor(), [this, skus, forLocation, onComplete] {
            applyOverview(skus, !forLocation);
            onComplete();
        }));
    }
    config().loadMonsters(skus, bind(&actor(), [this, skus, complexity, forLocation, onComplete] {
                              Ids configured;
                              for (const auto& sku : skus) {
                                  MonsterVO& monster = records_->wild(sku);
                                  // A record that is already at MEDIUM or above keeps its
                                  // configuration; configuring it again would reset its equipment
                                  // and health.
                                  if (monster.complexity() < ComplexityE::MEDIUM) {
                                      configureWild(monster, forLocation);
                                  }
                                  // The complexity is read again because configureWild() may have
                                  // raised it. A record still below MEDIUM is left out of the
                                  // equipment steps.
                                  if (monster.complexity() >= ComplexityE::MEDIUM) configured.push_back(sku);
                              }
                              // A MEDIUM request ends here, while HIGH passes its callback on to
                              // the equipment run.
                              if (complexity < ComplexityE::HIGH) return onComplete();
                              equipment_->run(forLocation ? WILD_STEPS : FREE_STEPS, configured, onComplete);
                          }));
}

// Old equipment is cleared before the file is applied, and healing comes last. An opponent gets
// the side opposite the player's here. Another monster gets its side later in
// requestFreeMonsters(), starts at level 1 if it had level 0, and has its training progress
// calculated.
void WildRecordLoader::configureWild(MonsterVO& monster, bool forLocation) {
    if (!forLocation && monster.level() == 0) monster.setLevel(1);
    MonsterUtils::resetEquipment(monster);
    if (forLocation) {
        MonsterUtils::configureMonster(monster, config().getMonster(monster.sku()),
                                       UserSideE::getOtherSide(playerSide(actor())));
    } else {
        MonsterUtils::configureMonster(monster, config().getMonster(monster.sku()));
        inventory().calculateTrainingProgress(monster);
    }
    MonsterUtils::healFully(monster);
}

std::vector<runtime::Xml> WildRecordLoader::visibleOverview() const {
    std::vector<runtime::Xml> entries;
    for (const runtime::Xml& entry : config().monsterOverview().children()) {
        // The role is checked against the current player at each call, so the result should not be
        // kept across a change of user.
        if (player(actor()).matchesRole(entry.attribute("role"))) entries.push_back(entry);
    }
    return entries;
}

void WildRecordLoader::applyOverviewEntry(MonsterVO& monster, const runtime::Xml& entry) {
    MonsterUtils::applyKind(monster, entry);
    // The power text is a list: "10;20;30" becomes three entries, still as text.
    monster.powerFallback = text::split(entry.attribute("power"), ";");
}

// Runs over the visible entries, so a requested sku that is absent from the overview or hidden
// from the player's role is passed over without an error.
void WildRecordLoader::applyOverview(const Ids& skus, bool withTraining) {
    for (const runtime::Xml& entry : visibleOverview()) {
        const std::string sku = entry.attribute("id");
        if (!lists::contains(skus, sku)) continue;
        MonsterVO& monster = records_->wild(sku);
        applyOverviewEntry(monster, entry);
        if (withTraining) inventory().calculateTrainingProgress(monster);
    }
}

void WildRecordLoader::prepareTeams(const CombatLocationVO& location, ComplexityE complexity) {
    const UserSideE opponentSide = UserSideE::getOtherSide(playerSide(actor()));
    for (const auto& team : location.allTeams()) {
        for (const auto& sku : team->allIds()) {
            MonsterVO& monster = records_->wild(sku);
            // The level belongs to the team and not to the monster, so it is written at each
            // request, even for records that were already loaded. Healing follows the change of
            // level.
            monster.setLevel(team->getMonsterLevel(sku));
            monster.setSide(opponentSide);
            MonsterUtils::healFully(monster);
            // A LOW request has read no equipment from the monster's file, so it leaves the
            // equipment alone.
            if (complexity > ComplexityE::LOW) equipAutomatically(monster, true);
        }
    }
}

void WildRecordLoader::equipAutomatically(MonsterVO& monster, bool chooseMasteries) {
    EquipmentConfigurator::autoEquip(monster, monster.talents(), TALENT_SLOTS);
    EquipmentConfigurator::autoEquip(monster, monster.skills(), SKILL_SLOTS);
    for (auto& [sku, skill] : monster.skills()) {
        // The earlier choice is cleared before the equipped check, so a skill that has lost its
        // slot keeps no mastery choice. Without chooseMasteries the stored choice is left
        // untouched.
        if (chooseMasteries) skill->setMasterySku({});
        if (!skill->equipped()) {
            // Masteries of an unequipped skill must not stay equipped themselves.
            for (auto& [masterySku, mastery] : skill->masteries) mastery->setEquipped(false);
            continue;
        }
        // Masteries are filled after the skills, because only a skill that won a slot may have
        // one.
        EquipmentConfigurator::autoEquip(monster, skill->masteries, MASTERY_SLOTS);
        if (!chooseMasteries) continue;
        for (auto& [masterySku, mastery] : skill->masteries) {
            if (mastery->equipped()) skill->setMasterySku(masterySku);
        }
    }
}

}  // namespace net
