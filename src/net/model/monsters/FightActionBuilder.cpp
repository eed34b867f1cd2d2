/*
 * Turns teams of monster records into combat teams in which each member carries the actions it can
 * take in a fight. `members` resolves the ids through `fighter`, and `addActions` then translates
 * equipped skills and talents into actions. Opponents are given their level and full health in
 * between. Nothing is loaded here, so the equipment must be filled in and chosen, and the shared
 * talent loaded, before a team is built.
 */
#include "net/model/monsters/FightActionBuilder.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/combat/AnimationUtils.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/EquipmentConfigurator.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

// Equipment without passive animations gives an empty list, so callers need no null test.
std::vector<std::string> passiveIds(const MonsterCombatEquipmentVO& equipment) {
    const PassiveAnimations* animations = equipment.passiveAnimations();
    return animations ? animations->idList() : std::vector<std::string>{};
}

// Zero and negative numbers mean no limit: 3 stays 3, while 0 and -1 become `UNLIMITED`.
int chargesOf(const MonsterEquipmentVO& equipment) {
    return equipment.maxCharges() <= 0 ? ActionVO::UNLIMITED : equipment.maxCharges();
}

Ref<ActionAndEffectSourceVO> sourceOf(const MonsterCombatEquipmentVO& equipment, CombatMonsterVO& owner, UserSideE side,
                                      ICombatActivityVO* expanded) {
    // The charges go in unconverted: equipment with 0 charges has 0 here, while its action counts
    // `UNLIMITED` through `chargesOf`.
    return make<ActionAndEffectSourceVO>(ActionAndEffectSourceVO::Fields{
        .id = equipment.sku,
        .owner = &owner,
        .atlasName = equipment.atlasName(),
        .atlasNameDisabled = equipment.atlasNameDisabled(),
        .textureName = equipment.textureName(),
        .userSide = side,
        .sortIndex = equipment.sortIndex(),
        .passiveAnimations = equipment.passiveAnimations(),
        .bundleName = equipment.bundleName(),
        .resourceId = equipment.resourceId(),
        .resourceData = equipment.resourceData(),
        .activityKind = equipment.kind(),
        .activitySubKind = equipment.subKind(),
        .activityCharges = equipment.maxCharges(),
        .activityCooldownMax = equipment.maxCooldown(),
        .activityDamage = equipment.damage(),
        .expanded = expanded,
    });
}

// This action does not enter the monster's list. It hangs on the source of its skill's action as
// `expanded`, and so gets no load info of its own.
Ref<ActionVO> masteryAction(const MonsterMasteryVO& mastery, CombatMonsterVO& owner, UserSideE side) {
    auto action = make<ActionVO>();
    action->uid = mastery.sku;
    action->totalCount = chargesOf(mastery);
    action->maxCooldown = mastery.maxCooldown();
    action->setMiniGame(mastery.miniGame());
    action->setElement(mastery.element());
    action->setRarity(mastery.rarity());
    action->setDamage(mastery.damage());
    action->source = sourceOf(mastery, owner, side, nullptr);
    return action;
}

Ref<ActionVO> skillAction(const MonsterSkillVO& skill, CombatMonsterVO& owner, UserSideE side) {
    const MonsterMasteryVO* mastery = skill.mastery();
    // Made first, because the skill's source needs it. It is null when no mastery is chosen.
    const Ref<ActionVO> expanded = mastery ? masteryAction(*mastery, owner, side) : nullptr;
    auto action = make<ActionVO>(CombatActionTypeE::USE_SKILL);
    action->uid = skill.sku;
    action->totalCount = chargesOf(skill);
    action->maxCooldown = skill.maxCooldown();
    action->setMiniGame(skill.miniGame());
    action->kind = skill.kindE;
    action->setElement(skill.element());
    action->setRarity(skill.rarity());
    action->setDamage(skill.damage());
    action->sortingFormula = skill.combatSorting();
    action->preconditions = skill.preconditions;
    action->source = sourceOf(skill, owner, side, expanded);
    const ActiveAnimations* active = skill.activeAnimations();
    // The active animation depends on the monster that uses the skill; a skill without active
    // animations passes an empty name.
    action->addLoadInfo(skill.impactId(), active ? active->getAnimation(*owner.monster) : std::string(),
                        passiveIds(skill));
    return action;
}

/// A talent's passive effect.
Ref<ActionVO> passiveAction(const MonsterCombatRarityElementEquipmentVO& talent, CombatMonsterVO& owner,
                            UserSideE side) {
    auto action = make<ActionVO>();
    action->uid = talent.sku;
    // A passive effect is not used up and has no cooldown, whatever the equipment itself says; -1
    // stands for none.
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    action->setElement(talent.element());
    action->setRarity(talent.rarity());
    action->isPassive = true;
    action->source = sourceOf(talent, owner, side, nullptr);
    action->addLoadInfo(talent.impactId(), {}, passiveIds(talent));
    return action;
}

