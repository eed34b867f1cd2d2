// The order in which content packs are fetched, the network gate in front of a batch, and what follows each
// download.

#include "gui/GUINotifications.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/view/download/DownloadMediator.h"
#include "kernel/analysis/AnalysisHook.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "kernel/interfaces/INetTransmitter.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/trellisk.h"
#include "kernel/utils/Net.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/Xml.h"
#include "support/gui/GuiFixture.h"

using kernel::KernelNotifications;
using testing::ElementsAre;

namespace gui {
namespace {

/// Plans what the test says, and completes each job when told.
class ScriptedDownloads final : public kernel::IDownloadManager {
public:
    // Only notes the keys. The answer comes when the test calls plan(), so a test can look at the
    // state between the request and its listing.
    void enlist(const std::vector<std::string>& keys) override { enlisted.push_back(keys); }
    void prepare(int amount, bool) override { prepared.push_back(amount); }
    // Reports the start at once but never an end: the job stays under way until the test calls
    // finish().
    void start(const std::string& job) override {
        started.push_back(job);
        onLoadStart.execute(job);
    }
    void deleteRemovedFiles() override { ++prunes; }
    const std::string& version() const override { return version_; }

    // Answers the last enlist() with the jobs to fetch; an empty list means that everything is
    // current.
    void plan(const std::vector<std::string>& jobs) { onEnlistComplete.execute(jobs); }
    void finish(const std::string& job) { onLoadComplete.execute(job); }

    std::vector<std::vector<std::string>> enlisted;
    std::vector<int> prepared;
    std::vector<std::string> started;
    int prunes = 0;

private:
    std::string version_;
};

// A network whose state the test sets through its fields. Changing a field tells nobody; status()
// must be called to report it.
struct Network final : kernel::INetTransmitter {
    // Reports the connection and WLAN but not the consent, which has to be asked for through
    // avoidWlan().
    void status() override { onStatus.execute(net, wlan); }
    void initialize(display::Container&) override {}
    void addInteraction(const std::string&) override {}
    void removeInteraction(const std::string&) override {}
    bool hidden() const override { return false; }
    void setHidden(bool) override {}
    bool hasNet() const override { return net; }
    bool hasCSV(const std::string&) const override { return false; }
    bool avoidWlan() const override { return consent; }
    void setAvoidWlan(bool avoid) override { consent = avoid; }
    void setBackground(bool) override {}

    bool net = true;
    bool wlan = true;
    bool consent = false;
};

// Job names are a folder, the pack's key and a time stamp. The keys alone, such as "core", are
// what a request enlists.
constexpr auto BOOTSTRAP_JOB = "2024/01/bootstrap_20240115120000.zip";
constexpr auto CORE_JOB = "2024/01/core_20240115120000.zip";
constexpr auto CONTINENT_JOB = "2024/01/continent_1_1_20240115120000.zip";

class DownloadSequence : public support::GuiFixture {
protected:
    // The fake network is put in place before the mediator is attached, so that the mediator's
    // questions about the connection reach the fake. The watches are set before a test sends its
    // first request, so that the counts start at the beginning.
    DownloadSequence() {
        kernel::Net::setTransmitterInstance(trellisk::ACCESS, network.get());
        layers->loaderLayer().addChild(*screen);
        module->mediate<DownloadMediator>(*screen);
        messages->watch(KernelNotifications::DOWN_LOAD_STATE, KernelNotifications::HIDE_SPLASH,
                        KernelNotifications::RELEASE_LOADER, KernelNotifications::SHOW_NET_STATUS_POPUP,
                        KernelNotifications::HIDE_NET_STATUS_POPUP, KernelNotifications::CHECK_CONTINENT_ON_SIDING);
        messages->watchInside(*module, GUINotifications::SHOW_HOME_SCREEN, GUINotifications::DOWNLOAD_COMPLETE);
    }

    /// The bootstrap pack arrives, and its first bundles load.
    void finishBootstrap() {
        messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
        downloads->plan({BOOTSTRAP_JOB});
        downloads->finish(BOOTSTRAP_JOB);
        // Finishing the job only sets the loading of its bundles going; the state becomes -1,
        // idle, some frames later. A failed assertion here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(runUntil([&] { return messages->last(KernelNotifications::DOWN_LOAD_STATE) == -1; }));
    }

