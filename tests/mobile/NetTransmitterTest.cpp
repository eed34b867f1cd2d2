/*
 * Drives a NetTransmitter through changes of connection and waiting calls, and checks what it
 * reports, what it shows and whether it pauses the services queue. The fixture subscribes to the
 * monitor's two signals, initializes it on an empty container and reads the icon back as a child
 * of that container. Connections and dialog answers come from the desktop platform objects, and
 * the tests move the clock with advance() or runUntil().
 */
#include "kernel/utils/DeviceBack.h"
#include "kernel/utils/Net.h"
#include "mobile/network/NetTransmitter.h"
#include "platform/display/Container.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/LoadQueue.h"
#include "support/HttpServer.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace mobile {
namespace {

using testing::ElementsAre;
using Connection = native::DesktopNetworkInfo::Connection;

struct Screen final : kernel::IDeviceBackReceiver {
    void goBack() override {}
};

class NetTransmitterTest : public support::KernelFixture {
protected:
    NetTransmitterTest() {
        support::startAssetService();
        addTexts("generic", "netPopupTitle=Network required\nnetNeeded=Please check\nbuttonLabelRetry=Retry");
        monitor = make<NetTransmitter>();
        // Subscribed before initialize(), which already reports: the first entry the tests find is
        // its "wlan".
        monitor->onStatus.add(
            unowned([this](bool net, bool wlan) { reports.push_back(net ? wlan ? "wlan" : "mobile" : "none"); }));
        monitor->onRetry.add(unowned([this] { ++retries; }));
        monitor->initialize(*root);
    }

    bool showsIcon() const { return root->numChildren() > 0; }
    bool isQueueStopped() const { return kernel::Net::servicesQueue().paused(); }

    native::DesktopNetworkInfo& network = *native::desktop().networkInfo;
    native::DesktopDialogs& dialogs = *native::desktop().dialogs;
    Ref<display::Container> root = make<display::Container>();
    Ref<NetTransmitter> monitor;
    std::vector<std::string> reports;
    int retries = 0;
};

TEST_F(NetTransmitterTest, ReportsEveryChangeAndStaysQuietWhileNoCallWaits) {
    network.connect(Connection::Mobile);
    network.connect(Connection::None);
    // Twenty seconds without a network, long past the times at which icon and dialog appear below,
    // stay silent because no call was added.
    advance(20'000);

    EXPECT_THAT(reports, ElementsAre("wlan", "mobile", "none"));
    EXPECT_FALSE(showsIcon() || dialogs.showing() || isQueueStopped());
    EXPECT_THROW(monitor->initialize(*root), std::logic_error);
}

TEST_F(NetTransmitterTest, ASlowCallShowsTheIconUntilItEnds) {
    monitor->addInteraction("call");
    // The icon is still absent after 3999 ms. With the network up, a slow call gets the icon but
    // no dialog.
    advance(3999);
    EXPECT_FALSE(showsIcon());
    advance(20'000);
    EXPECT_TRUE(showsIcon());

    monitor->removeInteraction("call");
    advance(300);
    EXPECT_FALSE(showsIcon() || dialogs.showing());
}

TEST_F(NetTransmitterTest, WithoutANetworkTheDialogStopsTheQueueUntilARetryOrTheNetworksReturn) {
    const auto screen = make<Screen>();
    kernel::DeviceBack::addScreen(*screen);
    network.connect(Connection::None);
    // The order matters: choosing button 0 leaves the connection at None, so the second pass
    // starts offline again, and only then does the network return.
    const std::function<void()> waysOut[] = {[&] { dialogs.choose(0); }, [&] { network.connect(Connection::Wlan); }};
    for (const auto& wayOut : waysOut) {
        // Offline, a call that has already ended still brings up the icon and later the dialog.
        monitor->addInteraction("call");
        monitor->removeInteraction("call");
        advance(8999);
        EXPECT_TRUE(showsIcon() && !dialogs.showing());
        advance(300);
        ASSERT_TRUE(dialogs.showing());
        EXPECT_EQ(dialogs.showing()->title, "Network required");
        EXPECT_TRUE(!showsIcon() && isQueueStopped() && !kernel::DeviceBack::canUseBack());

        wayOut();
        EXPECT_FALSE(dialogs.showing() || isQueueStopped() || !kernel::DeviceBack::canUseBack());
    }
    EXPECT_EQ(retries, 2);
}

TEST_F(NetTransmitterTest, TheIconGoesWhenTheNetworkReturnsBeforeTheDialog) {
    monitor->addInteraction("call");
    network.connect(Connection::None);
    monitor->removeInteraction("call");
    advance(5000);
    ASSERT_TRUE(showsIcon());

    network.connect(Connection::Wlan);
    // Five seconds have passed; ten more go beyond the nine after which the dialog would have
    // come.
    advance(10'000);
    EXPECT_FALSE(showsIcon() || dialogs.showing());
}

TEST_F(NetTransmitterTest, WhileHiddenItStopsTheQueueWithoutADialog) {
    monitor->setHidden(true);
    network.connect(Connection::None);
    monitor->addInteraction("call");
    advance(9000);

    EXPECT_TRUE(isQueueStopped());
    EXPECT_FALSE(dialogs.showing());
    EXPECT_EQ(retries, 0);
}

TEST_F(NetTransmitterTest, WithoutNetworkInformationAProbeDecides) {
    support::HttpServer server;
    server.serveOnce("/assetsPackage.txt", {.status = 503});
    server.serveOnce("/assetsPackage.txt", {.status = 503});
    // The two single answers are used up first, so the probes get 503, 503 and then the body.
    server.serve("/assetsPackage.txt", {.body = "here"});
    native::desktop().remoteConfig->overrides["configUrl"] = server.url();
    network.interfaceNames.clear();

    monitor->status();

    ASSERT_TRUE(runUntil([&] { return monitor->hasNet(); }));
    // Four seconds after each failed probe.
    EXPECT_EQ(runtime::now(), 8000);
    // The answering probe tells of a network but not of wlan, which the fixture writes as
    // "mobile".
    EXPECT_THAT(reports, ElementsAre("wlan", "none", "none", "none", "mobile"));
}

}  // namespace
}  // namespace mobile
