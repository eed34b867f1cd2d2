#include "net/model/monsters/MonsterProxy.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/person.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/combat/AnimationUtils.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/equipment/ChangeMonsterEquipmentsVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/EquipmentConfigurator.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/utils/MonsterUtils.h"
#include "platform/runtime/EventLoop.h"

namespace net {

using namespace kernel;

namespace {

using Step = EquipmentConfigurator::Step;

constexpr int TALENT_SLOTS = MonsterTalentVO::MAX_SLOT_AMOUNT;
constexpr int SKILL_SLOTS = MonsterSkillVO::MAX_SLOT_AMOUNT;
constexpr int MASTERY_SLOTS = MonsterMasteryVO::MAX_SLOT_AMOUNT;
constexpr auto NO_TEAM_LINE = "Unable to calculate the team. Last available Team was used by default.";

const std::vector<Step> WILD_STEPS = {&EquipmentConfigurator::applyMonsterEquipmentInformation,
                                      &EquipmentConfigurator::applyConfigSkills,
                                      &EquipmentConfigurator::applyConfigTalents};
const std::vector<Step> FREE_STEPS = {
    &EquipmentConfigurator::applyMonsterEquipmentInformation, &EquipmentConfigurator::applyConfigItems,
    &EquipmentConfigurator::applyConfigSkills, &EquipmentConfigurator::applyConfigTalents};
const std::vector<Step> OWNED_STEPS = {
    &EquipmentConfigurator::loadMonsterEquipmentInventories, &EquipmentConfigurator::applyMonsterEquipmentInformation,
    &EquipmentConfigurator::applyConfigItems, &EquipmentConfigurator::applyConfigSkills,
    &EquipmentConfigurator::applyConfigTalents};

void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (!lists::contains(list, value)) list.push_back(value);
}

/// Brings power and regeneration up to date with full health.
void healFully(MonsterVO& monster) {
    monster.validateNowIfNeeded();
    monster.setHP(monster.MAXHP());
    monster.validateNowIfNeeded();
}

void resetEquipment(MonsterVO& monster) {
    monster.skills().clear();
    monster.items().clear();
    monster.talents().clear();
}

bool below(const MonsterVO* monster, ComplexityE complexity) {
    return !monster || monster->complexity() < complexity;
}

/// The last team of the draw order whose range begins at or below the roll.
std::optional<std::size_t> drawnIndex(const TeamChances& list, double roll) {
    for (std::size_t i = list.chances.size(); i-- > 0;) {
        if (list.chances[i] <= roll) return i;
    }
    return std::nullopt;
}

double rangeEnd(const TeamChances& list, std::size_t index) {
    return index + 1 < list.chances.size() ? list.chances[index + 1] - 1 : 100;
}

std::string rangeText(const TeamChances& list, std::size_t index) {
    const double start = list.chances[index];
    const double end = rangeEnd(list, index);
    if (end <= start) return "chance " + numbers::toText(start);
    return "chances " + numbers::toText(start) + " - " + numbers::toText(end);
}

/// Teams with a chance take their share in order; those without share what is left equally, behind all others.
TeamChances chancesOf(const CombatLocationVO::TeamList& teams) {
    TeamChances list;
    std::uint32_t sum = 0;
    CombatLocationVO::TeamList withoutChance;
    for (const auto& team : teams) {
        if (team->chance == 0) {
            withoutChance.push_back(team);
            continue;
        }
        list.teams.push_back(team);
        list.chances.push_back(sum);
        sum += static_cast<std::uint32_t>(team->chance);
    }
    if (withoutChance.empty()) return list;
    const auto share = static_cast<std::int32_t>((100 - static_cast<std::int64_t>(sum)) /
                                                 static_cast<std::int64_t>(withoutChance.size()));
    for (const auto& team : withoutChance) {
        list.teams.push_back(team);
        list.chances.push_back(sum);
        sum += static_cast<std::uint32_t>(share);
    }
    return list;
}

std::vector<std::string> passiveIds(const MonsterCombatEquipmentVO& equipment) {
    const PassiveAnimations* animations = equipment.passiveAnimations();
    return animations ? animations->idList() : std::vector<std::string>{};
}

int chargesOf(const MonsterEquipmentVO& equipment) {
    return equipment.maxCharges() <= 0 ? ActionVO::UNLIMITED : equipment.maxCharges();
}

Ref<ActionAndEffectSourceVO> sourceOf(const MonsterCombatEquipmentVO& equipment, CombatMonsterVO& owner, UserSideE side,
                                      ICombatActivityVO* expanded) {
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
    action->addLoadInfo(skill.impactId(), active ? active->getAnimation(*owner.monster) : std::string(),
                        passiveIds(skill));
    return action;
}

/// A talent's passive effect.
Ref<ActionVO> passiveAction(const MonsterCombatRarityElementEquipmentVO& talent, CombatMonsterVO& owner,
                            UserSideE side) {
    auto action = make<ActionVO>();
    action->uid = talent.sku;
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    action->setElement(talent.element());
    action->setRarity(talent.rarity());
    action->isPassive = true;
    action->source = sourceOf(talent, owner, side, nullptr);
    action->addLoadInfo(talent.impactId(), {}, passiveIds(talent));
    return action;
}

Ref<ActionVO> swapAction(const CombatMonsterVO& owner) {
    auto action = make<ActionVO>(CombatActionTypeE::SWAP_MONSTER);
    action->uid = owner.monster->sku();
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    action->listedInFight = false;
    action->addLoadInfo(ActionVO::EMPTY, ActionVO::EMPTY);
    return action;
}

domain::EquipmentSlot slotOf(domain::EquipmentSlot::EquipmentSlotType type, int index,
                             const MonsterEquipmentVO* filling, std::string_view kind) {
    domain::EquipmentSlot slot;
    slot.set_type(type);
    slot.set_index(static_cast<std::uint32_t>(index));
    if (filling && filling->kind() == kind) slot.set_value(filling->sku);
    return slot;
}

}  // namespace