    // An unlock level above that of the players in these tests, so a continent that falls back on
    // it is not due.
    static constexpr int NEVER = 99;

    /// The universe with one continent per download level (-1 for none, so that its unlock level counts), and the
    /// player at `level`.
    void tellTheWorld(int level, const std::vector<int>& downloadLevels) {
        auto person = make<kernel::PersonVO>("me", "Me", runtime::Xml(), true);
        person->setLevel(level);
        user = make<kernel::UserVO>(*person);
        // The user goes out before the universe, as the level restrictions below refer to this
        // same user.
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user);
        auto world = make<kernel::WorldVO>("1");
        int number = 0;
        for (const int downloadLevel : downloadLevels) {
            // Ids count from 1 in the order of the levels given: {0, 5} makes 1_1 and 1_2.
            const auto id = "1_" + std::to_string(++number);
            auto restriction = make<kernel::RestrictionByLevel>(user, NEVER);
            auto entry = make<kernel::ContinentMapVO>(id, *restriction, std::string(),
                                                      *make<kernel::RestrictionByFlag>(false), display::Point{});
            entry->setDownloadLevel(downloadLevel);
            world->map.set(id, entry);
        }
        messages->sendKernel(KernelNotifications::RESPONSE_UNIVERSE, kernel::WorldMap{{"1", world}});
    }

    Ref<Network> network = make<Network>();
    // Declared before the screen, which is built on it and listens to its signals.
    Ref<ScriptedDownloads> downloads = make<ScriptedDownloads>();
    Ref<DownloadScreen> screen = make<DownloadScreen>(*downloads);
    Ref<kernel::UserVO> user;
};

TEST_F(DownloadSequence, TheBootstrapPackComesFirstAndItsBundlesBeforeTheIdleState) {
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    EXPECT_THAT(downloads->enlisted, ElementsAre(ElementsAre("bootstrap")));
    // The state stays at listing until the manager has answered which jobs are needed.
    EXPECT_EQ(messages->last(KernelNotifications::DOWN_LOAD_STATE), DownloadMediator::LISTING);

    downloads->plan({BOOTSTRAP_JOB});
    EXPECT_EQ(messages->last(KernelNotifications::DOWN_LOAD_STATE), DownloadMediator::DOWNLOADING);
    EXPECT_THAT(downloads->started, ElementsAre(BOOTSTRAP_JOB));
    EXPECT_EQ(screen->isDownloading(), 1);

    downloads->finish(BOOTSTRAP_JOB);
    // The state returns to idle only once the bundles are loaded, so the test has to let frames
    // pass.
    ASSERT_TRUE(runUntil([&] { return messages->last(KernelNotifications::DOWN_LOAD_STATE) == -1; }));
    EXPECT_EQ(messages->count(GUINotifications::SHOW_HOME_SCREEN), 0);
    EXPECT_EQ(messages->count(GUINotifications::DOWNLOAD_COMPLETE), 1);
}

TEST_F(DownloadSequence, TheCorePackComesWithTheContinentsUpToThePlayersLevel) {
    finishBootstrap();
    // At level 5 the download levels 0 and 5 are reached and 6 is not. The last continent has
    // none, so its unlock level of 99 counts and keeps it out.
    tellTheWorld(5, {0, 5, 6, -1});
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    // The first entry is the bootstrap request, so this request's keys are at index 1.
    ASSERT_EQ(downloads->enlisted.size(), 2);
    EXPECT_THAT(downloads->enlisted[1], ElementsAre("core", "continent_1_1", "continent_1_2"));

    // The manager may plan fewer jobs than there were keys: here the continents are taken as
    // current, and the batch ends with the core pack.
    downloads->plan({CORE_JOB});
    downloads->finish(CORE_JOB);
    EXPECT_EQ(messages->count(KernelNotifications::CHECK_CONTINENT_ON_SIDING), 1);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_HOME_SCREEN), 1);
    EXPECT_EQ(downloads->prunes, 1);
    EXPECT_EQ(messages->last(KernelNotifications::DOWN_LOAD_STATE), -1);

    // A later request with everything current shows the home screen no more.
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({});
    EXPECT_EQ(messages->count(GUINotifications::SHOW_HOME_SCREEN), 1);
    EXPECT_EQ(messages->last(KernelNotifications::HIDE_SPLASH), 1);
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "download");
}

