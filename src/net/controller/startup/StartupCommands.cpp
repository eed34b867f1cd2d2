#include "net/controller/startup/StartupCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundHolder.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/common/StartupVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/NetCommandTable.h"
#include "net/controller/startup/StartupModelCommand.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "platform/mvc/CommandTable.h"
#include "platform/runtime/Xml.h"

namespace net {
namespace {

using kernel::KernelNotifications;
using kernel::ScopeNames;
using mvc::localRow;

/// Nothing on this side of the game differs between the affiliates, beyond what the start-up decides itself.
class StartupMobileCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

class StartupWebCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

const mvc::CommandTable AFFILIATE_COMMANDS{
    localRow<StartupMobileCommand>(KernelNotifications::AFFILIATE_STARTUP_ANDROID),
    localRow<StartupMobileCommand>(KernelNotifications::AFFILIATE_STARTUP_IOS),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_WEB),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_KAVRO),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_GOOGLE),
    localRow<StartupWebCommand>(KernelNotifications::AFFILIATE_STARTUP_FACEBOOK),
};

/// Maps the whole command table, and then starts the bootstrap: any step of the chain may send one of its messages,
/// and a reply may arrive at once.
class StartupControllerCommand final : public mvc::Command<> {
public:
    void execute() override {
        mapNetCommands(*this);
        send(NetModuleNotifications::GET_BOOTSTRAP);
    }
};

/// The first download of a mobile client has installed the bootstrap pack, so the configurations can be read.
class StartupDownloadStateCommand final : public mvc::Command<int> {
public:
    void execute(int state) override {
        if (state >= 0) return;
        unmapKernel(KernelNotifications::DOWN_LOAD_STATE);
        proxy<UniverseConfigLoaderProxy>().loadUniverse();
        proxy<InventoryProxy>().setupLevels();
    }
};

/// Gives the sounds of the configuration their aliases, on each channel apart.
class LoadSoundsCommand final : public mvc::Command<> {
public:
    void execute() override {
        const runtime::Xml sounds = proxy<UserConfigLoaderProxy>().sounds();
        const kernel::SoundManager& manager = kernel::SoundManager::instance();
        registerHooks(sounds.child("ui"), manager.ui());
        registerHooks(sounds.child("fx"), manager.fx());
        registerHooks(sounds.child("ambient"), manager.ambient());
    }

private:
    static void registerHooks(const runtime::Xml& channel, kernel::SoundHolder& holder) {
        if (!channel) return;
        for (const runtime::Xml& sound : channel.children("sound"))
            holder.addHook(sound.attribute("hook"), sound.text());
    }
};

class StartupControllerDoneCommand final : public mvc::Command<> {
public:
    void execute() override {
        unmapKernel(KernelNotifications::PHASE_STARTUP);
        AFFILIATE_COMMANDS.unmap(*this);
        run<LoadSoundsCommand>();
    }
};

/// A hosting web page would be told here that the start-up is over. This client never runs inside one.
class RegisterNotificationsCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

/// No loader reads a preloader configuration, so the answer holds no document.
class RequestPreloaderConfigCommand final : public mvc::Command<> {
public:
    void execute() override {
        sendKernel(KernelNotifications::RESPONSE_PRELOADER_CONFIG, proxy<UserConfigLoaderProxy>().preloader());
    }
};

}  // namespace

std::string_view StartupPhaseCommand::memberKey() const {
    return ScopeNames::SCOPE_NET;
}

bool StartupPhaseCommand::executePhase(kernel::StartupVO* startup) {
    if (!startup) throw std::logic_error("The net module starts only with the start parameters.");
    if (startup->isMobile()) mapKernel<StartupDownloadStateCommand>(KernelNotifications::DOWN_LOAD_STATE);
    run<StartupModelCommand>(startup);
    run<StartupControllerCommand>();
    send(startup->affiliateMessage(), startup);
    return false;
}

std::string_view StartupDonePhaseCommand::memberKey() const {
    return ScopeNames::SCOPE_NET;
}

bool StartupDonePhaseCommand::executePhase() {
    run<StartupControllerDoneCommand>();
    sendKernel(KernelNotifications::REQUEST_DOWN_LOAD_STATE);
    return true;
}

void mapStartupCommands(const mvc::Actor& module) {
    AFFILIATE_COMMANDS.map(module);
    module.map<StartupDonePhaseCommand>(NetModuleNotifications::STARTUP_READY);
    module.mapKernel<RequestPreloaderConfigCommand>(KernelNotifications::REQUEST_PRELOADER_CONFIG);
    module.mapKernel<RegisterNotificationsCommand>(KernelNotifications::REGISTER_NOTIFICATIONS);
}

}  // namespace net
