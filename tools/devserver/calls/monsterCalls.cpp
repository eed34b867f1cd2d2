// Equipment, training, healing and teams.

#include "devserver/calls/Api.h"
#include "devserver/rules/economy.h"
#include "devserver/rules/messages.h"
#include "devserver/rules/monsters.h"
#include "devserver/rules/rivals.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/utils/BalanceUtils.h"
#include "platform/core/numbers.h"

namespace devserver {
namespace {

using namespace domain;

constexpr int TEAM_SIZE = 3;

struct SlotKind {
    EquipmentSlot::EquipmentSlotType type;
    const char* access;
};

// The order matters to `changeEquipment`, which applies the kinds in turn: a skill must be in its
// slot before the mastery that belongs to it is checked. Masteries share the access list of skills
// because they are unlocked through their skill.
constexpr SlotKind SLOT_KINDS[] = {{EquipmentSlot::SKILL, "monsterskill"},
                                   {EquipmentSlot::MASTERY, "monsterskill"},
                                   {EquipmentSlot::ITEM, "monsteritem"},
                                   {EquipmentSlot::TALENT, "monstertalent"}};

// The span refers to the monster's own storage, so writing through it equips the monster, and it
// must not outlive the monster. The single talent appears as one slot, at index 0. An unknown type
// gives no slots, which makes every index invalid.
std::span<std::string> slotsOf(OwnedMonster& monster, EquipmentSlot::EquipmentSlotType type) {
    switch (type) {
        case EquipmentSlot::SKILL: return monster.skills;
        case EquipmentSlot::MASTERY: return monster.masteries;
        case EquipmentSlot::ITEM: return monster.items;
        case EquipmentSlot::TALENT: return {&monster.talent, 1};
        default: return {};
    }
}

/// The level from which a kind of monster may carry a piece of equipment; none when it never may.
std::optional<int> unlockLevel(const GameConfig& config, const std::string& sku, const char* accessType,
                               const std::string& piece) {
    for (const Xml& access : config.accesses(sku, accessType)) {
        if (access.attribute("id") == piece) return intOf(access, "minLevel");
    }
    return std::nullopt;
}

// A mastery is judged by the skill in the slot of the same index, and its own level requirement is
// added to that of the skill: a skill from level 10 with a mastery `minLevel` of 5 needs a monster
// of level 15. Other pieces need only their own level. The caller must have checked the index,
// since `at` throws something other than a `Refusal`.
bool mayCarry(const GameConfig& config, const std::string& sku, const OwnedMonster& monster, const SlotKind& kind,
              const EquipmentSlot& slot) {
    const bool isMastery = kind.type == EquipmentSlot::MASTERY;
    const std::string& piece = isMastery ? monster.skills.at(slot.index()) : slot.value();
    const std::optional<int> level = unlockLevel(config, sku, kind.access, piece);
    if (!level) return false;
    if (!isMastery) return *level <= monster.level;

    const Xml mastery = config["monsterskills/" + piece].child("masteries").childWith("id", slot.value());
    return mastery && *level + intOf(mastery, "minLevel") <= monster.level;
}

MonsterEquipmentInventoryResponse getMonsterEquipment(Call& call, const MonsterEquipmentInventoryRequest& request) {
    const std::string& id = request.monster_id();
    // The part of the id before the first underscore is looked up as a rival's; when no rival is
    // found, the monster is sought among the caller's own. `owner` is a copy, so nothing done here
    // reaches the stored player.
    Player owner = findRival(call, id.substr(0, id.find('_'))).value_or(call.player);
    const std::string sku = skuOfOwn(owner, id);

    // The client asks once per run, so it is told of the items that later levels will unlock too.
    MonsterEquipmentInventoryResponse response;
    for (const Xml& item : call.config.accesses(sku, "monsteritem"))
        response.add_items()->set_sku(item.attribute("id"));
    for (const SlotKind& kind : SLOT_KINDS) {
        const std::span<std::string> slots = slotsOf(owner.monsters.at(sku), kind.type);
        for (unsigned index = 0; index < slots.size(); ++index) {
            // An empty slot is left out of the reply, so the index is sent with each piece and the
            // positions in the list mean nothing.
            if (slots[index].empty()) continue;
            EquipmentSlot& slot = *response.add_slots();
            slot.set_type(kind.type);
            slot.set_index(index);
            slot.set_value(slots[index]);
        }
    }
    return response;
}

void changeEquipment(Call& call, const MonsterEquipmentChangeRequest& request) {
    const std::string sku = skuOfOwn(call.player, request.monster_id());
    OwnedMonster& monster = call.player.monsters.at(sku);
    // Both values are read under the old equipment. The comparison at the end needs the old
    // recovery time, and the health reached so far is what the new rate starts from.
    const double health = currentHealth(call, sku);
    const int recovery = recoverySeconds(call, sku);

    // Going by kind first makes the result independent of the order in the request: all skills are
    // placed before any mastery is checked. Slots that the request does not name keep what they
    // hold.
    for (const SlotKind& kind : SLOT_KINDS) {
        for (const EquipmentSlot& slot : request.slots()) {
            if (slot.type() != kind.type) continue;
            const std::span<std::string> slots = slotsOf(monster, kind.type);
            // Must come before the index is used, as a span does not check its subscripts.
            require(slot.index() < slots.size(), "No such slot", INVENTORY_ITEM);
            // An empty value takes the piece out of its slot and needs no permission.
            require(slot.value().empty() || mayCarry(call.config, sku, monster, kind, slot),
                    sku + " cannot carry " + slot.value(), INVENTORY_ITEM);
            slots[slot.index()] = slot.value();
            // A mastery belongs to the skill it was chosen for. Naming a skill clears it even when
            // the skill stays the same, so a request that wants to keep the mastery must name it
            // too; it is then set again in the next round of the outer loop.
            if (kind.type == EquipmentSlot::SKILL) monster.masteries.at(slot.index()).clear();
        }
    }
    // A new rate of recovery counts from now on.
    if (recoverySeconds(call, sku) != recovery) setHealth(call, sku, health);
}

// With ids, the reply has one entry for each of them in the order of the request, repeats
// included; without any, it lists everything in the player's inventory.
FunctionalItemsInventoryResponse getFunctionalItems(Call& call, const FunctionalItemsInventoryRequest& request) {
    require(request.user_id() == call.player.id, "Not the player's inventory");
    FunctionalItemsInventoryResponse response;
    for (const std::string& id : request.itemids()) *response.add_items() = itemMessage(call.player, id);
    if (!request.itemids().empty()) return response;

    for (const auto& [id, amount] : call.player.items) *response.add_items() = itemMessage(call.player, id);
    return response;
}

void train(Call& call, const IdRequest& request) {
    const std::string sku = skuOfOwn(call.player, request.id());
    int& level = call.player.monsters.at(sku).level;
    const Xml entry = call.config.monsterLevel(level);
    // Past the last level the configuration is expected to give the same entry again, so two equal
    // entries mean that there is no further level.
    require(entry != call.config.monsterLevel(level + 1), "The monster is at the highest level");

    // A monster without points yet gets an entry of 0. The cost is taken off before the check: 40
    // points at a cost of 50 leave -10 and are refused, which is sound only because a refused
    // call's player is dropped.
    int& points = call.player.trainingPoints[sku];
    points -= intOf(entry, "tpBase");
    require(points >= 0, "Not enough training points", INSUFFICIENT_TRAINING_POINTS);

    const auto rarity = kernel::RarityE::configToEnum(call.config["monsters/" + sku].attribute("rarity"));
    const Xml price = entry.child("price");
    // Cost and price both come from the entry of the level being left. The rarity scales the
    // price: an amount of 100 with a modifier of 1.5 costs 150.
    pay(call.player, price.attribute("currency"), numbers::toInt32(intOf(price, "amount") * rarity.modifier()));
    ++level;
    // Follows the level increase, so that the monster is filled up to the maximum of its new
    // level.
    setHealth(call, sku, maxHealth(call, sku));
}

void instantHeal(Call& call, const InstantHealRequest& request) {
    const std::string sku = skuOfOwn(call.player, request.monster_id());
    const double full = maxHealth(call, sku);
    const double missing = (full - currentHealth(call, sku)) / full;
    // The wait still needed is the missing share of a full recovery, rounded up to whole seconds:
    // at 150 of 200 health and 3600 seconds for a full recovery, a quarter is missing, which makes
    // 900. The client's `rest` is checked against this before it sets the price.
    requireWaitAtMost(request.rest(), numbers::toInt64(std::ceil(missing * recoverySeconds(call, sku))));
    pay(call.player, "free", kernel::BalanceUtils::calculateSkipTimeFreeAmount(static_cast<int>(request.rest())));
    setHealth(call, sku, full);
}

// Ids are resolved before they are compared, so two ids that lead to the same monster count as a
// duplicate. An empty team is valid, and so is any size up to `TEAM_SIZE`.
std::vector<std::string> teamOf(const Player& player, const google::protobuf::RepeatedPtrField<std::string>& ids) {
    std::vector<std::string> team;
    for (const std::string& id : ids) team.push_back(skuOfOwn(player, id));
    const bool distinct = std::set(team.begin(), team.end()).size() == team.size();
    require(distinct && team.size() <= TEAM_SIZE, "Not a valid team", TEAM_SLOT);
    return team;
}

void changeTeam(Call& call, const ChangeTeamRequest& request) {
    // Each team is checked on its own, so one monster may stand in both. If the defense is
    // refused, the new offense has already been stored and goes with the dropped player.
    call.player.offense = teamOf(call.player, request.offense_ids());
    call.player.defense = teamOf(call.player, request.defense_ids());
}

}  // namespace

void addMonsterCalls(Api& api) {
    api.add("InventoryService/getMonsterEquipment", getMonsterEquipment);
    api.add("InventoryService/getFunctionalItems", getFunctionalItems);
    api.add("MonsterService/changeEquipment", changeEquipment);
    api.add("MonsterService/train", train);
    api.add("MonsterService/instantHeal", instantHeal);
    api.add("MonsterService/changeTeam", changeTeam);
}

}  // namespace devserver
