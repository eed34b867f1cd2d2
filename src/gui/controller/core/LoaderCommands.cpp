/*
 * Hands the loader notifications to the proxies that keep the loader's state: requests, releases,
 * info and completion go to LoaderProxy, the on-off switch to ValueProxy. The commands hold no
 * state themselves. Only ShowLoaderCommand builds a view, and it reads the switch as it does so.
 */
#include "gui/GUINotifications.h"
#include "gui/components/splash/LoadingScreen.h"
#include "gui/controller/core/coreCommands.h"
#include "gui/model/LoaderProxy.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/splash/SplashScreenMediator.h"
#include "platform/mvc/CommandTable.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using mvc::kernelRow;
using mvc::localRow;

class RequestLoaderCommand final : public mvc::Command<kernel::LoaderRequest> {
public:
    void execute(const kernel::LoaderRequest& request) override {
        proxy<LoaderProxy>().requestLoader(request.holder, request.dark, request.note);
    }
};

class ReleaseLoaderCommand final : public mvc::Command<std::string> {
public:
    // The holder's name ties a release to its request, so both have to carry the same one.
    void execute(const std::string& holder) override { proxy<LoaderProxy>().releaseLoader(holder); }
};

class LoaderInfoCommand final : public mvc::Command<> {
public:
    void execute() override { proxy<LoaderProxy>().loaderInfo(); }
};

class EnableLoaderCommand final : public mvc::Command<bool> {
public:
    // Only stores the flag, which ShowLoaderCommand reads when it builds the next screen.
    void execute(bool enabled) override { proxy<ValueProxy>().loaderEnabled = enabled; }
};

/// Puts a loading screen beneath whatever the loader layer shows.
class ShowLoaderCommand final : public mvc::Command<bool> {
public:
    void execute(bool hideAll) override {
        const auto screen = make<LoadingScreen>();
        screen->setHideAll(hideAll);
        // With the loader switched off, the screen is still added and mediated, only hidden.
        screen->setVisible(proxy<ValueProxy>().loaderEnabled);
        send(GUINotifications::ADD_LOADER_SCREEN, screen);
        mediate<LoadingScreenMediator>(*screen);
    }
};

class LoaderCompleteCommand final : public mvc::Command<> {
public:
    void execute() override { proxy<LoaderProxy>().loaderComplete(); }
};

const mvc::CommandTable LOADER_COMMANDS{
    kernelRow<RequestLoaderCommand>(KernelNotifications::REQUEST_LOADER),
    kernelRow<ReleaseLoaderCommand>(KernelNotifications::RELEASE_LOADER),
    kernelRow<LoaderInfoCommand>(KernelNotifications::LOADER_INFO),
    kernelRow<EnableLoaderCommand>(KernelNotifications::ENABLE_LOADER),
    localRow<ShowLoaderCommand>(GUINotifications::SHOW_LOADER),
    localRow<LoaderCompleteCommand>(GUINotifications::LOADER_COMPLETE),
};

}  // namespace

void mapLoaderCommands(const mvc::Actor& module) {
    LOADER_COMMANDS.map(module);
}

}  // namespace gui