void MonsterProxy::onRegister() {
    equipment_ = make<EquipmentConfigurator>(*this);
    runtime::events().deactivate.add(bind(this, &MonsterProxy::onBackground));
}

void MonsterProxy::onRemove() {
    runtime::events().deactivate.remove(bind(this, &MonsterProxy::onBackground));
    monsters_.clear();
    skillEquipped_.clear();
    changeEquipment = nullptr;
    equipment_ = nullptr;
}

UserVO& MonsterProxy::user() const {
    return *proxy<UserProxy>().userVO();
}

UserSideE MonsterProxy::userSide() const {
    return user().person().side();
}

InventoryProxy& MonsterProxy::inventory() const {
    return proxy<InventoryProxy>();
}

MonsterConfigLoaderProxy& MonsterProxy::config() const {
    return proxy<MonsterConfigLoaderProxy>();
}

MonsterVO& MonsterProxy::freeRecord(const std::string& sku) {
    if (MonsterVO* known = getMonster(sku)) return *known;
    auto created = make<MonsterVO>(sku, sku, OwnershipE::FREE);
    monsters_.set(sku, created);
    return *created;
}

// Locations

void MonsterProxy::requestStageMonsters(ComplexityE complexity, CombatLocationVO& stage, const MapCallback& callback) {
    requestLocationMonsters(complexity, stage, KernelNotifications::RESPONSE_STAGE_MONSTERS, callback);
}

void MonsterProxy::requestDungeonMonsters(ComplexityE complexity, CombatLocationVO& dungeon,
                                          const MapCallback& callback) {
    requestLocationMonsters(complexity, dungeon, KernelNotifications::RESPONSE_DUNGEON_MONSTERS, callback);
}

void MonsterProxy::requestBossMonsters(ComplexityE complexity, CombatLocationVO& boss, const MapCallback& callback) {
    requestLocationMonsters(complexity, boss, KernelNotifications::RESPONSE_BOSS_MONSTERS, callback);
}

