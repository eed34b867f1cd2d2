/*
 * Gives the rest of the game one entry point for monsters and passes each call on to the class
 * that does the job. Those classes are made in onRegister and share one MonsterRecords, so what a
 * loader enters there is what the fights, the changes and the collection read. The methods use
 * them without a null check, so none may be called before onRegister has run.
 */
#include "net/model/monsters/MonsterProxy.h"

#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/monsters/EquipmentConfigurator.h"
#include "net/model/monsters/FightActionBuilder.h"
#include "net/model/monsters/LowHealthMarks.h"
#include "net/model/monsters/MonsterCollection.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/MonsterSides.h"
#include "net/model/monsters/OwnedRecordLoader.h"
#include "net/model/monsters/TeamDraw.h"
#include "net/model/monsters/WildRecordLoader.h"
#include "net/model/monsters/monsterJobs.h"
#include "platform/runtime/EventLoop.h"

namespace net {

using namespace kernel;

// The order follows the constructors: the records come first, the configurator before the loaders
// and the fight builder, and the wild loader before the owned one, which takes it as an argument.
// The collection needs both loaders. Moving a line above something it dereferences would
// dereference an empty Ref.
void MonsterProxy::onRegister() {
    records_ = make<MonsterRecords>();
    equipment_ = make<EquipmentConfigurator>(*this, *records_);
    wild_ = make<WildRecordLoader>(*this, *records_, *equipment_);
    owned_ = make<OwnedRecordLoader>(*this, *records_, *equipment_, *wild_);
    fighters_ = make<FightActionBuilder>(*this, *records_, *equipment_);
    changes_ = make<MonsterChangeSender>(*this, *records_);
    sides_ = make<MonsterSides>(*this, *records_);
    lowHealth_ = make<LowHealthMarks>(*records_);
    collection_ = make<MonsterCollection>(*this, *records_, *wild_, *owned_);
    runtime::events().deactivate.add(bind(this, &MonsterProxy::onBackground));
}

// Ends the listening and forgets the data, while the helper objects themselves live on.
void MonsterProxy::onRemove() {
    // Names the same object and method as the add in onRegister, which is how the listener to
    // remove is identified.
    runtime::events().deactivate.remove(bind(this, &MonsterProxy::onBackground));
    // The classes that do its jobs stay: a load that began before the end still finishes through them, and answers.
    records_->clear();
    // Held equipment changes are dropped here, not sent. If they are to reach the server, they
    // have to be sent before the proxy is removed.
    changes_->clear();
}

void MonsterProxy::onBackground() {
    // The player already sees the held changes as made, and the system may end a game in the background without a
    // word: they go out now, as when the details screen is left.
    if (changes_->holdsEquipmentChange()) sendKernel(KernelNotifications::CHANGE_MONSTER_EQUIPMENT);
}

// The result can be null, so check it before use. It is a plain pointer that does not keep the
// record alive; hold a Ref to use the monster in a later callback.
MonsterVO* MonsterProxy::getMonster(const std::string& id) const {
    return records_->get(id);
}

// Requests

void MonsterProxy::requestStageMonsters(ComplexityE complexity, CombatLocationVO& stage, const MapCallback& callback) {
    // Stages, dungeons and bosses share one loader call and differ only in the notification handed
    // to it.
    wild_->requestLocationMonsters(complexity, stage, KernelNotifications::RESPONSE_STAGE_MONSTERS, callback);
}

void MonsterProxy::requestDungeonMonsters(ComplexityE complexity, CombatLocationVO& dungeon,
                                          const MapCallback& callback) {
    wild_->requestLocationMonsters(complexity, dungeon, KernelNotifications::RESPONSE_DUNGEON_MONSTERS, callback);
}

void MonsterProxy::requestBossMonsters(ComplexityE complexity, CombatLocationVO& boss, const MapCallback& callback) {
    wild_->requestLocationMonsters(complexity, boss, KernelNotifications::RESPONSE_BOSS_MONSTERS, callback);
}

void MonsterProxy::requestUserMonsters(ComplexityE complexity, const std::optional<Ids>& ids,
                                       const ListCallback& callback) {
    owned_->requestUserMonsters(complexity, ids, callback);
}

void MonsterProxy::requestPvpMonster(const MonsterTeamVO& team, const PersonVO& person, ComplexityE complexity,
                                     const MapCallback& callback) {
    owned_->requestPvpMonster(team, person, complexity, callback);
}

void MonsterProxy::requestFreeMonsters(ComplexityE complexity, const Ids& skus, const ListCallback& callback,
                                       bool useUserSide) {
    wild_->requestFreeMonsters(complexity, skus, callback, useUserSide);
}

void MonsterProxy::requestMonsterCollection(bool withFree) {
    collection_->requestMonsterCollection(withFree);
}

// Returns its list directly, unlike the requests around it, which take a callback.
MonsterList MonsterProxy::addPvpMonsters(const std::vector<domain::Monster>& monsters) {
    return owned_->addPvpMonsters(monsters);
}

void MonsterProxy::createCombatMessageMonsters(const domain::Team& team, const PersonVO& person, OwnershipE ownership,
                                               const ListCallback& onComplete) {
    owned_->createCombatMessageMonsters(team, person, ownership, onComplete);
}

void MonsterProxy::segmentMonster(const domain::Monster& dto, OwnershipE ownership,
                                  const Callback<MonsterVO*>& onComplete) {
    owned_->segmentMonster(dto, ownership, onComplete);
}

void MonsterProxy::updateSide(UserSideE newSide) {
    sides_->updateSide(newSide);
}

void MonsterProxy::setTutorialLowHpBorder(bool own, double border) {
    lowHealth_->mark(own, border);
}

// Fights

TeamChances MonsterProxy::calculateStageTeamChances(const StageVO& stage) {
    return TeamDraw::stageChances(stage);
}

TeamChances MonsterProxy::calculateCombatLocationTeamChances(const CombatLocationVO& location) {
    return TeamDraw::locationChances(location);
}

Ref<CombatMonsterTeamVO> MonsterProxy::createLocationCombatTeam(const CombatLocationVO& location) {
    // The draw can yield no team, and then the result is null, which the caller has to expect. A
    // drawn team goes through opponents(), so its monsters start at their team level and with full
    // health.
    const MonsterTeamVO* drawn = TeamDraw::draw(location, this);
    return drawn ? fighters_->opponents(*drawn) : nullptr;
}

Ref<CombatMonsterTeamVO> MonsterProxy::createUserCombatTeam() {
    // Uses team() and not opponents(), so the player's monsters enter the fight with the level and
    // health they have now. The offense team is dereferenced unchecked and must be set.
    return fighters_->team(*player(*this).offenseTeam);
}

Ref<CombatMonsterTeamVO> MonsterProxy::createPvpCombatTeam(const PvpOpponentVO& pvp) {
    // Also built with team(), so the opponent's monsters are not healed or levelled first. Their
    // records must already be loaded, since members without a record are left out.
    return fighters_->team(*pvp.team());
}

Ref<CombatMonsterVO> MonsterProxy::getCombatMonster(const std::string& id) const {
    return fighters_->fighter(id);
}

// Changes

void MonsterProxy::changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                          const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                          const EquipmentSlots& talentSlots) {
    changes_->changeMonsterEquipment(monsterId, skillSlots, masterySlots, itemSlots, talentSlots);
}

// The returned batch belongs to the sender and may be gone after the next send, clear or hold for
// another monster.
ChangeMonsterEquipmentsVO& MonsterProxy::holdEquipmentChange(MonsterVO& monster) {
    return changes_->holdEquipmentChange(monster);
}

void MonsterProxy::sendHeldEquipmentChange() {
    changes_->sendHeldEquipmentChange();
}

// Changes the two team objects passed in at once, and the monsters' own team marks with them.
void MonsterProxy::changeTeam(MonsterTeamVO& offenseTeam, const Ids& offenseIds, MonsterTeamVO& defenseTeam,
                              const Ids& defenseIds) {
    changes_->changeTeam(offenseTeam, offenseIds, defenseTeam, defenseIds);
}

void MonsterProxy::healInstantly(MonsterVO& monster) {
    changes_->healInstantly(monster);
}

}  // namespace net
