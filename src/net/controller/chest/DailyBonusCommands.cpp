/*
 * Hands out the daily bonus, builds its chests and claims today's. The chests of the days are
 * built from one base chest and a factor for each day, all kept in the bonus object, so a change
 * of the base chest's level has to reach them too. A claim runs as a chain of callbacks:
 * functional items, their configurations, the server call, and at last the release of the loader.
 */
#include "net/controller/chest/DailyBonusCommands.h"

#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/FunctionalItemConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"

namespace net {

using kernel::DailyBonusVO;
using K = kernel::KernelNotifications;

void RequestDailyBonusCommand::execute() {
    sendKernel(K::RESPONSE_DAILY_BONUS, proxy<UserProxy>().bonus());
}

void ApplyConsecutiveBonusChestsCommand::execute() {
    DailyBonusVO* bonus = proxy<UserProxy>().bonus();
    kernel::UserVO* user = proxy<UserProxy>().userVO();
    if (!bonus || !user) {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this,
                                       "The daily bonus chests cannot be built before the player is known");
        return;
    }
    // The base chest takes the player's level as it is, unsigned like the level of the server's chest records.
    if (prepareBaseChest(*bonus, user->level())) {
        // The slot only carries the base chest to the command that configures chests, because that
        // command takes a slot. It is announced before the day chests are built from it.
        auto slot = make<kernel::ChamberSlotVO>(kernel::ChamberSlotVO::DAILY_BONUS_ID);
        slot->setChest(bonus->consecutiveBaseChest);
        sendKernel(K::NEW_CHEST_AVAILABLE, slot.get());
    }
    // Runs even when the base chest has not changed, because the day may have moved on: if today
    // was 3 and is now 4, chest 4 exists already and chest 5 is added.
    ensureChest(*bonus, bonus->today());
    ensureChest(*bonus, bonus->tomorrow());
}

bool ApplyConsecutiveBonusChestsCommand::prepareBaseChest(DailyBonusVO& bonus, std::uint32_t level) const {
    if (!bonus.consecutiveBaseChest) {
        auto chest = make<kernel::ChestVO>();
        chest->setRarity(kernel::RarityE::SPECIAL);
        chest->setLevel(level);
        bonus.consecutiveBaseChest = chest;
        return true;
    }
    kernel::ChestVO& chest = *bonus.consecutiveBaseChest;
    // At an unchanged level the chest keeps its rewards, and the caller does not ask for its
    // configuration again.
    if (chest.level() == level) return false;
    chest.setLevel(level);
    chest.rewards().clear();
    // The day chests keep the rewards they scaled at their first read, so they would go on showing the old level's.
    bonus.consecutiveChests.clear();
    return true;
}

void ApplyConsecutiveBonusChestsCommand::ensureChest(DailyBonusVO& bonus, int day) const {
    auto found = bonus.consecutiveChests.find(day);
    if (found == bonus.consecutiveChests.end()) {
        // A day without a factor of its own counts as 1.0, which leaves the base amounts unscaled.
        const auto factor = bonus.consecutiveFactors.find(day);
        const double scale = factor == bonus.consecutiveFactors.end() ? 1.0 : factor->second;
        bonus.consecutiveChests.emplace(day, make<kernel::BonusChestVO>(scale, *bonus.consecutiveBaseChest));
        return;
    }
    // A chest that exists already is kept with its state and only pointed at the current base
    // chest.
    found->second->chest = bonus.consecutiveBaseChest;
}

void ClaimDailyBonusCommand::execute(DailyBonusVO* bonus) {
    if (!bonus) throw std::invalid_argument("CLAIM_DAILY_BONUS without a bonus");
    // An already supplied bonus is not claimed again, but the loader still has to go, as onClaimed
    // will not run to release it.
    if (bonus->supplied()) return sendKernel(K::RELEASE_LOADER, std::string(LOADER_HOLDER));
    bonus_ = bonus;
    const auto today = bonus->consecutiveChests.find(bonus->today());
    if (today != bonus->consecutiveChests.end()) {
        chest_ = today->second;
        // Marks the chest as busy until onClaimed takes the mark off again.
        chest_->setCollect(true);
        for (const auto& reward : chest_->rewards()) {
            if (reward->type() == kernel::RewardVO::FUNCTIONAL_ITEM) itemIds_.push_back(reward->subType());
        }
    }
    // Without a chest for today the list is empty, and the claim still goes through the same chain
    // to the server.
    proxy<InventoryProxy>().loadFunctionalItems(itemIds_, bind(this, &ClaimDailyBonusCommand::loadItemConfigs));
}

void ClaimDailyBonusCommand::loadItemConfigs() {
    proxy<FunctionalItemConfigLoaderProxy>().loadItems(itemIds_, bind(this, &ClaimDailyBonusCommand::callServer));
}

void ClaimDailyBonusCommand::callServer() {
    proxy<UserServicesProxy>().claimBonus(*bonus_, bind(this, &ClaimDailyBonusCommand::onClaimed));
}

void ClaimDailyBonusCommand::onClaimed() {
    if (chest_) chest_->setCollect(false);
    sendKernel(K::RELEASE_LOADER, std::string(LOADER_HOLDER));
}

}  // namespace net
