/*
 * Connects the kernel's leaderboard notifications to LeaderboardProxy, which holds the rows and
 * the reload setting. The commands keep no state of their own.
 */
#include "net/controller/user/LeaderboardCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "net/model/user/LeaderboardProxy.h"
#include "platform/mvc/Command.h"

namespace net {

using kernel::KernelNotifications;

namespace {

/// Answers from the cache while it holds the rows, and asks the server otherwise.
class RequestLeaderboardCommand final : public mvc::Command<> {
public:
    void execute() override {
        auto& leaderboard = proxy<LeaderboardProxy>();
        // Only the cached case is answered here. Otherwise the command ends after asking the proxy
        // for the rows, so a caller must not expect a response before its request returns.
        if (leaderboard.list()) {
            sendKernel(KernelNotifications::RESPONSE_LEADERBOARD, *leaderboard.list());
        } else {
            leaderboard.requestList();
        }
    }
};

class SetLeaderboardReloadingCommand final : public mvc::Command<bool> {
public:
    // Passes the setting on to the proxy and requests nothing itself.
    void execute(bool reload) override { proxy<LeaderboardProxy>().setReloadOnClear(reload); }
};

}  // namespace

void mapLeaderboardCommands(const mvc::Actor& actor) {
    actor.mapKernel<RequestLeaderboardCommand>(KernelNotifications::REQUEST_LEADERBOARD);
    actor.mapKernel<SetLeaderboardReloadingCommand>(KernelNotifications::SET_LEADERBOARD_RELOADING);
}

}  // namespace net
