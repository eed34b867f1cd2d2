/*
 * Turns the player's state, the configuration and the moment of the call into protocol messages,
 * without changing any of them. Small builders fill one message each, and two functions gather
 * them: bootstrapMessage sends a full picture, while addChanges compares the player with a copy
 * from before and sends what differs. A change to a shared builder therefore shows in both
 * replies. Values that run with the clock, such as health, waits and countdowns, are worked out
 * from call.now as the message is built.
 */
#include "devserver/rules/messages.h"

#include "devserver/rules/economy.h"
#include "devserver/rules/monsters.h"
#include "devserver/rules/progress.h"
#include "domain/proto/bootstrap.pb.h"
#include "platform/core/text.h"

namespace devserver {
namespace {

using namespace domain;

// A currency whose upper-case name the enum lacks goes out as FREE, because a failed parse leaves
// the type as it was.
Balance balanceMessage(const Player& player, const std::string& currency) {
    Currency type = FREE;
    Currency_Parse(text::toUpper(currency), &type);
    Balance balance;
    balance.set_type(type);
    balance.set_value(valueOf(player.balances, currency));
    return balance;
}

// The player must own the monster, since `at` throws for a missing sku. The health sent is the one
// regenerated up to call.now, not the stored one.
Monster monsterMessage(const Call& call, const std::string& sku) {
    Monster monster;
    monster.set_id(monsterId(call.player, sku));
    monster.set_sku(sku);
    monster.set_level(call.player.monsters.at(sku).level);
    monster.set_current_health(currentHealth(call, sku));
    monster.set_max_health(maxHealth(call, sku));
    monster.set_seconds_to_max_health(recoverySeconds(call, sku));
    monster.set_health_modifier(attributeOf(call, sku, "health"));
    monster.set_damage_modifier(attributeOf(call, sku, "damage"));
    monster.set_luck_modifier(attributeOf(call, sku, "luck"));
    monster.set_regeneration_rate_modifier(attributeOf(call, sku, "regenerationrate"));
    return monster;
}

MonsterTrainingPoints trainingMessage(const Player& player, const std::string& sku) {
    MonsterTrainingPoints training;
    training.set_sku(sku);
    training.set_points(valueOf(player.trainingPoints, sku));
    return training;
}

// A slot without a chest carries nothing but its id, which is also how addChanges reports a chest
// that has gone.
ChamberSlot slotMessage(const Call& call, int id) {
    ChamberSlot slot;
    slot.set_id(id);
    if (!call.player.chests.contains(id)) return slot;

    const Chest& chest = call.player.chests.at(id);
    ChamberSlot::Rarity rarity = ChamberSlot::COMMON;
    ChamberSlot::Rarity_Parse(text::toUpper(chest.rarity), &rarity);
    slot.set_rarity(rarity);
    slot.set_level(chest.level);
    // An opening moment of 0 means that the unlock has not started, so the cooldown stays unset.
    if (chest.opensAt != 0) slot.set_cooldown(call.secondsUntil(chest.opensAt));
    return slot;
}

/// The first bonus is held back until the first tutorials are over, since its popup would get in their way.
bool bonusIsSupplied(const Call& call) {
    // The flag is also true while the first tutorials run, so finishing them can flip it with the
    // bonus itself unchanged; addChanges checks for that.
    return call.player.bonus.claimed || !initialTutorialCompleted(call);
}

DailyBonus bonusMessage(const Call& call) {
    DailyBonus bonus;
    bonus.set_login_count_row(call.player.bonus.streak);
    bonus.set_days_played(call.player.bonus.daysPlayed);
    bonus.set_delta_next_day(call.secondsUntil(nextDayAt(call.player)));
    bonus.set_supplied(bonusIsSupplied(call));
    return bonus;
}

/// The amount stays 0, for which the client shows the least that the resource yields.
Spot spotMessage(const Call& call, const std::string& id, int waitUnit) {
    Spot spot;
    spot.set_id(id);
    spot.set_resource(call.config.spot(id).attribute("resource"));
    // Rounds up, so that a started unit counts in full: 61 seconds left with a unit of 60 give (61
    // + 59) / 60 = 2. With a unit of 1 the seconds go out as they are.
    spot.set_wait((call.secondsUntil(valueOf(call.player.spotsReadyAt, id)) + waitUnit - 1) / waitUnit);
    spot.set_amount(spotYield(call.config, id));
    return spot;
}

User userMessage(const Call& call) {
    const Player& player = call.player;
    User user;
    user.set_locale(player.language.empty() ? player.signInLanguage : player.language);
    if (!player.lastLocation.empty()) user.set_last_stage(player.lastLocation);
    if (!player.country.empty()) user.set_country_code(player.country);
    if (User::UserRole_IsValid(player.role)) user.set_role(static_cast<User::UserRole>(player.role));
    for (const auto& [currency, amount] : player.balances) *user.add_balances() = balanceMessage(player, currency);
    *user.add_team() = teamMessage(player, true);
    *user.add_team() = teamMessage(player, false);
    for (const std::string& tutorial : player.tutorials) user.add_tutorials(tutorial);
    // A story and its slide travel as one text: slide 3 of "intro" becomes "intro_3".
    for (const auto& [story, slide] : player.stories) user.add_stories(fmt::format("{}_{}", story, slide));
    for (const std::string& game : player.unseenMiniGames) user.add_mini_games(game);
    user.set_seed(player.seed);
    user.set_side_switched(player.sideChanges);
    user.set_login_count(player.loginCount);
    user.set_initial_tutorial_completed(initialTutorialCompleted(call));
    return user;
}

/// Every product with a `sale` attribute is on sale for the day that lies ahead, whenever that begins.
void addSales(const Call& call, BootstrapResponse& response) {
    for (const Xml& product : call.config["shop/products"].children()) {
        if (!product.hasAttribute("sale")) continue;
        Sale& sale = *response.add_sales();
        sale.set_start(0);
        sale.set_end(DAY);
        sale.set_percent(intOf(product, "sale"));
        sale.add_targets(product.attribute("type") + "_" + product.attribute("sku"));
    }
}

/// The keys whose entries differ, came or went.
template <class Key, class Value>
std::set<Key> changedKeys(const std::map<Key, Value>& before, const std::map<Key, Value>& after) {
    // With {a: 1, b: 2} before and {b: 3, c: 1} after, the first loop finds b and c and the second
    // adds a. Callers must cope with keys that are no longer in `after`.
    std::set<Key> keys;
    for (const auto& [key, value] : after) {
        if (!before.contains(key) || before.at(key) != value) keys.insert(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.contains(key)) keys.insert(key);
    }
    return keys;
}

/// The part that stages, dungeons and bosses share.
template <class Location>
Location locationMessage(const Call& call, const Xml& location, const LocationState& state) {
    Location message;
    message.set_id(location.attribute("id"));
    if (state.readyAt > call.now) message.set_wait(call.secondsUntil(state.readyAt));
    return message;
}

// A location without a record yields a fresh state, with no stars and ready at once, and is not
// added to the player.
LocationState stateOf(const Call& call, const Xml& location) {
    return valueOf(call.player.locations, GameConfig::keyOf(location));
}

}  // namespace

Person personMessage(const Player& player) {
    Person person;
    person.set_id(player.id);
    person.set_display_name(player.name);
    person.set_level(player.level);
    person.set_xp(player.xp);
    person.set_rating(player.rating);
    person.set_stars(starsOf(player));
    if (Person::UserSide_IsValid(player.side)) person.set_side(static_cast<Person::UserSide>(player.side));
    if (Person::Gender_IsValid(player.gender)) person.set_gender(static_cast<Person::Gender>(player.gender));
    return person;
}

Team teamMessage(const Player& player, bool offense) {
    Team team;
    team.set_type(offense ? Team::OFFENSE : Team::DEFENSE);
    for (const std::string& sku : offense ? player.offense : player.defense) team.add_slots(monsterId(player, sku));
    return team;
}

Achievement achievementMessage(const Player& player, const std::string& id) {
    const AchievementState state = valueOf(player.achievements, id);
    Achievement achievement;
    achievement.set_id(id);
    achievement.set_progress(state.progress);
    achievement.set_rewards_collected(state.rewardsCollected);
    return achievement;
}

// An item that has left the map is reported with amount 0, which lets addChanges announce its
// loss.
FunctionalItem itemMessage(const Player& player, const std::string& id) {
    FunctionalItem item;
    item.set_id(id);
    item.set_amount(valueOf(player.items, id));
    return item;
}

Stage stageMessage(const Call& call, const Xml& location) {
    const LocationState state = stateOf(call, location);
    auto stage = locationMessage<Stage>(call, location, state);
    stage.set_stars(state.stars);
    stage.set_progress(state.progress);
    return stage;
}

Dungeon dungeonMessage(const Call& call, const Xml& location) {
    const LocationState state = stateOf(call, location);
    auto dungeon = locationMessage<Dungeon>(call, location, state);
    dungeon.set_defeated(state.defeated);

    // A dungeon with an opening time is open and closed in turns of that length.
    const Seconds turn = intOf(location.child("active"), "duration") * HOUR;
    // Without an opening time the duration reads as 0; returning here leaves the field unset and
    // avoids a division by zero below.
    if (turn <= 0) return dungeon;
    // Turns are counted from 1970, so dungeons with the same duration switch together for
    // everyone. The result lies between 1 and the turn's length, never 0, so its sign always shows
    // which kind of turn it is. With a duration of 2, a turn has 7200 seconds: at 3000 the turn is
    // number 0 and the value is -4200, at 10000 it is number 1 and the value is 4400.
    const auto untilTheTurn = static_cast<int>(turn - call.now % turn);
    dungeon.set_active(call.now / turn % 2 == 0 ? -untilTheTurn : untilTheTurn);
    return dungeon;
}

Boss bossMessage(const Call& call, const Xml& location) {
    const LocationState state = stateOf(call, location);
    auto boss = locationMessage<Boss>(call, location, state);
    boss.set_defeated(state.defeated);
    return boss;
}

Continent continentMessage(const Call& call, const std::string& id) {
    const Xml map = call.config["continent_" + id];
    require(bool(map), "No such continent: " + id);

    Continent continent;
    for (const Xml& stage : map.children("stage")) *continent.add_stages() = stageMessage(call, stage);
    for (const Xml& dungeon : map.children("dungeon")) *continent.add_dungeons() = dungeonMessage(call, dungeon);
    for (const Xml& boss : map.children("boss")) *continent.add_bosses() = bossMessage(call, boss);
    // A unit of 1 sends the waits in seconds, whereas addChanges sends them in minutes.
    for (const Xml& spot : map.children("spot")) *continent.add_spots() = spotMessage(call, spot.attribute("id"), 1);
    return continent;
}

// Until the player has a last location, the map sent is that of continent "1_1"; afterwards it is
// the one that holds the location.
BootstrapResponse bootstrapMessage(const Call& call) {
    const Player& player = call.player;
    BootstrapResponse response;
    *response.mutable_user() = userMessage(call);
    *response.mutable_person() = personMessage(player);
    *response.mutable_daily_bonus() = bonusMessage(call);
    *response.mutable_continent() =
        continentMessage(call, player.lastLocation.empty() ? "1_1" : GameConfig::continentOf(player.lastLocation));
    addSales(call, response);
    // Goes by the configured slots instead of the player's chests, so that empty slots are sent as
    // well.
    for (const Xml& slot : call.config["chamber"].children())
        *response.add_chamber() = slotMessage(call, intOf(slot, "id"));
    for (const auto& [sku, monster] : player.monsters) *response.add_monsters() = monsterMessage(call, sku);
    for (const auto& [sku, points] : player.trainingPoints)
        *response.add_training_points() = trainingMessage(player, sku);
    for (const auto& [id, state] : player.achievements) *response.add_achievements() = achievementMessage(player, id);
    return response;
}

// Takes `before` by value because a Call needs a player that it may change, and one is built from
// it at the end. Locations and teams are not compared, so changes to them do not travel this way.
void addChanges(const Call& call, Player before, BackPack& backPack) {
    const Player& after = call.player;
    for (const auto& id : changedKeys(before.achievements, after.achievements))
        *backPack.add_achievements() = achievementMessage(after, id);
    // Monsters are compared by their stored health and its moment, so mere regeneration sends
    // nothing.
    for (const auto& sku : changedKeys(before.monsters, after.monsters))
        *backPack.add_monster() = monsterMessage(call, sku);
    for (const auto& currency : changedKeys(before.balances, after.balances))
        *backPack.add_user_balances() = balanceMessage(after, currency);
    for (const auto& id : changedKeys(before.items, after.items)) *backPack.add_items() = itemMessage(after, id);
    for (const auto& sku : changedKeys(before.trainingPoints, after.trainingPoints))
        *backPack.add_training_points() = trainingMessage(after, sku);
    for (const int slot : changedKeys(before.chests, after.chests)) *backPack.add_chamber() = slotMessage(call, slot);
    for (const auto& id : changedKeys(before.spotsReadyAt, after.spotsReadyAt))
        *backPack.add_spots() = spotMessage(call, id, MINUTE);

    if (before.level != after.level || before.xp != after.xp) {
        backPack.set_user_level(after.level);
        backPack.set_user_xp(after.xp);
    }
    // The old flag is worked out with the same configuration and moment, so a difference can only
    // come from the player.
    const bool wasSupplied = bonusIsSupplied({call.config, before, call.now, call.chance});
    if (before.bonus != after.bonus || wasSupplied != bonusIsSupplied(call))
        *backPack.mutable_daily_bonus() = bonusMessage(call);
}

}  // namespace devserver
