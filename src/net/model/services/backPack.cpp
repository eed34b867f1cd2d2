/*
 * Takes what a server reply brings and spreads it over the client's state. Most amounts arrive as
 * new totals, not as gains, so the helpers read the old value first, derive the difference for the
 * reward animation and the analytics, and then overwrite it. The receipt travels along, and tells
 * the inventory and the analytics whether something counts as received and from which source.
 * Notifications go out after the state has changed, so that listeners read the new values.
 */
#include "net/model/services/backPack.h"

#include "domain/proto/backpack.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/RewardAnimator.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/services/BaseServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"

namespace net {
namespace {

using kernel::AnimatedRewardE;
using kernel::CurrencyE;
using kernel::KernelNotifications;
using kernel::MessageTypeE;
using kernel::RewardAnimatorInstance;

// What a visible currency needs beyond its balance: the trigger that is sent with the new amount,
// and the kind of reward animation.
struct CurrencyRow {
    Message<kernel::TriggerValue> trigger;
    AnimatedRewardE animation;
};

/// The currencies that the player sees.
std::optional<CurrencyRow> rowOf(CurrencyE currency) {
    switch (currency.value()) {
        case CurrencyE::FREE:
            return CurrencyRow{KernelNotifications::TUTORIAL_CURRENCY_FREE_AMOUNT, AnimatedRewardE::FREE};
        case CurrencyE::PREMIUM:
            return CurrencyRow{KernelNotifications::TUTORIAL_CURRENCY_PREMIUM_AMOUNT, AnimatedRewardE::PREMIUM};
        case CurrencyE::PVP:
            return CurrencyRow{KernelNotifications::TUTORIAL_CURRENCY_PVP_AMOUNT, AnimatedRewardE::PVP_CREDITS};
        // A currency without a row still has its balance stored and its gain reported, but it gets
        // no animation and no trigger.
        default: return std::nullopt;
    }
}

// Adds first and collects afterwards, because the notification carries the inventory's own records
// and not the protocol's messages. An empty list sends nothing.
void applyMonsters(const mvc::Actor& actor, const domain::BackPack& backPack, const Receipt& receipt) {
    if (backPack.monster().empty()) return;
    auto& inventory = actor.proxy<InventoryProxy>();
    for (const domain::Monster& monster : backPack.monster())
        inventory.addMonster(monster, receipt.received, receipt.source);

    kernel::MonsterList monsters;
    for (const domain::Monster& monster : backPack.monster()) {
        // Looked up by id after the adding. A monster that the inventory does not hold is left out
        // of the notification.
        if (const Ref<kernel::MonsterVO>* known = inventory.monsters().find(monster.id())) monsters.push_back(*known);
    }
    actor.sendKernel(KernelNotifications::RESPONSE_USER_MONSTERS, monsters);
}

// Overwrites the balances with the server's totals and sends `RESPONSE_USER` once, after the last
// of them. With 100 held and 150 in the reply, the animation and the analytics get 50, and the
// balance becomes 150.
void applyBalances(const mvc::Actor& actor, const domain::BackPack& backPack, const Receipt& receipt) {
    if (backPack.user_balances().empty()) return;
    kernel::UserVO& user = *actor.proxy<UserProxy>().userVO();
    for (const domain::Balance& balance : backPack.user_balances()) {
        const CurrencyE currency(static_cast<int>(balance.type()));
        kernel::UserBalanceVO& held = user.getBalance(currency);
        // Read before `setAmount` below, since the difference can no longer be told once the total
        // is overwritten.
        const int current = held.amount();
        const int amount = numbers::toInt32(balance.value());
        const std::optional<CurrencyRow> row = rowOf(currency);

        if (row) RewardAnimatorInstance::animate(row->animation, amount - current, &held);
        // Spending makes the difference negative or zero and is not reported as a gain, nor is a
        // balance in a reply that does not count as received.
        if (receipt.received && amount > current) {
            kernel::Dudiz::hook().commit(kernel::Dudiz::Resource{.kind = "currency",
                                                                 .sku = CurrencyE::enumToConfig(currency),
                                                                 .amountReceived = amount - current,
                                                                 .amountTotal = amount,
                                                                 .source = receipt.source});
        }
        // Stored before the trigger is sent, so that whoever reacts to the trigger finds the new
        // amount in the balance.
        held.setAmount(amount);
        if (row) actor.sendKernel(row->trigger, amount);
    }
    actor.sendKernel(KernelNotifications::RESPONSE_USER, &user);
}

// Like the balances, the points are totals for a sku. The animation comes before the update,
// because `before` has to be the old total.
void applyTrainingPoints(const mvc::Actor& actor, const domain::BackPack& backPack, const Receipt& receipt) {
    auto& inventory = actor.proxy<InventoryProxy>();
    for (const domain::MonsterTrainingPoints& entry : backPack.training_points()) {
        // A sku without points so far counts as 0, so that its whole total is animated as gained.
        const std::uint32_t before = inventory.trainingPoints().get(entry.sku(), 0);
        const auto engram = make<kernel::ScalableTextureAtlasPresentation>("icons/icon_engram", "hud", 0.5);
        RewardAnimatorInstance::animate(AnimatedRewardE::TRAINING_POINTS,
                                        RewardAnimatorInstance::deltaOf(std::int64_t{entry.points()} - before),
                                        engram.get());
        inventory.updateTrainingPoints(entry.sku(), entry.points(), receipt.received, receipt.source);
    }
}

// Level and experience are updated together, so a half that the reply lacks is filled in from the
// person. At level 7, a reply with only 40 experience leads to `updateProgress(7, 40)`. Without
// either half nothing is called.
void applyProgress(const mvc::Actor& actor, const domain::BackPack& backPack) {
    if (!backPack.has_user_level() && !backPack.has_user_xp()) return;
    auto& users = actor.proxy<UserProxy>();
    const kernel::PersonVO& person = users.userVO()->person();
    const std::uint32_t level = backPack.has_user_level() ? backPack.user_level() : person.level();
    const std::uint32_t xp = backPack.has_user_xp() ? backPack.user_xp() : person.xp();
    users.updateProgress(level, xp);
}

}  // namespace

void applyBackPack(const mvc::Actor& actor, const domain::BackPack& backPack, const Receipt& receipt) {
    // Lists are handed on even when empty, whereas the single values further down are guarded by
    // their `has_` checks, because an absent one would otherwise read as its default and overwrite
    // the state.
    actor.proxy<AchievementsProxy>().updateAchievements(
        {backPack.achievements().begin(), backPack.achievements().end()});
    applyMonsters(actor, backPack, receipt);
    applyBalances(actor, backPack, receipt);
    for (const domain::FunctionalItem& item : backPack.items()) {
        actor.proxy<InventoryProxy>().addFunctionalItem(item.id(), item.amount(), receipt.received, receipt.source);
    }
    applyTrainingPoints(actor, backPack, receipt);
    for (const domain::ChamberSlot& slot : backPack.chamber())
        actor.proxy<InventoryProxy>().addChest(slot, receipt.received, receipt.source);
    actor.proxy<WorldProxy>().updateSpots({backPack.spots().begin(), backPack.spots().end()});
    applyProgress(actor, backPack);
    if (backPack.has_daily_bonus()) actor.proxy<UserProxy>().updateBonus(backPack.daily_bonus());
    if (backPack.has_seed()) kernel::Seed::instance().setSeed(kernel::Seed::fromServer(backPack.seed()));
    // Set after the seed, so that a reply with both leaves the generator at the position that the
    // server named. Either can also come alone.
    if (backPack.has_seed_index()) kernel::Seed::instance().setIterator(backPack.seed_index());
    if (backPack.has_unread_messages()) {
        kernel::UserVO& user = *actor.proxy<UserProxy>().userVO();
        storeUnreadMessages(user, &backPack.unread_messages());
        // Sent even if `applyBalances` has already sent it, because the unread counts were not
        // stored at that time.
        actor.sendKernel(KernelNotifications::RESPONSE_USER, &user);
    }
}

void storeUnreadMessages(kernel::UserVO& user, const domain::UnreadMessages* unread) {
    // Stands in for an absent message, whose counts all read as 0, and has to outlive the
    // reference below.
    const domain::UnreadMessages none;
    const domain::UnreadMessages& counts = unread ? *unread : none;
    std::map<int, int> details{
        {MessageTypeE::PVP_ATTACK, static_cast<int>(counts.attack())},
        {MessageTypeE::PVP_DEFENSE, static_cast<int>(counts.defense())},
        {MessageTypeE::NEWS, static_cast<int>(counts.news())},
    };
    // Starts from 0 so that a later call replaces the total and does not add to it. With 2
    // attacks, 0 defenses and 1 news the total is 3, and the details keep the entry of 0.
    user.notifications.newMessages = 0;
    for (const auto& [kind, amount] : details) user.notifications.newMessages += amount;
    user.notifications.newMessageDetails = std::move(details);
}

}  // namespace net