void MonsterProxy::requestLocationMonsters(ComplexityE complexity, CombatLocationVO& location,
                                           Message<MonsterMap> response, const MapCallback& callback) {
    Ids loadList;
    MonsterMap result;
    for (const auto& team : location.allTeams()) {
        for (const auto& sku : team->allIds()) {
            const bool missing = !getMonster(sku);
            MonsterVO& monster = freeRecord(sku);
            if (missing || below(&monster, complexity)) addOnce(loadList, sku);
            result.set(sku, &monster);
        }
    }
    const Ref<CombatLocationVO> held = &location;
    const auto finish = [this, complexity, held, response, callback, result] {
        equipment_->loadEvil(bind(this, [this, complexity, held, response, callback, result] {
            prepareTeams(*held, complexity);
            deliver(response, result, callback);
        }));
    };
    loadWild(loadList, complexity, true, bind(this, finish));
}

void MonsterProxy::loadWild(const Ids& skus, ComplexityE complexity, bool forLocation, const Callback<>& onComplete) {
    if (skus.empty()) return onComplete();
    if (complexity == ComplexityE::LOW) {
        return config().loadMonsterOverview(bind(this, [this, skus, forLocation, onComplete] {
            applyOverview(skus, !forLocation);
            onComplete();
        }));
    }
    config().loadMonsters(skus, bind(this, [this, skus, complexity, forLocation, onComplete] {
                              Ids configured;
                              for (const auto& sku : skus) {
                                  MonsterVO& monster = freeRecord(sku);
                                  if (monster.complexity() < ComplexityE::MEDIUM) configureWild(monster, forLocation);
                                  if (monster.complexity() >= ComplexityE::MEDIUM) configured.push_back(sku);
                              }
                              if (complexity < ComplexityE::HIGH) return onComplete();
                              equipment_->run(forLocation ? WILD_STEPS : FREE_STEPS, configured, onComplete);
                          }));
}

void MonsterProxy::configureWild(MonsterVO& monster, bool forLocation) {
    if (!forLocation && monster.level() == 0) monster.setLevel(1);
    resetEquipment(monster);
    if (forLocation) {
        MonsterUtils::configureMonster(monster, config().getMonster(monster.sku()),
                                       UserSideE::getOtherSide(userSide()));
    } else {
        MonsterUtils::configureMonster(monster, config().getMonster(monster.sku()));
        inventory().calculateTrainingProgress(monster);
    }
    healFully(monster);
}

std::vector<runtime::Xml> MonsterProxy::visibleOverview() const {
    std::vector<runtime::Xml> entries;
    for (const runtime::Xml& entry : config().monsterOverview().children()) {
        if (user().matchesRole(entry.attribute("role"))) entries.push_back(entry);
    }
    return entries;
}

void MonsterProxy::applyOverviewEntry(MonsterVO& monster, const runtime::Xml& entry) {
    MonsterUtils::applyKind(monster, entry);
    monster.powerFallback = text::split(entry.attribute("power"), ";");
}

void MonsterProxy::applyOverview(const Ids& skus, bool withTraining) {
    for (const runtime::Xml& entry : visibleOverview()) {
        const std::string sku = entry.attribute("id");
        if (!lists::contains(skus, sku)) continue;
        MonsterVO& monster = freeRecord(sku);
        applyOverviewEntry(monster, entry);
        if (withTraining) inventory().calculateTrainingProgress(monster);
    }
}

void MonsterProxy::prepareTeams(const CombatLocationVO& location, ComplexityE complexity) {
    const UserSideE opponentSide = UserSideE::getOtherSide(userSide());
    for (const auto& team : location.allTeams()) {
        for (const auto& sku : team->allIds()) {
            MonsterVO& monster = freeRecord(sku);
            monster.setLevel(team->getMonsterLevel(sku));
            monster.setSide(opponentSide);
            healFully(monster);
            if (complexity > ComplexityE::LOW) equipAutomatically(monster, true);
        }
    }
}

void MonsterProxy::equipAutomatically(MonsterVO& monster, bool chooseMasteries) {
    EquipmentConfigurator::autoEquip(monster, monster.talents(), TALENT_SLOTS);
    EquipmentConfigurator::autoEquip(monster, monster.skills(), SKILL_SLOTS);
    for (auto& [sku, skill] : monster.skills()) {
        if (chooseMasteries) skill->setMasterySku({});
        if (!skill->equipped()) {
            for (auto& [masterySku, mastery] : skill->masteries) mastery->setEquipped(false);
            continue;
        }
        EquipmentConfigurator::autoEquip(monster, skill->masteries, MASTERY_SLOTS);
        if (!chooseMasteries) continue;
        for (auto& [masterySku, mastery] : skill->masteries) {
            if (mastery->equipped()) skill->setMasterySku(masterySku);
        }
    }
}

