/*
 * Sends the player's account, message, purchase and chest requests to the user service and passes
 * the outcome to callbacks, value objects or notifications. Replies arrive later, so the handlers
 * hold references to or copies of what they need. For chests and the daily bonus the order
 * matters: holdingsBefore records what the player has, examineResult then processes the reply, and
 * gainsSince compares the record with the backpack's new totals to list the rewards. Opening a
 * chest splits into onChestRefused and onChestGranted, which both clear the chest's collect mark
 * and release the chest loader.
 */
#include "net/model/services/UserServicesProxy.h"

#include <map>

#include "domain/proto/account.pb.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/pvp.pb.h"
#include "domain/proto/shop.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/core/numbers.h"

namespace net {
namespace {

using kernel::CurrencyE;
using kernel::Dudiz;
using kernel::KernelNotifications;
using kernel::RewardVO;

/// The slot that the analytics report for the daily bonus's chest, which lies in none of the chamber's.
constexpr int BONUS_CHEST_SLOT = -2;

constexpr auto BROWSER_NOTIFICATIONS_HOLDER = "set-browser-notifications";
constexpr auto BOOTSTRAP_VERSION = "alpha";

// An empty text or a number of -1 stands for a missing value, and its field is left unset in the
// message. The test is against -1 and not 0, because 0 is a value of its own: a source of 0 is
// sent.
domain::CombatAction toCombatAction(const kernel::RawAction& stored) {
    domain::CombatAction action;
    action.set_type(static_cast<domain::CombatAction::CombatActionType>(stored.type));
    if (!stored.id.empty()) action.set_id(stored.id);
    if (stored.source > -1) action.set_source(static_cast<domain::CombatAction::CombatSide>(stored.source));
    if (stored.target > -1) action.set_target(static_cast<domain::CombatAction::CombatSide>(stored.target));
    if (!stored.data.empty()) action.set_data(stored.data);
    if (stored.seedIndex > -1) {
        domain::SeedInfo& seed = *action.mutable_seed_info();
        seed.set_seed_index(static_cast<std::uint32_t>(stored.seedIndex));
        // The state is a signed 32-bit number, which travels sign-extended.
        seed.set_seed_value(static_cast<std::uint64_t>(numbers::toInt64(stored.seedValue)));
    }
    for (const kernel::RawHealthChange& change : stored.hpDelta) {
        auto& delta = *action.add_hp_deltas();
        delta.set_hp_delta(change.delta);
        delta.set_side(static_cast<domain::CombatAction::CombatSide>(change.side));
    }
    return action;
}

/// What the player held of the things that a backpack changes, before it is applied, so that the gains can be shown.
struct Holdings {
    std::map<int, int> balances;
    std::map<std::string, std::uint32_t> trainingPoints;
    std::map<std::string, std::uint32_t> items;
    std::vector<std::string> monsterSkus;
};

// Must run before examineResult processes the reply, or the new amounts would be recorded as the
// old ones and no gain would show. Entries are made for what the backpack names, so gainsSince has
// to be given the same backpack.
Holdings holdingsBefore(const domain::BackPack& backPack, kernel::UserVO& user, const InventoryProxy& inventory) {
    Holdings before;
    for (const domain::Balance& balance : backPack.user_balances()) {
        before.balances[balance.type()] = user.getBalance(CurrencyE(static_cast<int>(balance.type()))).amount();
    }
    for (const domain::MonsterTrainingPoints& points : backPack.training_points())
        before.trainingPoints[points.sku()] = inventory.trainingPoints().get(points.sku(), 0);
    for (const domain::FunctionalItem& item : backPack.items())
        before.items[item.id()] = inventory.functionalItemAmount(item.id());
    before.monsterSkus = inventory.monsterSkus();
    return before;
}

// The backpack carries new totals, not differences: 100 held and 150 in the backpack make one
// reward from 100 to 150, while an equal or lower total makes none. The at() lookups throw
// std::out_of_range for a key that holdingsBefore did not record.
kernel::RewardList gainsSince(const Holdings& before, const domain::BackPack& backPack) {
    kernel::RewardList gains;
    for (const domain::Balance& balance : backPack.user_balances()) {
        const int held = before.balances.at(balance.type());
        const int now = numbers::toInt32(balance.value());
        const char* currency = balance.type() == domain::PREMIUM ? "premium" : "free";
        if (held < now) gains.push_back(make<RewardVO>(held, RewardVO::CURRENCY, currency, now));
    }
    for (const domain::MonsterTrainingPoints& points : backPack.training_points()) {
        const std::uint32_t held = before.trainingPoints.at(points.sku());
        const std::uint32_t now = points.points();
        if (held < now) gains.push_back(make<RewardVO>(held, RewardVO::TRAINING_BOOK, points.sku(), now));
    }
    for (const domain::FunctionalItem& item : backPack.items()) {
        const std::uint32_t held = before.items.at(item.id());
        const std::uint32_t now = item.amount();
        if (held < now) gains.push_back(make<RewardVO>(held, RewardVO::FUNCTIONAL_ITEM, item.id(), now));
    }
    for (const domain::Monster& monster : backPack.monster()) {
        // Monsters are compared by sku against the whole earlier list; one already owned is no
        // gain, and a new one is shown as going from 0 to 1.
        if (!lists::contains(before.monsterSkus, monster.sku()))
            gains.push_back(make<RewardVO>(0, RewardVO::MONSTER, monster.sku(), 1));
    }
    return gains;
}

/// Premium currency paid to skip the chest's wait is no reward.
void leaveOutSkipPrice(Holdings& before, const kernel::ChamberSlotVO& slot, const kernel::ChestVO& chest,
                       kernel::UserVO& user) {
    // Lowering the recorded premium by the price uncovers what the chest itself gave. With 100
    // held, a price of 12 and 5 in the chest, the new total is 93: against 100 that would be no
    // gain, against the lowered 88 it shows 5.
    int price = 0;
    // A running wait is priced by what is left of it. A closed chest whose slot cannot start, or a
    // slot with a negative id, is priced by the chest's whole wait; in the remaining cases the
    // price stays 0.
    if (chest.wait() > 0) {
        price = kernel::BalanceUtils::calculateSkipTimePremiumAmount(chest.wait());
    } else if ((!chest.open() && !slot.canStart()) || slot.id() < 0) {
        price = kernel::BalanceUtils::calculateSkipTimePremiumAmount(chest.waitTotal);
    }
    const auto premium = before.balances.find(domain::PREMIUM);
    if (premium != before.balances.end()) {
        premium->second -= price;
    } else {
        before.balances[domain::PREMIUM] = user.getBalance(CurrencyE::PREMIUM).amount() - price;
    }
}

}  // namespace

void UserServicesProxy::bootstrap() {
    domain::BootstrapRequest request;
    request.set_version(BOOTSTRAP_VERSION);
    kernel::ICombatCache* cache = kernel::LocalDevice::combat();
    if (cache) {
        for (const kernel::RawAction& stored : cache->generateRawActions())
            *request.add_actions() = toCombatAction(stored);
    }
    users().bootstrap(request, bind(this, [this](const domain::Reply& reply) {
                          if (examineResult<domain::BootstrapResponse>(reply))
                              send(NetModuleNotifications::GET_BOOTSTRAP_RESULT,
                                   reply.keep<domain::BootstrapResponse>());
                      }));
    // From here on the transport carries the actions, resending them if it has to.
    if (cache) cache->flushActions();
}

// onComplete runs after a refusal too, so it does not tell whether the side was changed; the count
// on the user goes up on success alone.
void UserServicesProxy::chooseSide(kernel::UserSideE side, kernel::UserVO& user, const Callback<>& onComplete) {
    domain::SelectSideRequest request;
    request.set_side(static_cast<domain::SelectSideRequest::UserSide>(side.value()));
    users().selectSide(request, bind(this, [this, user = Ref(&user), onComplete](const domain::Reply& reply) {
                           if (succeeded(reply)) ++user->changedSideCount;
                           onComplete();
                       }));
}

void UserServicesProxy::changeGender(int gender) {
    domain::SelectGenderRequest request;
    request.set_gender(static_cast<domain::SelectGenderRequest::Gender>(gender));
    users().selectGender(request, bind(this, [this](const domain::Reply& reply) {
                             if (succeeded(reply)) sendKernel(KernelNotifications::REQUEST_USER);
                         }));
}

// Unlike in chooseSide, onComplete runs on success alone, so a caller must not rely on it to end
// something that a refusal should end too.
void UserServicesProxy::changeLanguage(const std::string& language, const Callback<>& onComplete) {
    domain::SetLanguageRequest request;
    request.set_language(language);
    users().setLanguage(request, bind(this, [this, onComplete](const domain::Reply& reply) {
                            if (succeeded(reply)) onComplete();
                        }));
}

// The wanted name travels as the id of an id request. The handler keeps its own copy of it and a
// reference to the user, since both are needed when the reply arrives.
void UserServicesProxy::changeName(const std::string& name, kernel::UserVO& user, const Callback<bool>& onComplete) {
    users().setName(idRequest(name),
                    bind(this, [this, name, user = Ref(&user), onComplete](const domain::Reply& reply) {
                        kernel::PersonVO& person = user->person();
                        const bool accepted = succeeded(reply);
                        // Setting the old name again has every view show the valid one.
                        person.setName(accepted ? name : person.name());
                        onComplete(accepted);
                    }));
}

void UserServicesProxy::changeBrowserNotifications(bool enabled) {
    // Taken before the request is sent and released in the handler after onResult, whatever the
    // reply says.
    requestLoader(BROWSER_NOTIFICATIONS_HOLDER);
    domain::BooleanRequest request;
    request.set_value(enabled);
    users().setNotificationsEnabled(request, bind(this, [this](const domain::Reply& reply) {
                                        onResult(reply);
                                        releaseLoader(BROWSER_NOTIFICATIONS_HOLDER);
                                    }));
}

void UserServicesProxy::requestCombatMessages(kernel::MessageTypeE messageType,
                                              const Callback<std::vector<domain::CombatMessage>>& onComplete) {
    domain::CombatMessageRequest request;
    request.set_type(static_cast<domain::CombatMessageType>(messageType.value()));
    users().getCombatMessages(request, bind(this, [this, onComplete](const domain::Reply& reply) {
                                  // The range is copied into a vector, so the caller's list does
                                  // not depend on the reply's lifetime. A reply of another kind
                                  // leaves onComplete uncalled.
                                  if (const auto* messages = examineResult<domain::CombatMessageResponse>(reply))
                                      onComplete({messages->messages().begin(), messages->messages().end()});
                              }));
}

void UserServicesProxy::getNewsMessages(const Callback<std::vector<std::string>>& onComplete) {
    users().getNewsMessages(noOpRequest(), bind(this, [this, onComplete](const domain::Reply& reply) {
                                if (const auto* news = examineResult<domain::NewsMessageResponse>(reply))
                                    onComplete({news->messages().begin(), news->messages().end()});
                            }));
}

// Exactly one of the two callbacks runs per reply: onFailure when examineResult gives no board,
// onComplete otherwise, also for a board without entries.
void UserServicesProxy::leaderboard(const Callback<std::vector<domain::LeaderboardEntry>>& onComplete,
                                    const Callback<>& onFailure) {
    users().leaderboard(noOpRequest(), bind(this, [this, onComplete, onFailure](const domain::Reply& reply) {
                            const auto* board = examineResult<domain::LeaderboardResponse>(reply);
                            if (!board) return onFailure();
                            onComplete({board->entry().begin(), board->entry().end()});
                        }));
}

void UserServicesProxy::revalidateAchievement(const std::string& achievementId) {
    users().revalidateAchievement(idRequest(achievementId), bind(this, &UserServicesProxy::onResult));
}

void UserServicesProxy::validatePurchase(const std::string& sku, const std::string& transactionId,
                                         const std::string& transactionReceipt, const std::string& developerPayload,
                                         int billingType, const Callback<bool>& onComplete) {
    domain::PurchaseRequest request;
    request.set_sku(sku);
    request.set_transaction_id(transactionId);
    request.set_developer_payload(developerPayload);
    request.set_transaction_receipt(transactionReceipt);
    // billingType has to hold a number of ProviderType already, as the cast converts without
    // looking it up.
    request.set_type(static_cast<domain::PurchaseRequest::ProviderType>(billingType));
    users().validatePurchase(request, bind(this, [this, onComplete](const domain::Reply& reply) {
                                 onComplete(succeeded(reply, Receipt::from("billing")));
                             }));
}

// A slot without a chest still sends the request, just without analytics. A collect request is
// reported with the time left, another one with the chest's total wait, both before the server has
// answered. The chest is captured beside the slot, so the reply is applied to this chest even if
// the slot holds a different one by then.
void UserServicesProxy::openChest(kernel::ChamberSlotVO& slot, bool collect, int rest) {
    Ref<kernel::ChestVO> chest = slot.chest();
    if (chest) {
        const std::string kind = slot.free ? "free" : "occupied";
        const std::string rarity = kernel::RarityE::enumToConfig(chest->rarity());
        if (collect) {
            Dudiz::hook().commit(Dudiz::ChestOpen{.level = chest->level(),
                                                  .rarity = rarity,
                                                  .timeLeft = chest->wait(),
                                                  .slotId = slot.id(),
                                                  .kind = kind});
        } else {
            Dudiz::hook().commit(Dudiz::ChestDecrypt{.level = chest->level(),
                                                     .rarity = rarity,
                                                     .time = chest->waitTotal,
                                                     .slotId = slot.id(),
                                                     .kind = kind});
        }
    }
    domain::IdRequest request = idRequest(std::to_string(slot.id()));
    // A rest of -1 means none is sent, while 0 is sent as a value.
    if (rest > -1) request.set_rest(static_cast<std::uint32_t>(rest));
    users().openChest(request, bind(this, [this, slot = Ref(&slot), chest, collect](const domain::Reply& reply) {
                          const auto* result = reply.as<domain::ResultResponse>();
                          // A ResultResponse whose result is not set counts as granted; refused
                          // are an explicit ERROR and a reply of another type, such as a failure
                          // or an ErrorResponse.
                          const bool refused =
                              !result || (result->has_result() && result->result() == domain::ResultResponse::ERROR);
                          if (refused) return onChestRefused(reply, *slot, chest.get());
                          onChestGranted(reply, *slot, chest.get(), collect);
                      }));
}

void UserServicesProxy::onChestRefused(const domain::Reply& reply, kernel::ChamberSlotVO& slot,
                                       kernel::ChestVO* chest) {
    // The chest must not stay marked as being collected, or every later request for it would be ignored.
    const std::optional<int> correctedWait = BaseServicesProxy::correctedWait(reply);
    if (chest) {
        // Read before setCollect(false), so that the state from before that call can be put back.
        // A corrected wait takes precedence: the chest is then not marked open again.
        const bool wasOpen = chest->open();
        chest->setCollect(false);
        if (correctedWait) {
            chest->setWait(*correctedWait);
            slot.invalidate();
        } else if (wasOpen) {
            chest->setOpen(true);
        }
    }
    if (auto* inventory = findProxy<InventoryProxy>()) inventory->checkChestsInProgress();
    sendKernel(KernelNotifications::OPEN_CHEST_REJECT);
    // A corrected wait has been dealt with above and is no error to examine; other refusals go
    // through examineResult.
    if (!correctedWait) examineResult<domain::ResultResponse>(reply);
    releaseLoader(OPEN_CHEST_HOLDER);
}

// The holdings are recorded and the skip price taken off while the chest's wait and the balances
// are still those from before the reply is processed. Then examineResult runs, and after it the
// gains are listed. Without collect nothing is recorded and no rewards are announced.
void UserServicesProxy::onChestGranted(const domain::Reply& reply, kernel::ChamberSlotVO& slot, kernel::ChestVO* chest,
                                       bool collect) {
    const domain::BackPack* backPack = reply.backPack();
    kernel::UserVO& user = *proxy<UserProxy>().userVO();
    auto& inventory = proxy<InventoryProxy>();
    std::optional<Holdings> before;
    if (collect && backPack) {
        before = holdingsBefore(*backPack, user, inventory);
        if (chest) leaveOutSkipPrice(*before, slot, *chest, user);
    }
    if (chest) chest->setCollect(false);
    examineResult<domain::ResultResponse>(reply, Receipt::from("chest"));
    // Sent even without a backpack, then with an empty list, so whoever waits for the rewards gets
    // an answer.
    if (collect) {
        sendKernel(KernelNotifications::CHEST_REWARDS_RECEIVED,
                   before ? gainsSince(*before, *backPack) : kernel::RewardList());
    }
    inventory.checkChestsInProgress();
    releaseLoader(OPEN_CHEST_HOLDER);
    sendKernel(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, kernel::TutorialStateTypeE::CHAMBER);
}

// A day without an entry in consecutiveChests skips the analytics; the claim is sent regardless.
void UserServicesProxy::claimBonus(const kernel::DailyBonusVO& bonus, const Callback<>& onComplete) {
    const auto today = bonus.consecutiveChests.find(bonus.today());
    if (today != bonus.consecutiveChests.end()) {
        const kernel::ChestVO& chest = *today->second;
        Dudiz::hook().commit(Dudiz::ChestOpen{.level = chest.level(),
                                              .rarity = kernel::RarityE::enumToConfig(chest.rarity()),
                                              .timeLeft = chest.wait(),
                                              .slotId = BONUS_CHEST_SLOT,
                                              .kind = "bonus"});
    }
    users().claimDailyBonus(
        noOpRequest(), bind(this, [this, onComplete](const domain::Reply& reply) {
            const domain::BackPack* backPack = reply.backPack();
            std::optional<Holdings> before;
            if (reply.as<domain::ResultResponse>() && backPack)
                before = holdingsBefore(*backPack, *proxy<UserProxy>().userVO(), proxy<InventoryProxy>());
            const bool examined = examineResult<domain::ResultResponse>(reply, Receipt::from("bonus"));
            // A rejected reply, or one without a backpack, announces an empty reward list, and
            // onComplete runs in those cases as well.
            sendKernel(KernelNotifications::CHEST_REWARDS_RECEIVED,
                       examined && before ? gainsSince(*before, *backPack) : kernel::RewardList());
            onComplete();
        }));
}

}  // namespace net
