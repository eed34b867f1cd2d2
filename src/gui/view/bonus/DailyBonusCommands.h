#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Keeps the latest daily bonus for the views.
class ResponseDailyBonusCommand final : public mvc::Command<kernel::DailyBonusVO*> {
public:
    void execute(kernel::DailyBonusVO* bonus) override;
};

/// Lets the daily-bonus popup open again.
class HideDailyBonusPopupCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// The commands of the daily bonus.
void mapDailyBonusCommands(const mvc::Actor& module);

}  // namespace gui
