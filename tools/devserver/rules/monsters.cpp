/*
 * Works out a monster's figures from its level, its items and the configuration, and adds new
 * monsters to a player. Health is stored as a value with the moment at which it held;
 * currentHealth adds the recovery since then, and setHealth writes both together. The figures look
 * the monster up with `at`, so it must be in the player's map first.
 */
#include "devserver/rules/monsters.h"

#include "platform/core/numbers.h"

namespace devserver {
namespace {

/// The regeneration rate at which a monster recovers twice as fast as the level table says.
constexpr double DOUBLING_REGENERATION_RATE = 100;
/// A duplicate is worth this many victories over it.
constexpr int DUPLICATE_WORTH = 3;

}  // namespace

std::string monsterId(const Player& owner, const std::string& sku) {
    return owner.id + "_" + sku;
}

std::string skuOfOwn(const Player& player, const std::string& id) {
    // Cuts at the last underscore, so a sku must not contain one, though the owner's id may.
    // Building the id again and comparing refuses another owner's monster of the same kind.
    const std::string sku = id.substr(id.rfind('_') + 1);
    require(player.monsters.contains(sku) && id == monsterId(player, sku), "Not a monster of the player: " + id);
    return sku;
}

double attributeOf(const Call& call, const std::string& sku, std::string_view attribute) {
    const Xml growth = call.config["monsters/" + sku].child(attribute);
    return realOf(growth, "base") + call.player.monsters.at(sku).level * realOf(growth, "addPerLevel");
}

int maxHealth(const Call& call, const std::string& sku) {
    return numbers::toInt32(std::floor(3 * attributeOf(call, sku, "health") + 50));
}

int recoverySeconds(const Call& call, const std::string& sku) {
    const double base = realOf(call.config.monsterLevel(call.player.monsters.at(sku).level), "regenerationBaseTime");
    const double speed = 1 + attributeOf(call, sku, "regenerationrate") / DOUBLING_REGENERATION_RATE;
    // A base time of 600, a rate of 100 and an item factor of 1.5 give 600 / 2 / 1.5 = 200
    // seconds. The minimum of 1 keeps currentHealth from dividing by zero.
    return std::max(1, numbers::toInt32(base / speed / itemFactor(call, sku, "recovery")));
}

double itemFactor(const Call& call, const std::string& sku, std::string_view bonus) {
    // Bonuses add up instead of multiplying: 20 and 30 give a factor of 1.5.
    double percent = 100;
    for (const std::string& item : call.player.monsters.at(sku).items)
        percent += realOf(call.config["monsteritems/" + item], bonus);
    return percent / 100;
}

double currentHealth(const Call& call, const std::string& sku) {
    const OwnedMonster& monster = call.player.monsters.at(sku);
    const double full = maxHealth(call, sku);
    // A moment that lies ahead counts as no rest. With 55 of 110 health, 50 seconds into a
    // recovery time of 200, the result is 55 + 110 * 50 / 200 = 82.5.
    const auto rested = static_cast<double>(std::max<Seconds>(0, call.now - monster.healthAt));
    return std::min(full, monster.health + full * rested / recoverySeconds(call, sku));
}

void setHealth(Call& call, const std::string& sku, double health) {
    OwnedMonster& monster = call.player.monsters.at(sku);
    monster.health = std::clamp<double>(health, 0, maxHealth(call, sku));
    monster.healthAt = call.now;
}

void addMonster(Call& call, const std::string& sku, int level) {
    require(bool(call.config["monsters/" + sku]), "No such monster: " + sku, domain::CONFIGURATION);
    // Replaces the whole entry, items included. It must come before setHealth, which reads the new
    // level through maxHealth.
    OwnedMonster& monster = call.player.monsters[sku] = {.level = level};
    setHealth(call, sku, maxHealth(call, sku));

    std::vector<Xml> skills = call.config.accesses(sku, "monsterskill");
    std::erase_if(skills, [level](const Xml& skill) { return intOf(skill, "minLevel") > level; });
    // The list is sorted by unlocking, so its end holds the latest skills: of six the last four
    // are taken, while two fill the first two slots.
    const auto latest = std::span(skills).last(std::min(skills.size(), monster.skills.size()));
    std::ranges::transform(latest, monster.skills.begin(), [](const Xml& skill) { return skill.attribute("id"); });
}

void gainMonster(Call& call, const std::string& sku, int level) {
    if (!call.player.monsters.contains(sku)) return addMonster(call, sku, level);
    // The points follow the level of the monster gained, not of the one owned.
    call.player.trainingPoints[sku] += DUPLICATE_WORTH * trainingYield(call.config, level);
}

int trainingYield(const GameConfig& config, int level) {
    return intOf(config.monsterLevel(level), "xpBase");
}

}  // namespace devserver