// The player's monsters

void MonsterProxy::requestUserMonsters(ComplexityE complexity, const std::optional<Ids>& ids,
                                       const ListCallback& callback) {
    DebugUtils::addTimeLog("requestUserMonsters", this);
    Ids loadIds;
    Ids skus;
    MonsterList immediate;
    for (const auto& [id, owned] : inventory().monsters()) {
        if (ids && !lists::contains(*ids, id)) continue;
        MonsterVO* cached = getMonster(id);
        if (below(cached, complexity)) {
            loadIds.push_back(id);
            addOnce(skus, owned->sku());
        } else {
            immediate.push_back(cached);
        }
    }
    const auto answer = [this, callback](const MonsterList& monsters) {
        DebugUtils::addTimeLog("requestUserMonsters done", this);
        deliver(KernelNotifications::RESPONSE_USER_MONSTERS, monsters, callback);
    };
    if (loadIds.empty()) return answer(immediate);

    config().loadMonsters(skus, bind(this, [this, complexity, loadIds, ids, answer] {
                              for (const auto& id : loadIds) {
                                  if (monsters_.contains(id)) continue;
                                  Ref<MonsterVO> owned = inventory().monsters().get(id);
                                  if (!owned) continue;
                                  MonsterUtils::configureMonster(*owned, config().getMonster(owned->sku()), userSide());
                                  inventory().calculateTrainingProgress(*owned);
                                  MonsterUtils::calculateAttributeFactors(*owned);
                                  monsters_.set(id, owned);
                              }
                              const auto finish = [this, ids, answer] { answer(ownMonsters(ids)); };
                              if (complexity < ComplexityE::HIGH) return finish();
                              equipment_->run(OWNED_STEPS, loadIds, bind(this, finish));
                          }));
}

MonsterList MonsterProxy::ownMonsters(const std::optional<Ids>& ids) const {
    MonsterList monsters;
    for (const auto& [id, owned] : inventory().monsters()) {
        if (!ids || lists::contains(*ids, id)) monsters.push_back(owned);
    }
    return monsters;
}

// Other players' monsters

