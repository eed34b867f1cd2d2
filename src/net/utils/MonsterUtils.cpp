/*
 * Fills monsters from two sources, the server's message and the XML configuration, and also heals
 * them, strips their equipment and reports them in combat. Both sources write into the same
 * attribute objects, one the calculated value and the other the base values, and then have the
 * factors worked out. They may come in either order, because a factor is computed only once both
 * values are present. The attributes are reached through the member pointers in
 * `MONSTER_ATTRIBUTES`, so one loop serves each kind.
 */
#include "net/utils/MonsterUtils.h"

#include <cmath>

#include "domain/proto/backpack.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "net/utils/monsterAttributes.h"

namespace net {

using namespace kernel;

namespace {

/// The monster's attribute of that kind, made if need be, at the monster's level.
MonsterAttributeVO& refreshAttribute(MonsterVO& monster, const MonsterAttribute& kind) {
    // An existing attribute is reused, which keeps the values that the other source has already
    // written.
    Ref<MonsterAttributeVO> attribute = (monster.*kind.get)();
    if (!attribute) attribute = make<MonsterAttributeVO>(kind.name);
    attribute->monsterLevel = monster.level();
    (monster.*kind.set)(attribute);
    return *attribute;
}

}  // namespace

Ref<MonsterVO> MonsterUtils::getMonsterVOFromDTO(const domain::Monster& dto, OwnershipE ownership,
                                                 const std::string& activeHint) {
    auto monster = make<MonsterVO>(dto.id(), dto.sku(), ownership);
    applyDTOMonsterToVOMonster(dto, *monster, activeHint);
    return monster;
}

void MonsterUtils::applyDTOMonsterToVOMonster(const domain::Monster& dto, MonsterVO& monster,
                                              const std::string& activeHint) {
    // The level comes first, because `refreshAttribute` copies it into the attributes below.
    monster.setLevel(dto.level());
    monster.setHP(dto.current_health());
    if (dto.has_max_health()) {
        monster.defaultMAXHP = dto.max_health();
        if (dto.has_seconds_to_max_health()) {
            // Not `HP()`, which still includes what the previous regeneration brought.
            monster.healthRegeneration().setup(monster.MAXHP(), dto.seconds_to_max_health(), dto.current_health());
        }
    }
    for (const auto& kind : MONSTER_ATTRIBUTES) {
        // An attribute whose modifier the message lacks is left as it was.
        if ((dto.*kind.hasModifier)()) refreshAttribute(monster, kind).calculated = (dto.*kind.modifier)();
    }
    calculateAttributeFactors(monster);
    // An empty hint does not clear one that the monster already has.
    if (activeHint.empty()) return;
    monster.equipmentHintData = activeHint;
    monster.setEquipmentHint(true);
}

void MonsterUtils::applyKind(MonsterVO& monster, const runtime::Xml& config) {
    monster.sorting = config.intAttribute("sortKey");
    monster.setEL(ElementE::configToEnum(config.attribute("element")));
    monster.setType(MonsterTypeE::configToEnum(config.attribute("type")));
    monster.setRarity(RarityE::configToEnum(config.attribute("rarity")));
    monster.continent = config.intAttribute("continent");
}

void MonsterUtils::configureMonster(MonsterVO& monster, const runtime::Xml& config, std::optional<UserSideE> side) {
    if (side) monster.setSide(*side);
    // The side is set even without a configuration; everything below needs one.
    if (!config) return;
    // Raises a lower complexity to medium and leaves a higher one alone.
    if (monster.complexity() < ComplexityE::MEDIUM) monster.setComplexity(ComplexityE::MEDIUM);
    applyKind(monster, config);
    for (const auto& kind : MONSTER_ATTRIBUTES) {
        MonsterAttributeVO& attribute = refreshAttribute(monster, kind);
        attribute.monsterBase = config.child(kind.element).numberAttribute("base");
        attribute.monsterAddPerLevel = config.child(kind.element).numberAttribute("addPerLevel");
    }
    calculateAttributeFactors(monster);
}

void MonsterUtils::calculateAttributeFactors(MonsterVO& monster) {
    for (const auto& kind : MONSTER_ATTRIBUTES) {
        MonsterAttributeVO* attribute = (monster.*kind.get)();
        // NaN marks a value that has not been filled in, and the factor then stays as it is. With
        // a calculated value of 150 and a base of 100 it becomes 1.5.
        if (!attribute || std::isnan(attribute->calculated) || std::isnan(attribute->monsterBase)) continue;
        attribute->factor = attribute->calculated / attribute->base();
    }
}

void MonsterUtils::healFully(MonsterVO& monster) {
    // Validated before the write, so that `MAXHP()` is read from an up-to-date monster, and again
    // after it, so that callers do not get one with the new health still pending.
    monster.validateNowIfNeeded();
    monster.setHP(monster.MAXHP());
    monster.validateNowIfNeeded();
}

void MonsterUtils::resetEquipment(MonsterVO& monster) {
    monster.skills().clear();
    monster.items().clear();
    monster.talents().clear();
}

void MonsterUtils::analysMonster(const MonsterVO& monster, int position, const CombatLocationVO* location, bool isPvp,
                                 double userLevel, double opponentLevel, int userSize, int opponentSize) {
    runtime::Json& parameters = Dudiz::params(monster.sku());
    parameters.set("level", monster.level());
    parameters.set("hp", monster.HP());
    parameters.set("maxHP", monster.MAXHP());
    parameters.set("position", position);
    // A fight without a location reports empty texts, so both keys are present either way.
    parameters.set("locationId", location ? location->id() : std::string());
    parameters.set("locationKind", location ? location->kind() : std::string());
    parameters.set("combatType", isPvp ? "pvp" : "pve");
    parameters.set("userTeamSize", userSize);
    parameters.set("userTeamLevel", userLevel);
    parameters.set("opponentTeamSize", opponentSize);
    parameters.set("opponentTeamLevel", opponentLevel);
    Dudiz::hook().commitImpl(kernel::analytics::Filled::MonsterInCombat, parameters);
}

}  // namespace net
