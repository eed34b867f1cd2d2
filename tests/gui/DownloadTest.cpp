/*
 * Checks what the player sees of a download: the list of packs with its strip, the popup that asks
 * for consent, and the notice about a missing network. The download screen is driven by calling
 * its listeners directly in the order a manager would, with a manager that does nothing behind it.
 * The popups are opened and changed by messages and then looked up on the stage. Most steps need
 * settle() before their outcome can be read, as popups and fades take frames.
 */
#include "gui/GUINotifications.h"
#include "gui/components/download/DownLoadPopup.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/network/NetStatusPopup.h"
#include "gui/view/network/NetStatusPopupMediator.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/messages/appMessages.h"
#include "kernel/resources/ResourceManager.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

/// The screen only listens; nothing here is ever downloaded.
class IdleDownloads final : public kernel::IDownloadManager {
public:
    // Nothing is recorded or answered, so a row changes only when a test calls the screen itself.
    void enlist(const std::vector<std::string>&) override {}
    void prepare(int, bool) override {}
    void start(const std::string&) override {}
    void deleteRemovedFiles() override {}
    const std::string& version() const override { return version_; }

private:
    std::string version_;
};

constexpr auto CORE = "2024/01/core_20240115120000.zip";
// The part after the bar sets an update apart from a full load of the same archive. Rows are found
// by the whole string, so both can be listed side by side.
constexpr auto CORE_UPDATE = "2024/01/core_20240115120000.zip|versions/20240115120000/core.zip.csv";
constexpr auto CONTINENT = "2024/01/continent_1_2_20240115120000.zip";

class DownloadTest : public support::GuiFixture {
protected:
    DownloadTest() {
        // A title is looked up as "title_" and the pack's key. Continents have theirs in the
        // universe bundle, core and bootstrap in the startup one.
        addTexts("startup", "title_core=Game Files\ntitle_bootstrap=Game Files");
        addTexts("universe", "title_continent_1_2=Ember Coast");
        layers->loaderLayer().addChild(*screen);
        screen->validate();
    }

    Ref<DownloadScreen> screen = make<DownloadScreen>(*make<IdleDownloads>());
};

TEST_F(DownloadTest, RowsNameTheirPackAndCountTheirProgress) {
    screen->list({CORE, CORE_UPDATE, CONTINENT, "2024/01/core_android_2x_20240115120000.zip", "2024/01/odd.zip"});
    screen->validate();
    EXPECT_EQ(screen->row(CORE)->text(), "Loading 'Game Files': 0%");
    EXPECT_EQ(screen->row(CORE_UPDATE)->text(), "Updating 'Game Files': 0%");
    EXPECT_EQ(screen->row(CONTINENT)->bundle(), "universe");
    EXPECT_EQ(screen->row(CONTINENT)->key(), "continent_1_2");
    // The platform and the scale are dropped from the key along with the time stamp, so all
    // variants of a pack share one title.
    EXPECT_EQ(screen->row("2024/01/core_android_2x_20240115120000.zip")->key(), "core");
    EXPECT_EQ(screen->row("2024/01/odd.zip")->text(), "0%") << "without a title only the number";

    screen->onLoadProgress(CORE, 0.421);
    // Percentages are rounded up: 0.421 is 42.1 per cent and shows as 43.
    EXPECT_EQ(screen->row(CORE)->text(), "Loading 'Game Files': 43%");
    screen->onLoadFail(CORE);
    // A failure keeps the last progress reached instead of going back to 0.
    EXPECT_EQ(screen->row(CORE)->text(), "Loading failed 'Game Files' 43%");
    screen->onInstallProgress(CORE, 1);
    EXPECT_EQ(screen->row(CORE)->text(), "Installing 'Game Files': 100%");
    screen->onLoadRetard();
    settle();
    screenshot("download-list");
}