TEST_F(DownloadSequence, AHeldBackRequestStartsWhenReleased) {
    finishBootstrap();
    tellTheWorld(1, {0});
    messages->sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, true);
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    // Still the bootstrap request alone: a blocked request does not even ask for a listing.
    EXPECT_EQ(downloads->enlisted.size(), 1);
    // Lifting the block is enough to start the request; it is not sent again.
    messages->sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, false);
    EXPECT_EQ(downloads->enlisted.size(), 2);
}

TEST_F(DownloadSequence, ABatchWaitsForWlanOrTheConsentToMobileData) {
    finishBootstrap();
    tellTheWorld(1, {0});
    network->wlan = false;
    // The bootstrap's own run may have hidden the popup already, so the test compares with the
    // count up to here.
    const int hidden = messages->count(KernelNotifications::HIDE_NET_STATUS_POPUP);
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    // The listing itself goes through without WLAN. The gate stands between the plan and the start
    // of its jobs, so the popup appears now and the core pack is not started.
    downloads->plan({CORE_JOB});
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_NET_STATUS_POPUP), 1);
    EXPECT_THAT(downloads->started, ElementsAre(BOOTSTRAP_JOB));

    network->consent = true;
    // Consent alone starts nothing; the next status report makes the mediator look at the gate
    // again.
    network->status();
    EXPECT_EQ(messages->count(KernelNotifications::HIDE_NET_STATUS_POPUP), hidden + 1);
    EXPECT_THAT(downloads->started, ElementsAre(BOOTSTRAP_JOB, CORE_JOB));

    // Once it is done, losing WLAN concerns no download.
    downloads->finish(CORE_JOB);
    // WLAN is still off, so with the consent gone the gate would close for a batch that was under
    // way.
    network->consent = false;
    network->status();
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_NET_STATUS_POPUP), 1);
}

TEST_F(DownloadSequence, ARequestThatNeedsNothingReleasesTheLoader) {
    finishBootstrap();
    tellTheWorld(1, {});
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({CORE_JOB});
    downloads->finish(CORE_JOB);
    // Nothing is left to gather once the core pack is in and no continent is due.
    const int releases = messages->count(KernelNotifications::RELEASE_LOADER);
    const int splash = static_cast<int>(messages->payloads(KernelNotifications::HIDE_SPLASH).size());
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    // Bootstrap and core, and no third listing: with no keys to ask for, the manager is left out
    // and the request ends at once.
    EXPECT_EQ(downloads->enlisted.size(), 2);
    EXPECT_EQ(messages->count(KernelNotifications::RELEASE_LOADER), releases + 1);
    EXPECT_EQ(static_cast<int>(messages->payloads(KernelNotifications::HIDE_SPLASH).size()), splash + 1);
    // The splash is hidden with 2 when nothing had to be asked for, but with 1 when the manager
    // was asked and planned no jobs.
    EXPECT_EQ(messages->last(KernelNotifications::HIDE_SPLASH), 2);
}