void MonsterProxy::requestPvpMonster(const MonsterTeamVO& team, const PersonVO& person, ComplexityE complexity,
                                     const MapCallback& callback) {
    Ids skus;
    MonsterMap result;
    const Ids members = team.allIds();
    for (const auto& id : members) {
        MonsterVO* monster = getMonster(id);
        if (!monster) throw std::logic_error("The monster " + id + " of another player has not been entered.");
        if (below(monster, complexity)) addOnce(skus, monster->sku());
        result.set(id, monster);
    }
    if (skus.empty() || complexity == ComplexityE::LOW) {
        return deliver(KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
    }
    const UserSideE side = person.side();
    config().loadMonsters(skus, bind(this, [this, members, side, complexity, result, callback] {
                              for (const auto& id : members) {
                                  // Records forgotten during the load (the proxy has ended) are left as they are.
                                  MonsterVO* monster = getMonster(id);
                                  if (!monster || monster->complexity() >= ComplexityE::MEDIUM) continue;
                                  resetEquipment(*monster);
                                  MonsterUtils::configureMonster(*monster, config().getMonster(monster->sku()), side);
                                  inventory().calculateTrainingProgress(*monster);
                              }
                              const auto finish = [this, result, callback] {
                                  deliver(KernelNotifications::RESPONSE_PVP_MONSTERS, result, callback);
                              };
                              if (complexity < ComplexityE::HIGH) return finish();
                              equipment_->run(OWNED_STEPS, members, bind(this, finish));
                          }));
}

MonsterList MonsterProxy::addPvpMonsters(const std::vector<domain::Monster>& monsters) {
    MonsterList records;
    for (const auto& dto : monsters) {
        if (MonsterVO* known = getMonster(dto.id())) {
            MonsterUtils::applyDTOMonsterToVOMonster(dto, *known);
            records.push_back(known);
            continue;
        }
        auto created = MonsterUtils::getMonsterVOFromDTO(dto, OwnershipE::OTHER);
        monsters_.set(dto.id(), created);
        records.push_back(created);
    }
    return records;
}

void MonsterProxy::createCombatMessageMonsters(const domain::Team& team, const PersonVO& person, OwnershipE ownership,
                                               const ListCallback& onComplete) {
    Ids skus;
    for (const auto& slot : team.slots()) skus.push_back(text::split(slot, "_").back());
    if (skus.empty()) return onComplete({});
    const UserSideE side = person.side();
    config().loadMonsters(skus, bind(this, [this, skus, side, ownership, onComplete] {
                              MonsterList records;
                              for (const auto& sku : skus) {
                                  auto monster = make<MonsterVO>(sku, sku, ownership);
                                  MonsterUtils::configureMonster(*monster, config().getMonster(sku), side);
                                  inventory().calculateTrainingProgress(*monster);
                                  records.push_back(monster);
                              }
                              onComplete(records);
                          }));
}

// Wild monsters

void MonsterProxy::requestFreeMonsters(ComplexityE complexity, const Ids& skus, const ListCallback& callback,
                                       bool useUserSide) {
    Ids loadList;
    for (const auto& sku : skus) {
        const bool missing = !getMonster(sku);
        if (missing || below(&freeRecord(sku), complexity)) addOnce(loadList, sku);
    }
    loadWild(loadList, complexity, false, bind(this, [this, skus, callback, useUserSide] {
                 const UserSideE side = useUserSide ? userSide() : UserSideE::getOtherSide(userSide());
                 MonsterList result;
                 for (const auto& sku : skus) {
                     MonsterVO& monster = freeRecord(sku);
                     monster.setSide(side);
                     equipAutomatically(monster, false);
                     result.push_back(&monster);
                 }
                 deliver(KernelNotifications::RESPONSE_FREE_MONSTERS, result, callback);
             }));
}

void MonsterProxy::requestMonsterCollection(bool withFree) {
    config().loadMonsterOverview(bind(this, [this, withFree] {
        enterOverviewMonsters(withFree);
        requestUserMonsters(ComplexityE::LOW, std::nullopt, bind(this, [this, withFree] {
                                sendKernel(KernelNotifications::RESPONSE_MONSTER_COLLECTION, collection(withFree));
                            }));
    }));
}

void MonsterProxy::enterOverviewMonsters(bool resetKnown) {
    for (const runtime::Xml& entry : visibleOverview()) {
        const std::string sku = entry.attribute("id");
        if (MonsterVO* known = getMonster(sku)) {
            if (!resetKnown) continue;
            known->setLevel(1);
            known->setSide(userSide());
            continue;
        }
        MonsterVO& monster = freeRecord(sku);
        applyOverviewEntry(monster, entry);
        monster.setLevel(1);
        monster.setSide(userSide());
        inventory().calculateTrainingProgress(monster);
    }
}

MonsterList MonsterProxy::collection(bool withFree) {
    MonsterList list;
    for (const auto& [key, monster] : monsters_) {
        if (monster->ownership == OwnershipE::FREE) {
            if (withFree && !inventory().ownsMonster(monster->sku())) list.push_back(monster);
        } else if (monster->ownership == OwnershipE::USER) {
            const MonsterVO* free = getMonster(monster->sku());
            if (monster->sorting < 0 && free && free->ownership == OwnershipE::FREE && free->sorting >= 0) {
                monster->sorting = free->sorting;
            }
            list.push_back(monster);
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->sorting < b->sorting; });
    return list;
}

void MonsterProxy::updateSide(UserSideE newSide) {
    const UserSideE opposite = UserSideE::getOtherSide(newSide);
    for (const auto& [key, monster] : monsters_) {
        if (monster->ownership == OwnershipE::USER) monster->setSide(newSide);
        if (monster->ownership == OwnershipE::FREE) {
            monster->setSide(opposite);
            // Both sides share the model, which is preloaded once for each.
            sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
            sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {MonsterVO::create3dPath(monster->sku()), 1});
        } else {
            sendKernel(KernelNotifications::PRELOAD_3D_MONSTER, {monster->path3D(), 1});
        }
    }
}

