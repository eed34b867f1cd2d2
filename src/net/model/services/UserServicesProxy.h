#pragma once

#include <vector>

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/fwd.h"
#include "net/model/services/BaseServicesProxy.h"

namespace net {

/// The calls about the player's account: the bootstrap, name and side, messages, chests, the daily bonus, store
/// purchases and the leaderboard. It is the one facade that still sends after a logout.
class UserServicesProxy final : public BaseServicesProxy {
public:
    /// Taken by the chest-opening screen, and released after the reply.
    static constexpr auto OPEN_CHEST_HOLDER = "open-chest";

    using BaseServicesProxy::BaseServicesProxy;

    /// Asks for the player's state, which arrives as `GET_BOOTSTRAP_RESULT`. The combat actions that an earlier run
    /// left undelivered go along.
    void bootstrap();

    /// `onComplete` runs after any reply. If the server agreed, the user's `changedSideCount` has grown.
    void chooseSide(kernel::UserSideE side, kernel::UserVO& user, const Callback<>& onComplete);
    /// 0 is male, 1 female.
    void changeGender(int gender);
    /// `onComplete` runs only if the server agreed.
    void changeLanguage(const std::string& language, const Callback<>& onComplete);
    /// `onComplete` is told whether the person now has that name.
    void changeName(const std::string& name, kernel::UserVO& user, const Callback<bool>& onComplete);
    void changeBrowserNotifications(bool enabled);

    void requestCombatMessages(kernel::MessageTypeE messageType,
                               const Callback<std::vector<domain::CombatMessage>>& onComplete);
    /// Delivers the ids of the news to show.
    void getNewsMessages(const Callback<std::vector<std::string>>& onComplete);
    void leaderboard(const Callback<std::vector<domain::LeaderboardEntry>>& onComplete, const Callback<>& onFailure);

    /// The corrected progress arrives in the reply's backpack.
    void revalidateAchievement(const std::string& achievementId);

    /// `billingType` is the store: 1 for Google's, 2 for Apple's. `onComplete` is told whether the purchase is valid.
    void validatePurchase(const std::string& sku, const std::string& transactionId,
                          const std::string& transactionReceipt, const std::string& developerPayload, int billingType,
                          const Callback<bool>& onComplete);

    /// Collects the slot's chest, which ends in `CHEST_REWARDS_RECEIVED`, or without `collect` starts its unlock.
    /// A refusal ends in `OPEN_CHEST_REJECT`. `rest` is the wait that the price was based on, or -1.
    void openChest(kernel::ChamberSlotVO& slot, bool collect, int rest);

    /// After any reply `CHEST_REWARDS_RECEIVED` is sent, and then `onComplete` runs.
    void claimBonus(const kernel::DailyBonusVO& bonus, const Callback<>& onComplete);

private:
    domain::IUserService& users() const { return *service<domain::UserService>(); }

    void onChestGranted(const domain::Reply& reply, kernel::ChamberSlotVO& slot, kernel::ChestVO* chest, bool collect);
    void onChestRefused(const domain::Reply& reply, kernel::ChamberSlotVO& slot, kernel::ChestVO* chest);
};

}  // namespace net
