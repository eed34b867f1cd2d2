#pragma once

#include "kernel/vo/fwd.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"

namespace kernel {
struct OpenChestRequest;
}

namespace net {

/// Decides what a request on a chest means: collect an unlocked chest, start its unlock, or pay premium currency to
/// skip the wait.
class OpenChestCheckCommand final : public BaseConsumeBalanceCommand<kernel::ChamberSlotVO*> {
public:
    void execute(kernel::ChamberSlotVO* slot) override;

private:
    /// The chest of another slot than `slot` that a request is running for, if any.
    kernel::ChestVO* collectingElsewhere(const kernel::ChamberSlotVO& slot);
    void proceed(kernel::ChamberSlotVO& slot, bool collect, int rest) const;
    void pay(kernel::ChamberSlotVO& slot, int seconds, int rest) const;
};

/// Marks the chest as busy, fetches the functional items that it may give, and asks the server to open or start it.
class OpenChestProceedCommand final : public mvc::Command<kernel::OpenChestRequest> {
public:
    void execute(const kernel::OpenChestRequest& request) override;

private:
    void loadItemConfigs();
    void callServer();

    Ref<kernel::ChamberSlotVO> slot_;
    bool collect_ = false;
    int rest_ = -1;
    std::vector<std::string> itemIds_;
};

/// Hands the live chamber to the views.
class RequestChamberCommand final : public mvc::Command<> {
public:
    void execute() override;
};

}  // namespace net