void MonsterProxy::setTutorialLowHpBorder(bool own, double border) {
    for (const auto& [key, monster] : monsters_) {
        const bool players = monster->ownership == OwnershipE::USER;
        monster->setTutorialLowHp(monster->HP() <= border && own == players);
    }
}

// Fights

TeamChances MonsterProxy::calculateStageTeamChances(const StageVO& stage) {
    CombatLocationVO::TeamList teams;
    for (int stars = stage.stars(); stars >= 0; --stars) {
        const auto level = stage.teams.find(stars);
        if (level == stage.teams.end()) continue;
        teams.insert(teams.end(), level->second.begin(), level->second.end());
    }
    return chancesOf(teams);
}

TeamChances MonsterProxy::calculateCombatLocationTeamChances(const CombatLocationVO& location) {
    return chancesOf(location.allTeams());
}

Ref<CombatMonsterTeamVO> MonsterProxy::createLocationCombatTeam(const CombatLocationVO& location) {
    const auto* stage = dynamic_cast<const StageVO*>(&location);
    const TeamChances list = stage ? calculateStageTeamChances(*stage) : calculateCombatLocationTeamChances(location);

    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.teams.size(); ++i)
        entries.push_back(list.teams[i]->name + " | " + rangeText(list, i));
    BattleLog::instance().addToLog("createLocationCombatTeam from: " + text::join(entries, ", "), BattleLog::NEUTRAL,
                                   BattleLog::TECHNICAL);

    // The server replays this draw: one number, rounded as written.
    const double random = Seed::instance().random();
    const double roll = numbers::round(100 * random);

    std::optional<std::size_t> drawn = drawnIndex(list, roll);
    if (!drawn) {
        if (list.teams.empty()) {
            Logger::instance().log(LogLevelE::ERROR, this, "The location " + location.id() + " has no team to fight.");
            return nullptr;
        }
        drawn = list.teams.size() - 1;
        Logger::instance().log(LogLevelE::DEBUG, this, NO_TEAM_LINE);
        BattleLog::instance().addToLog(NO_TEAM_LINE, BattleLog::NEUTRAL, BattleLog::TECHNICAL);
    }
    const MonsterTeamVO& team = *list.teams[*drawn];
    std::vector<std::string> slots;
    for (const auto& slot : team.slots) slots.push_back(slot->monsterID);
    BattleLog::instance().addToLog("createLocationCombatTeam: chance " + numbers::toText(roll) + " is between " +
                                       numbers::toText(list.chances[*drawn]) + " and " +
                                       numbers::toText(rangeEnd(list, *drawn)) + "; team: " + team.name +
                                       "; monster: " + text::join(slots, ","),
                                   BattleLog::NEUTRAL, BattleLog::TECHNICAL);

    auto combatTeam = createCombatTeam(team);
    for (const auto& member : combatTeam->members()) {
        MonsterVO& monster = *member->monster;
        monster.setLevel(team.getMonsterLevel(monster.sku()));
        healFully(monster);
    }
    generateActionsForCombatTeam(*combatTeam);
    return combatTeam;
}

Ref<CombatMonsterTeamVO> MonsterProxy::createUserCombatTeam() {
    auto team = createCombatTeam(*user().offenseTeam);
    generateActionsForCombatTeam(*team);
    return team;
}

Ref<CombatMonsterTeamVO> MonsterProxy::createPvpCombatTeam(const PvpOpponentVO& pvp) {
    auto team = createCombatTeam(*pvp.team());
    generateActionsForCombatTeam(*team);
    return team;
}

Ref<CombatMonsterVO> MonsterProxy::getCombatMonster(const std::string& id) const {
    MonsterVO* monster = getMonster(id);
    if (!monster) return nullptr;
    auto combatMonster = make<CombatMonsterVO>(*monster);
    combatMonster->alreadyOwned = inventory().ownsMonster(monster->sku());
    return combatMonster;
}

