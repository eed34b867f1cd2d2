/*
 * Turns the player's changes into slot lists and id lists for MonsterServicesProxy. Equipment
 * changes gather in one held batch, which sendHeldEquipmentChange takes, works out slot by slot
 * and passes to changeMonsterEquipment, the method that sends the request. Slot numbers and teams
 * change locally before the server answers, whereas healing and the analytics fields wait for the
 * answer. Skill slots have to be worked out before mastery slots, because both write into the same
 * mastery map and the second step respects what the first has entered.
 */
#include "net/model/monsters/MonsterChangeSender.h"

#include "domain/proto/backpack.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/equipment/ChangeMonsterEquipmentsVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/model/services/MonsterServicesProxy.h"
#include "net/utils/MonsterUtils.h"

namespace net {

using namespace kernel;

namespace {

// Leaves the value unset when `filling` is null or of another kind than `kind`. The caller reads
// has_value() on the result to learn whether the slot is being filled or emptied.
domain::EquipmentSlot slotOf(domain::EquipmentSlot::EquipmentSlotType type, int index,
                             const MonsterEquipmentVO* filling, std::string_view kind) {
    domain::EquipmentSlot slot;
    slot.set_type(type);
    slot.set_index(static_cast<std::uint32_t>(index));
    if (filling && filling->kind() == kind) slot.set_value(filling->sku);
    return slot;
}

// All talent changes of a batch go to this one slot, so a later added talent overwrites an earlier
// one.
constexpr int TALENT_SLOT = 0;

/// Where the skills go. The equipped unlocked ones fill the slots in their order, while an unequipped one that comes
/// after them keeps a slot free for itself, as long as there are more slots than equipped skills.
std::vector<std::pair<int, Ref<MonsterSkillVO>>> skillAssignments(const std::vector<Ref<MonsterSkillVO>>& available) {
    // With fewer skills than slots, only the first n slots are used: three available skills never
    // reach beyond slot 2.
    const int n = std::min<int>(MonsterSkillVO::MAX_SLOT_AMOUNT, static_cast<int>(available.size()));
    std::vector<int> equipped;
    std::vector<int> unequipped;
    for (int i = 0; i < static_cast<int>(available.size()); ++i) {
        (available[i]->equipped() ? equipped : unequipped).push_back(i);
    }
    // How many slots may stay empty. It is negative when more skills are equipped than fit; then
    // no slot is skipped, and the equipped skills nearest the front of the list get none.
    int free = n - static_cast<int>(equipped.size());
    // Slots are filled from the last to the first. Skills A, B, C, D with A and C equipped and n =
    // 4 give free = 2: D keeps slot 3, C takes slot 2, B keeps slot 1 and A takes slot 0. At most
    // `free` slots are skipped, so the slot number cannot fall below 0 for an assignment.
    int slot = n - 1;
    std::vector<std::pair<int, Ref<MonsterSkillVO>>> assignments;
    while (static_cast<int>(assignments.size()) < n && !equipped.empty()) {
        if (free > 0 && !unequipped.empty() && unequipped.back() > equipped.back()) {
            unequipped.pop_back();
            --free;
        } else {
            assignments.emplace_back(slot, available[equipped.back()]);
            equipped.pop_back();
        }
        --slot;
    }
    // The pairs were gathered from the highest slot down; this puts them in ascending slot order.
    std::reverse(assignments.begin(), assignments.end());
    return assignments;
}

// Lays out the unlocked skills anew and enters only the slots whose content differs from before.
// It also writes the new slot numbers into the skills at once, so a second run on the same batch
// would find nothing left to move.
void computeSkillSlots(ChangeMonsterEquipmentsVO& batch, EquipmentSlots& skillSlots, EquipmentSlots& masterySlots) {
    const MonsterVO& monster = *batch.monster;
    std::vector<Ref<MonsterSkillVO>> available;
    std::vector<int> toReview;
    for (const auto& [sku, skill] : monster.skills()) {
        if (std::cmp_greater(skill->minLevel(), monster.shownLevel())) continue;
        available.push_back(skill);
        // The slots in use are noted before any skill moves, since setSortIndex below overwrites
        // them. Whatever is still in this list at the end has lost its skill.
        if (skill->sortIndex() != MonsterSkillVO::NO_SLOT) toReview.push_back(skill->sortIndex());
    }
    MonsterEquipmentVO::sortList(available);

    for (const auto& [slot, skill] : skillAssignments(available)) {
        std::erase(toReview, slot);
        // A skill that keeps its slot needs no entry, but its slot has already been struck from
        // toReview, so it is not emptied further down.
        if (skill->sortIndex() == slot) continue;
        skillSlots.insert_or_assign(slot, skill);
        // The mastery moves along with its skill; a skill without one enters null, which clears
        // the mastery that the slot held before.
        masterySlots.insert_or_assign(slot, skill->mastery());
        skill->setSortIndex(slot);
    }
    for (const auto& skill : batch.skills.removed()) {
        const int old = skill->sortIndex();
        if (old == MonsterSkillVO::NO_SLOT) continue;
        // A slot that another skill has just taken keeps that entry; writing null here would wipe
        // out the new skill.
        if (!skillSlots.contains(old)) {
            skillSlots.insert_or_assign(old, nullptr);
            masterySlots.insert_or_assign(old, nullptr);
        }
        std::erase(toReview, old);
        skill->setSortIndex(MonsterSkillVO::NO_SLOT);
    }
    // What remains are slots that a skill left by moving. If a skill goes from slot 2 to slot 1
    // and nothing follows it, slot 2 is emptied here, together with its mastery.
    for (const int slot : toReview) {
        if (skillSlots.contains(slot)) continue;
        skillSlots.insert_or_assign(slot, nullptr);
        masterySlots.insert_or_assign(slot, nullptr);
    }
}

/// A mastery of a skill in no slot reaches the server with its skill.
void computeMasterySlots(ChangeMonsterEquipmentsVO& batch, EquipmentSlots& masterySlots) {
    // Removals come first and only fill gaps, so they cannot erase a mastery that moved with its
    // skill.
    for (const auto& mastery : batch.masterys.removed()) {
        const int slot = mastery->sortIndex();
        if (slot != MonsterSkillVO::NO_SLOT && !masterySlots.contains(slot))
            masterySlots.insert_or_assign(slot, nullptr);
    }
    for (const auto& mastery : batch.masterys.added()) {
        const int slot = mastery->sortIndex();
        if (slot == MonsterSkillVO::NO_SLOT) continue;
        const auto entry = masterySlots.find(slot);
        // An added mastery replaces a missing or null entry. When one mastery is exchanged for
        // another in slot 1, the loop above enters null at 1 and this line puts the new one there.
        // An entry that already names a mastery stays.
        if (entry == masterySlots.end() || !entry->second) masterySlots.insert_or_assign(slot, mastery);
    }
}

}  // namespace

MonsterChangeSender::MonsterChangeSender(mvc::Actor& actor, MonsterRecords& records)
    : actor_(&actor), records_(&records) {}

// Sends one request with all the slots given, filled and emptied alike. The monster may have no
// record: the request still goes out, and only the marks on the record are left out.
void MonsterChangeSender::changeMonsterEquipment(const std::string& monsterId, const EquipmentSlots& skillSlots,
                                                 const EquipmentSlots& masterySlots, const EquipmentSlots& itemSlots,
                                                 const EquipmentSlots& talentSlots) {
    const Ref<MonsterVO> monster = records_->get(monsterId);
    if (monster) monster->setEquipInProgress(true);
    // Starts at false for each change and turns true below once a skill fills a slot, so a change
    // that only empties slots or touches other equipment leaves it false.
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

    auto* service = actor().findProxy<MonsterServicesProxy>();
    if (!service) return;
    const std::string sku = monster ? monster->sku() : std::string();
    // The lambda holds the record by Ref until the answer comes. The sku is a separate copy, empty
    // without a record, so that the analytics call does not need one.
    const auto onComplete = [monster, sku, skills, masteries, items, talents](const domain::ResultResponse& reply) {
        if (reply.has_result() && reply.result() == domain::ResultResponse::SUCCESS) {
            runtime::Json& parameters = Dudiz::params(sku);
            if (items) parameters.set("itemsChanged", true);
            if (skills) parameters.set("skillsChanged", true);
            if (masteries) parameters.set("masteriesChanged", true);
            if (talents) parameters.set("talentsChanged", true);
        }
        // Outside the success branch, so that a refused change also ends the progress mark.
        if (monster) monster->setEquipInProgress(false);
    };
    service->changeMonsterEquipment(monsterId, slots, bind(&actor(), onComplete));
}

// There is one batch at most, so turning to another monster sends the first one's changes. The
// reference is good only until the batch is sent or cleared; ask again rather than keep it.
ChangeMonsterEquipmentsVO& MonsterChangeSender::holdEquipmentChange(MonsterVO& monster) {
    if (held_ && held_->monsterId() != monster.id()) sendHeldEquipmentChange();
    if (!held_) held_ = make<ChangeMonsterEquipmentsVO>(monster);
    return *held_;
}

void MonsterChangeSender::sendHeldEquipmentChange() {
    // The local Ref keeps the batch alive while the member is emptied. A change made from here on
    // therefore starts a new batch instead of joining one that is already being sent.
    const Ref<ChangeMonsterEquipmentsVO> batch = held_;
    if (!batch) return;
    held_ = nullptr;
    if (!batch->hasChanges()) return;

    EquipmentSlots skillSlots;
    EquipmentSlots masterySlots;
    EquipmentSlots itemSlots;
    EquipmentSlots talentSlots;
    if (batch->skills.hasChanges()) computeSkillSlots(*batch, skillSlots, masterySlots);
    if (batch->masterys.hasChanges()) computeMasterySlots(*batch, masterySlots);
    if (batch->items.hasChanges()) {
        // Removed before added: when an item in slot 1 is exchanged, null is entered first and
        // then overwritten by the new item. In the other order the slot would end up empty.
        for (const auto& item : batch->items.removed()) itemSlots.insert_or_assign(item->sortIndex(), nullptr);
        for (const auto& item : batch->items.added()) itemSlots.insert_or_assign(item->sortIndex(), item);
    }
    if (batch->talents.hasChanges()) {
        if (!batch->talents.removed().empty()) talentSlots.insert_or_assign(TALENT_SLOT, nullptr);
        for (const auto& talent : batch->talents.added()) talentSlots.insert_or_assign(TALENT_SLOT, talent);
    }
    changeMonsterEquipment(batch->monsterId(), skillSlots, masterySlots, itemSlots, talentSlots);
}

void MonsterChangeSender::clear() {
    skillEquipped_.clear();
    held_ = nullptr;
}

void MonsterChangeSender::changeTeam(MonsterTeamVO& offenseTeam, const Ids& offenseIds, MonsterTeamVO& defenseTeam,
                                     const Ids& defenseIds) {
    // Both teams are emptied before they are filled, so a monster that only changes its slot is
    // taken out and then entered again. The local teams change without waiting for the server.
    emptyTeam(offenseTeam);
    emptyTeam(defenseTeam);
    fillTeam(offenseTeam, offenseIds);
    fillTeam(defenseTeam, defenseIds);
    if (auto* service = actor().findProxy<MonsterServicesProxy>()) service->changeTeam(offenseIds, defenseIds);
}

void MonsterChangeSender::emptyTeam(MonsterTeamVO& team) {
    for (const auto& slot : team.slots) {
        if (slot->monsterID.empty()) continue;
        if (MonsterVO* monster = records_->get(slot->monsterID)) monster->removeFromTeam(team.teamType);
        slot->monsterID.clear();
    }
}

void MonsterChangeSender::fillTeam(MonsterTeamVO& team, const Ids& ids) {
    // Stops at the shorter of the two lists. An empty id leaves its slot empty but still counts as
    // a position, so {"a", "", "b"} fills slots 0 and 2.
    for (std::size_t i = 0; i < team.slots.size() && i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        team.slots[i]->monsterID = ids[i];
        if (MonsterVO* monster = records_->get(ids[i])) monster->addToTeam(team.teamType);
    }
}

void MonsterChangeSender::healInstantly(MonsterVO& monster) {
    auto* service = actor().findProxy<MonsterServicesProxy>();
    if (!service) return;
    UserVO& user = player(actor());
    // Health and both balances are read before the request, because the event reports differences:
    // 500 before and 450 at the answer gives 50 spent and 450 left.
    const double hpBefore = monster.HP();
    const int freeBefore = user.getBalance(CurrencyE::FREE).amount();
    const int premiumBefore = user.getBalance(CurrencyE::PREMIUM).amount();
    const Ref<MonsterVO> held = &monster;
    const auto onHealed = [this, held, hpBefore, freeBefore, premiumBefore] {
        SoundManager::instance().playFX("monster_heal", SoundManager::GUI_GROUP);
        MonsterUtils::healFully(*held);
        Dudiz::params(held->sku()).set("healed", true);
        const int freeNow = player(actor()).getBalance(CurrencyE::FREE).amount();
        const int premiumNow = player(actor()).getBalance(CurrencyE::PREMIUM).amount();
        // The event's item fields belong to the heals of items in a fight, and stay out of this one.
        Dudiz::hook().commit(Dudiz::MonsterHeal{.monsterSku = held->sku(),
                                                .monsterLevel = held->level(),
                                                .hpReceived = held->HP() - hpBefore,
                                                .hpTotal = held->HP(),
                                                .hpMax = held->MAXHP(),
                                                .freeSpent = freeBefore - freeNow,
                                                .freeLeft = freeNow,
                                                .premiumSpent = premiumBefore - premiumNow,
                                                .premiumLeft = premiumNow});
    };
    service->healInstantly(monster, monster.healthRegeneration().timeToMax(), bind(&actor(), onHealed));
}

}  // namespace net