// The row placed the per-cent sign itself, so German read "Game Files: 43%" beside the splash's "92 %": its
// percentage goes through the language's percent text.
TEST_F(DownloadTest, ARowsPercentageIsWrittenAsThePlayersLanguageWritesIt) {
    auto& resources = kernel::ResourceManager::getInstance();
    for (const char* locale : {"de_DE", "fr_FR", "tr_TR"}) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale, "generic");
        // The title "Game Files" is given in English only, so the chain needs en_US behind the
        // language under test.
        resources.setLocaleChain({locale, "en_US"});
        screen->list({CORE});
        screen->onLoadProgress(CORE, 0.421);
        const std::string percent = kernel::localized("generic", "percent", {"43"});
        // Guards the comparison below: in a language that writes "43%" as English does, a row that
        // ignored the percent text would pass too.
        ASSERT_NE(percent, "43%");
        EXPECT_EQ(screen->row(CORE)->text(),
                  kernel::localized("generic", "downloadProgress", {"Game Files"}) + " " + percent);
    }
    // The resource manager is shared by the whole program, so the chain is set back for the tests
    // that follow.
    resources.setLocaleChain({"en_US"});
}

TEST_F(DownloadTest, TheStripTakesTapsOnlyWhileItHasRowsToOpen) {
    // Asks the stage what a finger on the strip's centre would meet; the strip itself or anything
    // inside it counts as a hit.
    const auto stripHit = [this] {
        auto* hit = stage->hitTest(support::centerOf(*screen->strip()));
        return hit && (hit == screen->strip() || screen->strip()->contains(*hit));
    };
    EXPECT_FALSE(stripHit()) << "with nothing listed the taps go to what lies beneath";
    screen->list({CORE});
    EXPECT_TRUE(stripHit());
    screen->onLoadStart(CORE);
    screen->onLoadComplete(CORE);
    // The only listed load is done, so the strip has nothing left to open and lets taps through
    // again.
    EXPECT_FALSE(stripHit());
}

TEST_F(DownloadTest, TheLastCompletionOfTheListedLoadsReportsTheEnd) {
    int completions = 0;
    screen->onComplete.add(unowned([&] { ++completions; }));
    screen->list({CORE, CONTINENT, CORE_UPDATE});
    for (const auto* file : {CORE, CONTINENT, CORE_UPDATE}) screen->onLoadStart(file);
    screen->onLoadComplete(CORE);
    // A file that was never listed must not count towards the three, or the end would be reported
    // one load too early.
    screen->onLoadComplete("2024/01/unlisted_20240115120000.zip");
    screen->onLoadComplete(CONTINENT);
    EXPECT_EQ(completions, 0);
    screen->onLoadComplete(CORE_UPDATE);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(screen->isDownloading(), 0);
}

TEST_F(DownloadTest, ASlowLoadOpensTheListUntilThePlayerHasChosen) {
    screen->list({CORE});
    screen->onLoadRetard();
    settle();
    EXPECT_EQ(screen->listAlpha(), 1);

    // The list is open, so this tap closes it. It also counts as the player's choice, after which
    // a slow load no longer opens the list.
    tapOn(*screen->strip());
    settle();
    EXPECT_EQ(screen->listAlpha(), 0);
    screen->onLoadRetard();
    settle();
    EXPECT_EQ(screen->listAlpha(), 0) << "the player's choice stands";

    screen->setReduce(true);
    settle();
    // A tap on the reduced strip must not open the list behind it, which would show once the strip
    // is back to full size.
    tapOn(*screen->strip());
    screen->setReduce(false);
    settle();
    EXPECT_EQ(screen->listAlpha(), 0);
}

TEST_F(DownloadTest, AgreeingToDownloadTakesTheLoaderAndStarts) {
    messages->watch(KernelNotifications::REQUEST_LOADER, KernelNotifications::START_DOWN_LOAD);
    module->send(GUINotifications::SHOW_DOWNLOAD_POPUP, kernel::RarityE::COMMON);
    settle();
    screenshot("download-popup");
    tapOn(*findText("Download"));
    settle();
    // The loader is taken under a name; the release at the end of a download has to carry the same
    // one, "download".
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_LOADER).holder, "download");
    EXPECT_EQ(messages->count(KernelNotifications::START_DOWN_LOAD), 1);
    EXPECT_TRUE(popUps().empty());
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