Ref<CombatMonsterTeamVO> MonsterProxy::createCombatTeam(const MonsterTeamVO& team) const {
    auto combatTeam = make<CombatMonsterTeamVO>();
    combatTeam->name = team.name;
    for (const auto& id : team.allIds()) {
        auto member = getCombatMonster(id);
        if (!member) continue;
        if (!combatTeam->active()) {
            combatTeam->setActive(member);
        } else {
            combatTeam->rest.push_back(member);
        }
    }
    return combatTeam;
}

void MonsterProxy::generateActionsForCombatTeam(CombatMonsterTeamVO& team) const {
    for (const auto& member : team.members()) generateActionsForCombatMonster(*member);
}

void MonsterProxy::generateActionsForCombatMonster(CombatMonsterVO& combatMonster) const {
    MonsterVO& monster = *combatMonster.monster;
    const UserSideE side = userSide();
    combatMonster.actions.clear();
    AnimationUtils::preloadSound(monster);
    for (const auto& [sku, skill] : monster.skills()) {
        if (skill->equipped()) combatMonster.actions.push_back(skillAction(*skill, combatMonster, side));
    }
    for (const auto& [sku, talent] : monster.talents()) {
        if (talent->equipped()) combatMonster.actions.push_back(passiveAction(*talent, combatMonster, side));
    }
    MonsterTalentVO* evil = equipment_->evil();
    if (monster.ownership == OwnershipE::FREE && evil) {
        // Its texts and pictures name the monster that carries it while the action is made.
        evil->parent = &monster;
        combatMonster.actions.push_back(passiveAction(*evil, combatMonster, side));
        evil->parent = nullptr;
    }
    combatMonster.actions.push_back(swapAction(combatMonster));
}

// Changes

void MonsterProxy::changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                          const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                          const EquipmentSlots& talentSlots) {
    const Ref<MonsterVO> monster = getMonster(monsterId);
    if (monster) monster->setEquipInProgress(true);
    skillEquipped_.set(monsterId, false);

    using Type = domain::EquipmentSlot;
    std::vector<domain::EquipmentSlot> slots;
    bool skills = false;
    bool masteries = false;
    bool items = false;
    bool talents = false;
    for (const auto& [index, skill] : skillSlots) {
        slots.push_back(slotOf(Type::SKILL, index, skill, "skill"));
        if (slots.back().has_value()) skillEquipped_.set(monsterId, skills = true);
    }
    for (const auto& [index, mastery] : masterySlots) {
        slots.push_back(slotOf(Type::MASTERY, index, mastery, "mastery"));
        masteries = masteries || slots.back().has_value();
    }
    for (const auto& [index, item] : itemSlots) {
        slots.push_back(slotOf(Type::ITEM, index, item, "item"));
        items = items || slots.back().has_value();
    }
    for (const auto& [index, talent] : talentSlots) {
        slots.push_back(slotOf(Type::TALENT, index, talent, "talent"));
        talents = talents || slots.back().has_value();
    }

    auto* service = findProxy<MonsterServicesProxy>();
    if (!service) return;
    const std::string sku = monster ? monster->sku() : std::string();
    const auto onComplete = [monster, sku, skills, masteries, items, talents](const domain::ResultResponse& reply) {
        if (reply.has_result() && reply.result() == domain::ResultResponse::SUCCESS) {
            runtime::Json& parameters = Dudiz::params(sku);
            if (items) parameters.set("itemsChanged", true);
            if (skills) parameters.set("skillsChanged", true);
            if (masteries) parameters.set("masteriesChanged", true);
            if (talents) parameters.set("talentsChanged", true);
        }
        if (monster) monster->setEquipInProgress(false);
    };
    service->changeMonsterEquipment(monsterId, slots, bind(this, onComplete));
}

void MonsterProxy::onBackground() {
    // The player already sees the held changes as made, and the system may end a game in the background without a
    // word: they go out now, as when the details screen is left.
    if (changeEquipment) sendKernel(KernelNotifications::CHANGE_MONSTER_EQUIPMENT);
}

