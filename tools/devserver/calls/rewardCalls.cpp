// Chests, the daily bonus and the shop.

#include "devserver/calls/Api.h"
#include "devserver/rules/economy.h"
#include "devserver/rules/progress.h"
#include "domain/proto/shop.pb.h"
#include "kernel/utils/BalanceUtils.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace devserver {
namespace {

using namespace domain;

/// The first tutorials wait for a chest to unlock.
constexpr Seconds TUTORIAL_CHEST_WAIT = 5;
// The amounts that `validatePurchase` accepts as the last part of a product's name.
constexpr int PREMIUM_PACKS[] = {100, 550, 1200, 2500, 6500, 14000};

/// The request does not say whether it starts, collects or pays to skip: the chamber's state does.
void openChest(Call& call, const IdRequest& request) {
    auto& chests = call.player.chests;
    const int slot = numbers::intFromText(request.id());
    // Comparing with the number written back accepts one spelling per slot: "7" passes, "07" does
    // not.
    require(request.id() == std::to_string(slot) && chests.contains(slot), "No chest in slot " + request.id());
    Chest& chest = chests.at(slot);

    Seconds skipped = request.rest();
    // An `opensAt` of 0 means that the wait has not been started. Once it has, the client's `rest`
    // is what gets paid for, after a check against the time really left.
    if (chest.opensAt != 0) {
        requireWaitAtMost(skipped, call.secondsUntil(chest.opensAt));
    } else {
        skipped = intOf(call.config.chestEntry("chests", chest.rarity, chest.level), "duration") * MINUTE;
        // A chest whose wait is over still counts as busy until it is collected, because its
        // `opensAt` stays set until it is erased. Only one wait can thus run at a time.
        const bool busy = std::ranges::any_of(chests, [](const auto& entry) { return entry.second.opensAt != 0; });
        // A free chamber starts the wait and ends the call here. If another chest occupies it, or
        // this one lies outside, the call goes on and the full duration is paid to open the chest
        // at once.
        if (!busy && slot != OUTSIDE_THE_CHAMBER) {
            chest.opensAt = call.now + (initialTutorialCompleted(call) ? skipped : TUTORIAL_CHEST_WAIT);
            return;
        }
    }
    pay(call.player, "premium", kernel::BalanceUtils::calculateSkipTimePremiumAmount(static_cast<int>(skipped)));
    grantChestContents(call, chest);
    // Comes last because `chest` refers to the entry in this map and is needed for granting the
    // contents.
    chests.erase(slot);
}

void claimDailyBonus(Call& call, const NoOpRequest&) {
    BonusState& bonus = call.player.bonus;
    // `exchange` sets the flag and returns its old value, so a second claim on the same day finds
    // true and is refused.
    require(!std::exchange(bonus.claimed, true), "Today's bonus has been claimed");

    const Xml tables = call.config["dailyBonus"];
    double factor = 1;
    // The last day that the streak has reached wins, which relies on the table being in ascending
    // order. With factors 1, 1.5 and 2 for days 1, 3 and 5, a streak of 4 gives 1.5; a streak past
    // the last day keeps the last factor.
    for (const Xml& day : tables.child("consecutive").children()) {
        if (intOf(day, "day") <= bonus.streak) factor = realOf(day, "factor");
    }
    grantChestContents(call, {.rarity = "special", .level = call.player.level}, factor);
    grantRewards(call, tables.child("cumulative").childWith("day", std::to_string(bonus.daysPlayed)));
}

int holdings(const Player& player, const std::string& type, const std::string& id) {
    if (type == "monster") return player.monsters.contains(id) ? 1 : 0;
    return valueOf(type == "currency" ? player.balances : player.items, id);
}

void requireAllowed(const Call& call, const Xml& item) {
    const std::string type = item.attribute("type");
    const std::string id = item.attribute("id");
    // Rules for the exact item come before those for its whole type, and each limit is looked up
    // separately, so an item's own rules may set one and leave the other to the type. The
    // fallbacks used below amount to no limit.
    const auto limit = [&](std::string_view name, int fallback) {
        for (const Xml& rules : {call.config["restrictions/" + type + "_" + id], call.config["restrictions/" + type]}) {
            if (rules.hasAttribute(name)) return intOf(rules, name);
        }
        return fallback;
    };

    const bool levelFits = call.player.level >= limit("minlevel", 0);
    // Counts what the player would have afterwards: holding 8 and getting 3 makes 11, which a
    // `maxamount` of 10 refuses.
    const bool stockFits = holdings(call.player, type, id) + intOf(item, "amount") <= limit("maxamount", INT_MAX);
    require(levelFits || intOf(item, "ignoreLevelRestriction") == 1, "The player's level is too low", SHOP_RESTRICTION);
    require(stockFits || intOf(item, "ignoreAmountRestriction") == 1, "The player has enough " + id, SHOP_RESTRICTION);
}

void buy(Call& call, const IdRequest& request) {
    const Xml offer = call.config["shop/products"].childWith("sku", request.id());
    require(bool(offer), "Not for sale: " + request.id(), SHOP_RESTRICTION);
    const Xml product = call.config["shop/" + request.id()];
    // The count includes this purchase: with a `buyableAmount` of 1, the first gives 1 and passes,
    // the second gives 2 and is refused. A negative amount means no limit.
    const int bought = ++call.player.boughtProducts[request.id()];
    const int limit = intOf(product, "buyableAmount");
    require(limit < 0 || bought <= limit, "Bought too often", SHOP_RESTRICTION);

    const Xml price = product.child("price");
    // `sale` is the percentage still to be paid, not the discount, and fractions are rounded up: a
    // price of 99 at 75 percent is 74.25 and costs 75.
    const double percent = offer.hasAttribute("sale") ? realOf(offer, "sale") : 100;
    pay(call.player, price.attribute("currency"),
        numbers::toInt32(std::ceil(realOf(price, "amount") * (percent / 100))));
    // Each item is checked after the ones before it have been granted, so a product that holds the
    // same item twice is measured by the sum. A refusal here comes after payment and relies on the
    // player being dropped.
    for (const Xml& item : product.children("item")) {
        requireAllowed(call, item);
        grant(call, item.attribute("type"), item.attribute("id"), intOf(item, "amount"));
    }
}

ProductAmountsResponse getBoughtAmounts(Call& call, const ProductAmountsRequest& request) {
    ProductAmountsResponse response;
    for (const auto& [sku, amount] : call.player.boughtProducts) {
        const std::string tag = call.config["shop/products"].childWith("sku", sku).attribute("type");
        // Only products of a requested type are listed, so a request without types gets an empty
        // reply.
        if (std::find(request.type().begin(), request.type().end(), tag) == request.type().end()) continue;
        ProductAmount& entry = *response.add_amounts();
        entry.set_sku(sku);
        entry.set_amount(amount);
    }
    return response;
}

/// The sandbox store takes no money, so there is no receipt to verify.
void validatePurchase(Call& call, const PurchaseRequest& request) {
    const int amount = numbers::intFromText(text::split(request.sku(), ".").back());
    require(std::ranges::count(PREMIUM_PACKS, amount) == 1 && !request.transaction_id().empty(), "Not a purchase");
    // A repeated transaction id is answered as a success but grants nothing, so the client can
    // send the same purchase again without being credited twice.
    if (call.player.transactions.insert(request.transaction_id()).second) grant(call, "currency", "premium", amount);
}

}  // namespace

void addRewardCalls(Api& api) {
    api.add("UserService/openChest", openChest);
    api.add("UserService/claimDailyBonus", claimDailyBonus);
    api.add("UserService/validatePurchase", validatePurchase);
    api.add("ShopService/buy", buy);
    api.add("ShopService/getBoughtAmounts", getBoughtAmounts);
}

}  // namespace devserver
