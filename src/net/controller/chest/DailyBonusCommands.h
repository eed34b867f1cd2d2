#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace net {

/// Hands the daily bonus to the views.
class RequestDailyBonusCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Builds the base chest of the daily bonus at the player's level, and today's and tomorrow's chests from it.
class ApplyConsecutiveBonusChestsCommand final : public mvc::Command<> {
public:
    void execute() override;

private:
    /// Whether the base chest is new or has changed its level.
    bool prepareBaseChest(kernel::DailyBonusVO& bonus, std::uint32_t level) const;
    void ensureChest(kernel::DailyBonusVO& bonus, int day) const;
};

/// Claims today's bonus chest, once the functional items it may give are known.
class ClaimDailyBonusCommand final : public mvc::Command<kernel::DailyBonusVO*> {
public:
    static constexpr auto LOADER_HOLDER = "claim-bonus";

    void execute(kernel::DailyBonusVO* bonus) override;

private:
    void loadItemConfigs();
    void callServer();
    void onClaimed();

    Ref<kernel::DailyBonusVO> bonus_;
    Ref<kernel::ChestVO> chest_;
    std::vector<std::string> itemIds_;
};

}  // namespace net