using kernel::KernelNotifications;

// Sets up the command that opens the notice, on a stage whose width a derived fixture may choose;
// the height stays at 250.
class NetStatusTest : public support::GuiFixture {
protected:
    /// The GUI module shows it through its command, as at start-up.
    explicit NetStatusTest(double width = 446) : GuiFixture(width, 250) {
        module->mapKernel<ShowNetStatusPopupCommand>(KernelNotifications::SHOW_NET_STATUS_POPUP);
    }
};

TEST_F(NetStatusTest, WithoutANetworkOnlyWaitingHelpsAndWithoutWlanTheCellularNetworkIsOffered) {
    messages->sendKernel(KernelNotifications::SHOW_NET_STATUS_POPUP, kernel::NetStatus{.net = false, .wlan = false});
    settle();
    auto* popup = find<NetStatusPopup>();
    ASSERT_TRUE(popup);
    // The notice goes on the error layer and not among the ordinary popups.
    EXPECT_EQ(popup->parent(), &layers->errorLayer());
    EXPECT_EQ(popup->info(), "Please check the internet connection on your device. Otherwise we cannot proceed.");
    EXPECT_FALSE(findText("Use cellular network"));
    pressBackKey();
    settle();
    EXPECT_TRUE(find<NetStatusPopup>()) << "it cannot be closed";
    screenshot("net-status");

    // An update changes the open notice in place: the pointer found above stays valid, and the
    // cellular button appears now that a network is there.
    messages->sendKernel(KernelNotifications::UPDATE_NET_STATUS_POPUP, kernel::NetStatus{.net = true, .wlan = false});
    settle();
    EXPECT_EQ(popup->info(),
              "We recommend you enable the WLAN connection on your device before you start this download.");
    EXPECT_TRUE(findText("Use cellular network"));
    screenshot("net-status-wlan");

    // A change of language reaches the message that is up.
    auto& resources = kernel::ResourceManager::getInstance();
    // Only this one text exists in German here; the others still come from English, the second
    // locale of the chain.
    resources.addBundle(*make<kernel::ResourceBundle>("de_DE", "generic", "downloadNeedWLAN=Bitte WLAN einschalten."));
    resources.setLocales({"en_US", "de_DE"});
    resources.setLocaleChain({"de_DE", "en_US"});
    settle();
    EXPECT_EQ(popup->info(), "Bitte WLAN einschalten.");

    // An update never closes the notice, even with both network and WLAN there; that takes the
    // separate message to hide it.
    messages->sendKernel(KernelNotifications::UPDATE_NET_STATUS_POPUP, kernel::NetStatus{.net = true, .wlan = true});
    EXPECT_TRUE(findText("Use cellular network")) << "a good network changes nothing until it is hidden";
    messages->sendKernel(KernelNotifications::HIDE_NET_STATUS_POPUP);
    settle();
    EXPECT_FALSE(find<NetStatusPopup>());
    // Nothing else may stay behind on the layer once the notice has gone.
    EXPECT_EQ(layers->errorLayer().numChildren(), 0);
}

class TabletNetStatusTest : public NetStatusTest {
protected:
    // A width of 333 by the height of 250 is close to 4:3, narrower than the default stage of 446.
    TabletNetStatusTest() : NetStatusTest(333) {}
};

TEST_F(TabletNetStatusTest, TheNoticeFitsAFourByThreeStage) {
    messages->sendKernel(KernelNotifications::SHOW_NET_STATUS_POPUP, kernel::NetStatus{.net = true, .wlan = false});
    settle();
    ASSERT_TRUE(findText("Use cellular network"));
    screenshot("net-status-4x3");
}

}  // namespace
}  // namespace gui