// Identified by the monster's sku rather than by equipment, and left without a source, since no
// equipment stands behind it.
Ref<ActionVO> swapAction(const CombatMonsterVO& owner) {
    auto action = make<ActionVO>(CombatActionTypeE::SWAP_MONSTER);
    action->uid = owner.monster->sku();
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    action->listedInFight = false;
    action->addLoadInfo(ActionVO::EMPTY, ActionVO::EMPTY);
    return action;
}

}  // namespace

FightActionBuilder::FightActionBuilder(mvc::Actor& actor, MonsterRecords& records, EquipmentConfigurator& equipment)
    : actor_(&actor), records_(&records), equipment_(&equipment) {}

// The monsters enter with the level and health they have, unlike those of `opponents`.
Ref<CombatMonsterTeamVO> FightActionBuilder::team(const MonsterTeamVO& team) const {
    auto combatTeam = members(team);
    addActions(*combatTeam);
    return combatTeam;
}

Ref<CombatMonsterTeamVO> FightActionBuilder::opponents(const MonsterTeamVO& team) const {
    auto combatTeam = members(team);
    for (const auto& member : combatTeam->members()) {
        MonsterVO& monster = *member->monster;
        // The level comes from the team, by sku, and is set before the healing, so that
        // `healFully` finds the monster at the level it will fight with. Both come before the
        // actions are made.
        monster.setLevel(team.getMonsterLevel(monster.sku()));
        MonsterUtils::healFully(monster);
    }
    addActions(*combatTeam);
    return combatTeam;
}

// Null for an unknown id. The result has not been through `addActions`; a caller that needs
// actions has to go through `team` or `opponents`.
Ref<CombatMonsterVO> FightActionBuilder::fighter(const std::string& id) const {
    MonsterVO* monster = records_->get(id);
    if (!monster) return nullptr;
    auto combatMonster = make<CombatMonsterVO>(*monster);
    // Ownership goes by sku, not by record id, so a wild monster counts as owned when the player
    // has one of the same sku.
    combatMonster->alreadyOwned = actor().proxy<InventoryProxy>().ownsMonster(monster->sku());
    return combatMonster;
}

Ref<CombatMonsterTeamVO> FightActionBuilder::members(const MonsterTeamVO& team) const {
    auto combatTeam = make<CombatMonsterTeamVO>();
    combatTeam->name = team.name;
    for (const auto& id : team.allIds()) {
        auto member = fighter(id);
        if (!member) continue;
        // The first id with a record becomes the active monster. For ids a, b and c, where a is
        // unknown, b is active and c goes to `rest`; if none is known, the team has no active
        // monster.
        if (!combatTeam->active()) {
            combatTeam->setActive(member);
        } else {
            combatTeam->rest.push_back(member);
        }
    }
    return combatTeam;
}

void FightActionBuilder::addActions(CombatMonsterTeamVO& team) const {
    for (const auto& member : team.members()) addActions(*member);
}

void FightActionBuilder::addActions(CombatMonsterVO& combatMonster) const {
    MonsterVO& monster = *combatMonster.monster;
    const UserSideE side = playerSide(actor());
    // Emptied first, so that a repeated call rebuilds the list instead of doubling it.
    combatMonster.actions.clear();
    AnimationUtils::preloadSound(monster);
    for (const auto& [sku, skill] : monster.skills()) {
        if (skill->equipped()) combatMonster.actions.push_back(skillAction(*skill, combatMonster, side));
    }
    for (const auto& [sku, talent] : monster.talents()) {
        if (talent->equipped()) combatMonster.actions.push_back(passiveAction(*talent, combatMonster, side));
    }
    MonsterTalentVO* evil = equipment_->evil();
    // Wild monsters get the shared talent on top of their own. Until `loadEvil` has completed it
    // is null, and they go without it.
    if (monster.ownership == OwnershipE::FREE && evil) {
        // Its texts and pictures name the monster that carries it while the action is made.
        evil->parent = &monster;
        combatMonster.actions.push_back(passiveAction(*evil, combatMonster, side));
        // The talent is shared by all wild monsters, so it must not stay tied to this one after
        // its action is made.
        evil->parent = nullptr;
    }
    // Added last and without a condition, so the list is not empty even for a monster without
    // equipment. A wild monster with two equipped skills and one equipped talent ends with five
    // actions: two, one, the shared talent and the swap.
    combatMonster.actions.push_back(swapAction(combatMonster));
}

}  // namespace net