void MonsterProxy::changeTeam(MonsterTeamVO& offenseTeam, const Ids& offenseIds, MonsterTeamVO& defenseTeam,
                              const Ids& defenseIds) {
    emptyTeam(offenseTeam);
    emptyTeam(defenseTeam);
    fillTeam(offenseTeam, offenseIds);
    fillTeam(defenseTeam, defenseIds);
    if (auto* service = findProxy<MonsterServicesProxy>()) service->changeTeam(offenseIds, defenseIds);
}

void MonsterProxy::emptyTeam(MonsterTeamVO& team) {
    for (const auto& slot : team.slots) {
        if (slot->monsterID.empty()) continue;
        if (MonsterVO* monster = getMonster(slot->monsterID)) monster->removeFromTeam(team.teamType);
        slot->monsterID.clear();
    }
}

void MonsterProxy::fillTeam(MonsterTeamVO& team, const Ids& ids) {
    for (std::size_t i = 0; i < team.slots.size() && i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        team.slots[i]->monsterID = ids[i];
        if (MonsterVO* monster = getMonster(ids[i])) monster->addToTeam(team.teamType);
    }
}

void MonsterProxy::healInstantly(MonsterVO& monster) {
    auto* service = findProxy<MonsterServicesProxy>();
    if (!service) return;
    const double hpBefore = monster.HP();
    const int freeBefore = user().getBalance(CurrencyE::FREE).amount();
    const int premiumBefore = user().getBalance(CurrencyE::PREMIUM).amount();
    const Ref<MonsterVO> held = &monster;
    const auto onHealed = [this, held, hpBefore, freeBefore, premiumBefore] {
        SoundManager::instance().playFX("monster_heal", SoundManager::GUI_GROUP);
        healFully(*held);
        Dudiz::params(held->sku()).set("healed", true);
        const int freeNow = user().getBalance(CurrencyE::FREE).amount();
        const int premiumNow = user().getBalance(CurrencyE::PREMIUM).amount();
        // The event's item fields belong to the heals of items in a fight, and stay out of this one.
        runtime::Json& heal = Dudiz::params(Dudiz::MONSTER_HEAL, true);
        heal.set("monsterSku", held->sku());
        heal.set("monsterLevel", held->level());
        heal.set("hpReceived", held->HP() - hpBefore);
        heal.set("hpTotal", held->HP());
        heal.set("hpMax", held->MAXHP());
        heal.set("freeSpent", freeBefore - freeNow);
        heal.set("freeLeft", freeNow);
        heal.set("premiumSpent", premiumBefore - premiumNow);
        heal.set("premiumLeft", premiumNow);
        Dudiz::hook().commitImpl(Dudiz::MONSTER_HEAL, heal);
    };
    service->healInstantly(monster, monster.healthRegeneration().timeToMax(), bind(this, onHealed));
}

void MonsterProxy::segmentMonster(const domain::Monster& dto, OwnershipE ownership,
                                  const Callback<MonsterVO*>& onComplete) {
    const Ref<MonsterVO> free = getMonster(dto.sku());
    if (getMonster(dto.id()) || !free || free->id() == dto.id()) return onComplete(nullptr);

    const ComplexityE stage = free->complexity();
    deleteMonster(dto.sku());
    requestFreeMonsters(stage, {dto.sku()}, bind(this, [this, free, copy = dto, ownership, stage, onComplete] {
                            free->reduce();
                            free->setId(copy.id());
                            free->ownership = ownership;
                            monsters_.set(copy.id(), free);
                            MonsterUtils::applyDTOMonsterToVOMonster(copy, *free);
                            // A monster whose file was never loaded gets its configuration once the file is there.
                            config().loadMonsters(
                                {copy.sku()}, bind(this, [this, free, copy, stage, onComplete] {
                                    MonsterUtils::configureMonster(*free, config().getMonster(copy.sku()), userSide());
                                    if (stage < ComplexityE::HIGH) return onComplete(free.get());
                                    equipment_->run(OWNED_STEPS, {copy.id()},
                                                    bind(this, [free, onComplete] { onComplete(free.get()); }));
                                }));
                        }));
}

template <class Result>
void MonsterProxy::deliver(Message<Result> response, const Result& result, const Callback<Result>& callback) const {
    if (callback) return callback(result);
    sendKernel(response, result);
}

}  // namespace net
