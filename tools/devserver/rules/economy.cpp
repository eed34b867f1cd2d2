/*
 * Changes what the player of a call owns: currency, items, monsters, chests, training points and
 * experience. Prices go through `pay`, and rewards read from the configuration are rolled and
 * handed to `grant`. Chances and ranges are drawn from the call's own source of chance, so the
 * order of the draws affects the results.
 */
#include "devserver/rules/economy.h"

#include "devserver/rules/monsters.h"
#include "kernel/utils/BalanceUtils.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace devserver {

void pay(Player& player, const std::string& currency, int amount) {
    require(amount >= 0, "Not a price");
    // With 30 free and a price of 100, 70 are missing. Their premium price is paid, the amount
    // falls to 30 and the free balance ends at 0.
    const int missing = amount - player.balances[currency];
    if (missing > 0) {
        require(currency == "free", "Not enough " + currency + " currency", domain::INSUFFICIENT_BALANCE);
        // The recursion is one step deep, since "premium" fails the check above when it runs
        // short. That refusal comes before any free currency is taken.
        pay(player, "premium", kernel::BalanceUtils::premiumPriceForFreeCurrency(missing));
        amount -= missing;
    }
    player.balances[currency] -= amount;
}

void grant(Call& call, const std::string& type, const std::string& id, int amount) {
    if (type == "currency") call.player.balances[id] += amount;
    if (text::toLower(type) == "functionalitem") call.player.items[id] += amount;
    // A monster comes once and at level 1, whatever the amount. A type that matches none of the
    // three lines grants nothing.
    if (type == "monster") gainMonster(call, id, 1);
}

int rollAmount(const Call& call, const Xml& element, double factor) {
    // A single number splits into one part, which is then both the first and the last: "5" gives 5
    // to 5. The range "60-120" with a factor of 1.5 rolls from 90 to 180.
    const std::vector<std::string> bounds = text::split(element.attribute("amount"), "-");
    return call.roll(numbers::toInt32(numbers::fromText(bounds.front()) * factor),
                     numbers::toInt32(numbers::fromText(bounds.back()) * factor));
}

int spotYield(const GameConfig& config, const std::string& spotId) {
    const Xml spot = config.spot(spotId);
    const Xml resource = spot.parent().childWith("id", spot.attribute("resource"));
    return numbers::intFromText(text::split(resource.attribute("amount"), "-").front());
}

void grantRewards(Call& call, const Xml& holder, double factor) {
    for (const Xml& reward : holder.children("reward")) {
        // The chance is a percentage. With chance 30 and factor 1.5, draws below 45 grant the
        // reward; 100 or more always does, as the draw stays below 100. A reward without the
        // attribute is certain.
        if (reward.hasAttribute("chance") && call.chance() * 100 >= realOf(reward, "chance") * factor) continue;
        grant(call, reward.attribute("type"), reward.attribute("subtype"), rollAmount(call, reward, factor));
    }
}

void grantChestContents(Call& call, const Chest& chest, double factor) {
    const Xml contents = call.config.chestEntry("chests", chest.rarity, chest.level);
    const Xml book = call.config.chestEntry("trainingBooks", chest.rarity, chest.level);
    const auto& monsters = call.player.monsters;

    // Without monsters there is nobody to train, and the roll for a pupil would have no valid
    // range. Each book picks its pupil anew, so one monster may get several.
    const int books = monsters.empty() ? 0 : rollAmount(call, contents.childWith("type", "trainingBook"), factor);
    for (int count = 0; count < books; ++count) {
        const std::string& pupil =
            std::next(monsters.begin(), call.roll(0, static_cast<int>(monsters.size()) - 1))->first;
        call.player.trainingPoints[pupil] += call.roll(numbers::toInt32(realOf(book, "tpMin") * factor),
                                                       numbers::toInt32(realOf(book, "tpMax") * factor));
    }
    grantRewards(call, contents, factor);
}

void grantChest(Call& call, const Chest& chest) {
    for (const Xml& slot : call.config["chamber"].children()) {
        // `try_emplace` leaves an occupied slot alone and reports whether it inserted, so the
        // first free slot ends the search.
        if (call.player.chests.try_emplace(intOf(slot, "id"), chest).second) return;
    }
    // There is one place outside the chamber, and a newer chest replaces the one in it.
    call.player.chests[OUTSIDE_THE_CHAMBER] = chest;
}

void grantExperience(Call& call, int xp) {
    Player& player = call.player;
    player.xp += xp;
    // One grant can raise several levels: 220 xp at a level that needs 100 leaves 120 to be
    // compared with the next level's need. A level without an entry ends the loop.
    while (const Xml level = call.config["userlevel"].childWith("value", std::to_string(player.level))) {
        const int needed = intOf(level, "xp");
        // At the highest level the experience stops one short of the need, so the next line
        // returns and no level is added.
        if (intOf(level, "max") == 1) player.xp = std::min(player.xp, needed - 1);
        if (player.xp < needed) return;
        player.xp -= needed;
        ++player.level;
    }
}

}  // namespace devserver