TEST_F(DownloadSequence, APackThatDoesNotFitSaysSoAndTheStartTriesItAgain) {
    messages->watch(KernelNotifications::SHOW_ALERT);
    // The manager's signals for a pack that does not fit, in their order: storage full, load
    // failed, and then completion all the same. That last one must not count as a success.
    const auto runOutOfRoom = [&](const std::string& job) {
        downloads->plan({job});
        downloads->onStorageFull.execute(job);
        downloads->onLoadFail.execute(job);
        downloads->finish(job);
    };
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    runOutOfRoom(BOOTSTRAP_JOB);
    ASSERT_EQ(messages->count(KernelNotifications::SHOW_ALERT), 1);
    // Kept as a copy, so that the test can run its action later as the player's tap on the notice
    // would.
    kernel::AlertVO notice = messages->last(KernelNotifications::SHOW_ALERT);
    EXPECT_THAT(notice.message, testing::HasSubstr("not enough free storage"));
    EXPECT_EQ(notice.actionLabel, "Retry");
    EXPECT_EQ(messages->count(GUINotifications::DOWNLOAD_COMPLETE), 0);
    EXPECT_EQ(messages->last(KernelNotifications::DOWN_LOAD_STATE), DownloadMediator::DOWNLOADING);

    notice.action();
    // One batch of one job each time: the retry prepares the same job anew without a new listing.
    EXPECT_THAT(downloads->prepared, ElementsAre(1, 1));
    EXPECT_THAT(downloads->started, ElementsAre(BOOTSTRAP_JOB, BOOTSTRAP_JOB));
    downloads->finish(BOOTSTRAP_JOB);
    ASSERT_TRUE(runUntil([&] { return messages->last(KernelNotifications::DOWN_LOAD_STATE) == -1; }));
    EXPECT_EQ(messages->count(GUINotifications::DOWNLOAD_COMPLETE), 1);

    // After the start, a request whose pack does not fit ends once the player has read why.
    tellTheWorld(1, {0});
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({CORE_JOB});
    downloads->finish(CORE_JOB);
    // With the core pack in, this request is for the continent alone.
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    runOutOfRoom(CONTINENT_JOB);
    ASSERT_EQ(messages->count(KernelNotifications::SHOW_ALERT), 2);
    notice = messages->last(KernelNotifications::SHOW_ALERT);
    EXPECT_EQ(notice.actionLabel, "");
    // The two are the bootstrap and the core pack. The failed continent adds the third only when
    // the notice is answered.
    EXPECT_EQ(messages->count(GUINotifications::DOWNLOAD_COMPLETE), 2);
    notice.action();
    EXPECT_EQ(messages->count(GUINotifications::DOWNLOAD_COMPLETE), 3);
    // Bootstrap twice, then core and continent once each; this notice has no retry, so the
    // continent is not started again.
    EXPECT_EQ(downloads->started.size(), 4);
}

TEST_F(DownloadSequence, ARequestInPlayStartsItsPacksOnceTheSplashIsUp) {
    finishBootstrap();
    tellTheWorld(6, {0, 6});
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({CORE_JOB});
    downloads->finish(CORE_JOB);
    // The start's splash has gone: the download popup's request must bring one up before its packs start.
    module->send(GUINotifications::SPLASH_REMOVED);

    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({CONTINENT_JOB});
    // The job does not start with the plan as it did at the start of the game: frames must pass
    // while the splash comes up. The third start follows those of bootstrap and core.
    ASSERT_TRUE(runUntil([&] { return downloads->started.size() == 3; }));
    EXPECT_EQ(downloads->started.back(), CONTINENT_JOB);
    EXPECT_EQ(screen->isDownloading(), 1);
    downloads->finish(CONTINENT_JOB);
    EXPECT_EQ(messages->last(KernelNotifications::DOWN_LOAD_STATE), -1);
}

TEST_F(DownloadSequence, OnlyTheBootstrapAndTheCoreRequestsReportTheirStepsOfTheStart) {
    // Put in place before the first request, or the bootstrap's steps would go unrecorded.
    kernel::Dudiz::screwHook(trellisk::ACCESS, *make<kernel::AnalysisHook>());
    finishBootstrap();
    tellTheWorld(1, {0});
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({CORE_JOB});
    downloads->finish(CORE_JOB);
    // A third request, which must add no step to the four expected below.
    messages->sendKernel(KernelNotifications::START_DOWN_LOAD);
    downloads->plan({});

    std::vector<std::string> steps;
    // The desktop keeps all analytics reports, so those of other events are passed over first.
    for (const auto& report : native::desktop().analytics->reports()) {
        if (!report.has("event") || report["event"].text() != "appStart") continue;
        const runtime::Json& step = report["parameters"];
        steps.push_back(numbers::toText(step["id"].number()) + " " + step["step"].text());
    }
    // The bootstrap request reports 19 and 21, the core request 24 and 25, in the order in which
    // they were sent.
    EXPECT_THAT(steps,
                ElementsAre("19 start download", "21 download complete", "24 start download", "25 download complete"));
}

}  // namespace
}  // namespace gui
