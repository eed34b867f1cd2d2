/*
 * Fills in the equipment of monsters through a chain of asynchronous steps. `run` takes the steps
 * in order and `runInTurn` takes the monsters in order, and each step hands control back through
 * its callback, so nothing overlaps within one run. Entries come first, from the inventory and
 * from the access lists; the three config steps then only fill entries that a monster's maps
 * already hold, so they have to come later. The talent step goes last, since it raises the monster
 * to HIGH. Beside this chain, `loadEvil` keeps one talent in `evil_` that is shared by all
 * callers.
 */
#include "net/model/monsters/EquipmentConfigurator.h"

#include "kernel/combat/AnimationList.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterRecords.h"
#include "net/model/monsters/monsterJobs.h"
#include "net/model/settings/SharedObjectProxy.h"

namespace net {

using namespace kernel;

namespace {

/// The access lists that apply to a monster, the most general first.
std::vector<std::string> accessIds(const MonsterVO& monster) {
    std::vector<std::string> ids{"all", monster.sku(), ElementE::enumToConfig(monster.EL())};
    // An untyped monster has no list of its type, so three lists are asked for instead of four.
    if (monster.type() != MonsterTypeE::UNTYPED) ids.push_back(MonsterTypeE::enumToConfig(monster.type()));
    return ids;
}

// Only the exact text "1" counts; an empty attribute or a word such as "true" gives false.
bool hindersRequest(const runtime::Xml& config) {
    return config.attribute("hinderEquip") == "1";
}

// No value means that the file names no rarity; the early return keeps an empty text away from
// `configToEnum`.
std::optional<RarityE> rarityOf(const runtime::Xml& config) {
    const std::string rarity = config.attribute("rarity");
    if (rarity.empty()) return std::nullopt;
    return RarityE::configToEnum(rarity);
}

std::optional<ElementE> elementOf(const runtime::Xml& config) {
    const std::string element = config.attribute("element");
    if (element.empty()) return std::nullopt;
    return ElementE::configToEnum(element);
}

/// A whole number, or `fallback` when the attribute is empty or absent.
int intOr(const runtime::Xml& config, std::string_view name, int fallback) {
    // The emptiness test tells a written 0 from no entry: with the fallback -1, "0" gives 0 and an
    // empty attribute gives -1.
    return config.attribute(name).empty() ? fallback : config.intAttribute(name);
}

template <class Map>
std::vector<std::string> skusOf(const Map& equipment) {
    return equipment.keys();
}

/// The entry of a map under a sku, made for the monster if there is none. The access lists decide its unlock level
/// and its place, later lists over earlier ones.
template <class Equipment, class Map>
void enterConfigured(MonsterVO& monster, Map& equipment, const runtime::Xml& access) {
    const std::string sku = access.attribute("id");
    // An entry that is there already, from the server or from an earlier list, is kept and changed
    // in place, so whatever else it holds survives.
    Ref<Equipment> entry = equipment.get(sku);
    if (!entry) {
        entry = make<Equipment>(sku, &monster);
        equipment.set(sku, entry);
    }
    // Both values are overwritten together. If the list "all" gives level 5 and index 2, and the
    // type's list then gives level 3 and index 1, the entry ends with 3 and 1.
    entry->setMinLevel(access.intAttribute("minLevel"));
    entry->index = access.intAttribute("index");
    entry->configured = true;
}

}  // namespace

EquipmentConfigurator::EquipmentConfigurator(mvc::Actor& actor, MonsterRecords& records)
    : actor_(&actor), records_(&records) {}

// A step covers all monsters before the next one begins: steps A and B over keys x and y run as
// A(x), A(y), B(x), B(y). Without steps the callback comes at once.
void EquipmentConfigurator::run(std::vector<Step> steps, const Keys& keys, const Callback<>& onComplete) {
    if (steps.empty()) return onComplete();
    const Step step = steps.front();
    // The step has to leave the list before the lambda below copies it, or the same step would be
    // run again without end.
    steps.erase(steps.begin());
    runInTurn(keys, step, bind(this, [this, steps, keys, onComplete] { run(steps, keys, onComplete); }));
}

// Works through its own copy of the keys. Each call starts the step for one monster and returns;
// the step's callback carries on with the keys that are left.
void EquipmentConfigurator::runInTurn(Keys keys, Step step, const Callback<>& onComplete) {
    while (!keys.empty()) {
        // The record is looked up only when its turn comes, so a key without a record at that
        // moment is skipped and does not stop the chain.
        MonsterVO* monster = records_->get(keys.front());
        keys.erase(keys.begin());
        if (!monster) continue;
        (this->*step)(*monster, bind(this, [this, keys, step, onComplete] { runInTurn(keys, step, onComplete); }));
        return;
    }
    // Reached when no key is left, also when none of the keys had a record, so the caller hears
    // back in either case.
    onComplete();
}

// The callback is passed on as it is, so this step ends when the inventory calls it. Run it before
// `applyMonsterEquipmentInformation`, whose lists then add to the entries found here.
void EquipmentConfigurator::loadMonsterEquipmentInventories(MonsterVO& monster, const Callback<>& onComplete) {
    actor().proxy<InventoryProxy>().loadMonsterEquipment(monster, onComplete);
}

void EquipmentConfigurator::applyMonsterEquipmentInformation(MonsterVO& monster, const Callback<>& onComplete) {
    auto& config = actor().proxy<MonsterConfigLoaderProxy>();
    const auto ids = accessIds(monster);
    // The reference keeps the monster alive while the lists load, even if its record is dropped in
    // the meantime.
    const Ref<MonsterVO> held = &monster;
    config.loadAccesses(ids, bind(this, [this, ids, held, onComplete] {
                            auto& config = actor().proxy<MonsterConfigLoaderProxy>();
                            // The order of `ids` matters here, as each list may override what an
                            // earlier one entered.
                            for (const auto& id : ids) {
                                for (const runtime::Xml& access : config.getAccess(id).children("access")) {
                                    // Equipment whose file is not installed has nothing to show or to do.
                                    const std::string type = access.attribute("type");
                                    const std::string sku = access.attribute("id");
                                    // The type decides which map receives the entry. An access of
                                    // any other type is passed over.
                                    if (type == "monsterskill" && config.hasSkill(sku)) {
                                        enterConfigured<MonsterSkillVO>(*held, held->skills(), access);
                                    } else if (type == "monsteritem" && config.hasItem(sku)) {
                                        enterConfigured<MonsterItemVO>(*held, held->items(), access);
                                    } else if (type == "monstertalent" && config.hasTalent(sku)) {
                                        enterConfigured<MonsterTalentVO>(*held, held->talents(), access);
                                    }
                                }
                            }
                            onComplete();
                        }));
}

// Fills only items that the monster already has, so without any it asks for no files and completes
// at once.
void EquipmentConfigurator::applyConfigItems(MonsterVO& monster, const Callback<>& onComplete) {
    if (monster.items().empty()) return onComplete();
    const Ref<MonsterVO> held = &monster;
    actor().proxy<MonsterConfigLoaderProxy>().loadItems(skusOf(monster.items()), bind(this, [this, held, onComplete] {
                                                            auto& config = actor().proxy<MonsterConfigLoaderProxy>();
                                                            // Read once before the loop, so flags noted while it
                                                            // runs do not change the answer for later items.
                                                            const auto seen = seenList(*held);
                                                            for (auto& [sku, item] : held->items()) {
                                                                // Equipment whose file is not installed keeps what the
                                                                // server or the access list gave it.
                                                                const runtime::Xml file = config.getItem(sku);
                                                                if (!file) continue;
                                                                fillItem(*item, file);
                                                                markNew(*held, *item, seen);
                                                            }
                                                            onComplete();
                                                        }));
}

// Loads in two stages, the mini games and then the skill files, so that the mini games are there
// when `fillSkill` passes their ids on.
void EquipmentConfigurator::applyConfigSkills(MonsterVO& monster, const Callback<>& onComplete) {
    if (monster.skills().empty()) return onComplete();
    const Ref<MonsterVO> held = &monster;
    auto& config = actor().proxy<MonsterConfigLoaderProxy>();
    config.loadMiniGames(bind(this, [this, held, onComplete] {
        // The skus are collected only after the mini games have arrived, and thus include skills
        // entered during that wait.
        actor().proxy<MonsterConfigLoaderProxy>().loadSkills(
            skusOf(held->skills()), bind(this, [this, held, onComplete] {
                auto& config = actor().proxy<MonsterConfigLoaderProxy>();
                const auto seen = seenList(*held);
                for (auto& [sku, skill] : held->skills()) {
                    const runtime::Xml file = config.getSkill(sku);
                    // A skill without a file keeps its values and its "new" mark; `fillSkill` does
                    // the marking for the others, masteries included.
                    if (file) fillSkill(*held, *skill, file, seen);
                }
                onComplete();
            }));
    }));
}

void EquipmentConfigurator::applyConfigTalents(MonsterVO& monster, const Callback<>& onComplete) {
    const Ref<MonsterVO> held = &monster;
    // Shared by both ways out of this step. Unlike items and skills, a monster without talents may
    // not simply complete, as it would then stay below HIGH. Since HIGH tells that the equipment
    // is done, this step belongs after the other two.
    const auto finish = [held, onComplete] {
        // A monster without its own file has nothing to carry equipment for, and stays where it is.
        if (held->complexity() >= ComplexityE::MEDIUM) held->setComplexity(ComplexityE::HIGH);
        onComplete();
    };
    if (monster.talents().empty()) return finish();
    actor().proxy<MonsterConfigLoaderProxy>().loadTalents(skusOf(monster.talents()), bind(this, [this, held, finish] {
                                                              auto& config = actor().proxy<MonsterConfigLoaderProxy>();
                                                              const auto seen = seenList(*held);
                                                              for (auto& [sku, talent] : held->talents()) {
                                                                  const runtime::Xml file = config.getTalent(sku);
                                                                  if (!file) continue;
                                                                  fillTalent(*talent, file);
                                                                  markNew(*held, *talent, seen);
                                                              }
                                                              finish();
                                                          }));
}

// Calls made while the file is still loading each ask for it, and each gets its own callback.
void EquipmentConfigurator::loadEvil(const Callback<>& onComplete) {
    if (evil_) return onComplete();
    actor().proxy<MonsterConfigLoaderProxy>().loadTalents(
        {EVIL_TALENT}, bind(this, [this, onComplete] {
            const runtime::Xml file = actor().proxy<MonsterConfigLoaderProxy>().getTalent(EVIL_TALENT);
            // Tested again because another call may have finished first. Its talent is then kept,
            // so pointers handed out by `evil()` stay valid.
            if (!evil_) {
                // Without a file the talent is still made, under the constant's name, so `evil()`
                // is not null after completion. It gets no monster here, because it is shared.
                evil_ = make<MonsterTalentVO>(file ? file.attribute("id") : std::string(EVIL_TALENT));
                evil_->configured = true;
                fillTalent(*evil_, file);
                // Has to follow `fillTalent`, which sets `enabled` by the player's role; this
                // talent applies whatever that role is.
                evil_->enabled = true;
            }
            onComplete();
        }));
}

void EquipmentConfigurator::fillItem(MonsterItemVO& item, const runtime::Xml& config) const {
    // The role is that of the player at this device, also when the item belongs to another
    // player's monster.
    item.enabled = player(actor()).matchesRole(config.attribute("role"));
    item.slot = config.attribute("slot");
    item.setImpactId(config.attribute("impact"));
    item.setRarity(rarityOf(config));
    item.setPassiveAnimations(make<PassiveAnimations>(config));
    item.hinderEquipRequest = hindersRequest(config);
}

// Takes the plain values first, then the preconditions, then the masteries, and last checks the
// chosen mastery against what the file has brought.
void EquipmentConfigurator::fillSkill(MonsterVO& monster, MonsterSkillVO& skill, const runtime::Xml& config,
                                      const std::vector<std::string>& seen) const {
    skill.enabled = player(actor()).matchesRole(config.attribute("role"));
    skill.setImpactId(config.attribute("impact"));
    skill.setMiniGame(config.attribute("miniGame"));
    skill.kindE = MonsterSkillKindE::configToEnum(config.attribute("kind"));
    skill.setElement(elementOf(config));
    skill.setRarity(rarityOf(config));
    skill.setDamage(config.intAttribute("damage"));
    skill.setMaxCharges(config.intAttribute("maxcharges"));
    skill.setMaxCooldown(config.intAttribute("cooldown"));
    skill.setPassiveAnimations(make<PassiveAnimations>(config));
    skill.setActiveAnimations(make<ActiveAnimations>(config));
    skill.setCombatSorting(config.child("combat").child("sorting").text());
    skill.hinderEquipRequest = hindersRequest(config);
    markNew(monster, skill, seen);

    for (const runtime::Xml& param : config.child("combat").child("preconditions").children("param")) {
        // Each parameter is written as name=value: "a=3" sets a to 3, while a plain "a" has a
        // single part and is skipped. A name that comes twice keeps its last value.
        const auto parts = text::split(param.attribute("attr"), "=");
        if (parts.size() < 2) continue;
        skill.preconditions.set(parts[0], numbers::fromText(parts[1]));
    }

    for (const runtime::Xml& element : config.child("masteries").children("mastery")) {
        const std::string sku = element.attribute("id");
        // A mastery known already, such as one chosen on the server, is filled in place, so a
        // pointer to it remains good.
        Ref<MonsterMasteryVO> mastery = skill.masteries.get(sku);
        if (!mastery) mastery = make<MonsterMasteryVO>(sku, &skill, &monster);
        fillMastery(*mastery, element);
        // Comes after `fillMastery`, because the mark depends on the unlock level set there.
        markNew(monster, *mastery, seen);
        skill.masteries.set(sku, mastery);
    }

    // A chosen mastery that the file does not know has no unlock level of its own, which the skill's level 0 leaves
    // at the unset value: the server remembers a mastery that no longer exists.
    MonsterMasteryVO* chosen = skill.mastery();
    // Has to wait for the loop above, which gives the masteries in the file their levels. If m3 is
    // chosen and the file lists only m1 and m2, m3 is still unset here and is removed.
    if (chosen && chosen->minLevel() == MonsterEquipmentVO::NO_MIN_LEVEL) {
        skill.masteries.erase(chosen->sku);
        // The choice is cleared with the entry, so that the skill does not go on naming a mastery
        // that its map no longer holds.
        skill.setMasterySku({});
    }
}

void EquipmentConfigurator::fillMastery(MonsterMasteryVO& mastery, const runtime::Xml& config) const {
    mastery.setTextureName(config.attribute("icon"));
    mastery.setMinLevel(config.intAttribute("minLevel"));
    // For these three numbers -1 stands for "not given", which keeps a written 0 distinct.
    mastery.setDamage(intOr(config, "damage", -1));
    mastery.setMaxCharges(intOr(config, "maxcharges", -1));
    mastery.setMaxCooldown(intOr(config, "cooldown", -1));
    mastery.setMiniGame(config.attribute("miniGame"));
    mastery.setPassiveAnimations(make<PassiveAnimations>(config));
    mastery.setActiveAnimations(make<ActiveAnimations>(config));
    mastery.setImpactId(config.attribute("impact"));
    mastery.setCombatSorting(config.attribute("sorting"));
    mastery.setElement(elementOf(config));
    // Masteries take no rarity from the file, so the value is emptied explicitly.
    mastery.setRarity(std::nullopt);
    mastery.hinderEquipRequest = hindersRequest(config);
}

// Also serves the shared talent of `loadEvil`, which may pass an empty file and sets `enabled`
// again afterwards.
void EquipmentConfigurator::fillTalent(MonsterTalentVO& talent, const runtime::Xml& config) const {
    talent.enabled = player(actor()).matchesRole(config.attribute("role"));
    talent.setImpactId(config.attribute("impact"));
    talent.setPassiveAnimations(make<PassiveAnimations>(config));
    talent.setElement(elementOf(config));
    talent.setRarity(rarityOf(config));
    talent.hinderEquipRequest = hindersRequest(config);
}

// Empty for monsters that are not the player's. `markNew` leaves those alone before it reads the
// list, so the two ownership tests belong together.
std::vector<std::string> EquipmentConfigurator::seenList(const MonsterVO& monster) const {
    if (monster.ownership != OwnershipE::USER) return {};
    return actor().proxy<SharedObjectProxy>().newSeen().ids;
}

void EquipmentConfigurator::markNew(const MonsterVO& monster, MonsterEquipmentVO& equipment,
                                    const std::vector<std::string>& seen) const {
    if (monster.ownership != OwnershipE::USER) return;
    const std::string id = equipment.seenId();
    const bool wasSeen = lists::contains(seen, id);
    // Equipment in use counts as noticed: its id is sent to be noted, and its mark is left as it
    // was.
    if (!wasSeen && equipment.equipped()) return actor().sendKernel(KernelNotifications::ADD_NEW_FLAG, id);
    // Unseen, unequipped equipment of level 5 is unmarked at shown level 4 and marked from 5 on;
    // once seen, it is unmarked at any level. `std::cmp_less_equal` compares by value even if one
    // side is unsigned, so a negative level would not turn into a huge one.
    equipment.setNewUnseen(std::cmp_less_equal(equipment.minLevel(), monster.shownLevel()) && !wasSeen);
}

}  // namespace net
