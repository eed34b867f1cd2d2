#include "net/controller/bootstrap/BootstrapCommands.h"

#include "domain/proto/bootstrap.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/utils/Net.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/bootstrap/EvaluateBootstrapCommand.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/mvc/Command.h"

namespace net {
namespace {

using kernel::DebugUtils;
using kernel::Dudiz;
using kernel::KernelNotifications;

/// The bootstrap pack brings the content that the player's state refers to.
constexpr auto BOOTSTRAP_PACK = "bootstrap";

/// Asks the server for the player's state. A client that has not installed the bootstrap pack yet will download it
/// soon after, so it waits for a network that the player agrees to use for that; meanwhile the network dialog shows.
class BootstrapRequestCommand final : public mvc::Command<> {
public:
    void execute() override {
        unmap(NetModuleNotifications::GET_BOOTSTRAP);
        kernel::INetTransmitter* monitor = kernel::Net::transmitter();
        if (!monitor || monitor->hasCSV(BOOTSTRAP_PACK)) return call();

        monitor->onStatus.add(bind(this, &BootstrapRequestCommand::onStatus));
        monitor->status();
    }

private:
    void onStatus(bool hasNet, bool hasWlan) {
        if (called_) return;

        const kernel::NetStatus status{.net = hasNet, .wlan = hasWlan};
        if (hasNet && (hasWlan || kernel::Net::transmitter()->avoidWlan())) return call();
        if (!std::exchange(popupShown_, true)) return sendKernel(KernelNotifications::SHOW_NET_STATUS_POPUP, status);
        sendKernel(KernelNotifications::UPDATE_NET_STATUS_POPUP, status);
    }

    void call() {
        called_ = true;
        if (kernel::INetTransmitter* monitor = kernel::Net::transmitter())
            monitor->onStatus.remove(bind(this, &BootstrapRequestCommand::onStatus));
        DebugUtils::addTimeLog("user data", this);
        Dudiz::hook().commit(Dudiz::AppStart{.id = 16, .step = "request bootstrap", .completed = false});
        if (std::exchange(popupShown_, false)) sendKernel(KernelNotifications::HIDE_NET_STATUS_POPUP);
        proxy<UserServicesProxy>().bootstrap();
    }

    bool called_ = false;
    bool popupShown_ = false;
};

/// Keeps the player's state for its evaluation, which waits for the configurations, and sets the stories up.
class BootstrapResultCommand final : public mvc::Command<SharedBootstrap> {
public:
    void execute(const SharedBootstrap& reply) override {
        DebugUtils::addTimeLog("user data", this);
        Dudiz::hook().commit(Dudiz::AppStart{.id = 18, .step = "response bootstrap", .completed = false});
        unmap(NetModuleNotifications::GET_BOOTSTRAP_RESULT);
        auto& users = proxy<UserProxy>();
        users.bootstrap = reply;
        const domain::User& user = users.bootstrapReply()->user();
        proxy<StoryProxy>().setup(std::vector<std::string>(user.stories().begin(), user.stories().end()),
                                  user.login_count());
        sendKernel(KernelNotifications::HIDE_SPLASH, SPLASH_PART);
    }

private:
    /// A quarter of the splash's share for the bootstrap; the evaluation fills the rest.
    static constexpr double SPLASH_PART = 0.5;
};

class RequestQuestConfigsCommand final : public mvc::Command<> {
public:
    void execute() override {
        unmap(NetModuleNotifications::REQUEST_QUEST_CONFIGS);
        proxy<QuestConfigLoaderProxy>().loadAchievements();
    }
};

class RequestUserConfigsCommand final : public mvc::Command<> {
public:
    void execute() override {
        unmap(NetModuleNotifications::REQUEST_USER_CONFIGS);
        proxy<UserConfigLoaderProxy>().loadConfigs();
    }
};

}  // namespace

void mapBootstrapCommands(const mvc::Actor& module) {
    module.map<BootstrapRequestCommand>(NetModuleNotifications::GET_BOOTSTRAP);
    module.map<BootstrapResultCommand>(NetModuleNotifications::GET_BOOTSTRAP_RESULT);
    module.map<RequestQuestConfigsCommand>(NetModuleNotifications::REQUEST_QUEST_CONFIGS);
    module.map<RequestUserConfigsCommand>(NetModuleNotifications::REQUEST_USER_CONFIGS);
    module.map<EvaluateBootstrapCommand>(NetModuleNotifications::EVALUATE_BOOTSTRAP_RESULT);
}

}  // namespace net
