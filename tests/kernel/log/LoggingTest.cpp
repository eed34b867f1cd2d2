/*
 * Covers the logger, its history of visited places, the popup counter, the time log and the
 * monitor. Nearly all of them are reached through static functions or singletons, so what one call
 * leaves behind decides what the next one does. The tests therefore work through sequences: before
 * and after a receiver is attached, up to and past a limit, and across a reset or restart.
 */
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Monitor.h"
#include "kernel/log/QualityAssuranceTest.h"
#include "kernel/log/Screens.h"
#include "kernel/startup/Versions.h"
#include "platform/core/ResetList.h"
#include "platform/runtime/Device.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

using LoggingTest = support::KernelFixture;

TEST_F(LoggingTest, EarlyRecordsWaitForTheAnchor) {
    std::vector<std::string> received;
    Logger::instance().log(LogLevelE::INFO, "Early", "one");
    // A record can name its source by an object, in which case the class name "kernel::Monitor" is
    // logged.
    Logger::instance().log(LogLevelE::DEBUG, make<Monitor>().get(), "two");
    // Setting the receiver delivers both waiting records in their old order. Later warnings from
    // the runtime arrive there too, under the source "runtime".
    Logger::instance().setup(unowned([&](const LogVO& record) {
        received.push_back(record.level.toString() + " " + record.source + " " + record.message);
    }));
    log.expect("three");
    runtime::warn("three");
    EXPECT_THAT(received, ElementsAre("INFO Early one", "DEBUG kernel::Monitor two", "WARNING runtime three"));
}

TEST_F(LoggingTest, TheHistoryMarksItsEntriesAndKeepsTheLatest) {
    Logger::addScreen("HomeScreen");
    Logger::addScreen("home");
    Logger::addLoader("LoadingScreen");
    Logger::addQuest("1");
    EXPECT_THAT(Logger::history(), ElementsAre("HomeScreen", "screen:home", "LoadingScreen", "quest:1"));

    // Equal steps are not merged. With the four entries above, 60 steps make 64, which still fit;
    // the 65th pushes out the oldest, "HomeScreen".
    for (int i = 0; i < 60; ++i) Logger::addFlow("step");
    EXPECT_FALSE(Logger::historyCapped());
    Logger::addFlow("step");
    EXPECT_TRUE(Logger::historyCapped());
    EXPECT_EQ(Logger::history().front(), "screen:home");
}

// The start sets both. Each is defined beside its reset, so that the reset comes with it into every program.
TEST_F(LoggingTest, TheEnvironmentAndVersionThatTheStartSetsAreForgottenWithTheOtherStaticHolders) {
    QualityAssuranceTest::checkEnvironment("staging");
    Versions::APP = "1.2.3";
    // Without this precondition, the check after the reset would also pass if the environment had
    // never been set.
    ASSERT_TRUE(QualityAssuranceTest::inTestEnvironment());
    core::resetStatics();
    EXPECT_FALSE(QualityAssuranceTest::inTestEnvironment());
    EXPECT_EQ(Versions::APP, "");
}

TEST_F(LoggingTest, TheOverlayChangesWithTheFirstAndTheLastPopup) {
    std::vector<int> amounts;
    Popups::onOverlayChanged.add(unowned([&] { amounts.push_back(Popups::amount()); }));
    // The amount goes 1, 2, 1, 0 and then stays at 0. The signal is silent between 1 and 2, but
    // the surplus decrease at the end reports 0 once more.
    for (const int change : {1, 1, -1, -1, -1}) Popups::adjustAmount(change);
    EXPECT_THAT(amounts, ElementsAre(1, 0, 0));
}

TEST_F(LoggingTest, TimeLogLinesAreOnlyKeptForAnObserver) {
    int closed = 0;
    DebugUtils::addTimeLog("too early", "Shell");
    DebugUtils::startTimeLog("startup");
    skip(5'400);
    DebugUtils::addTimeLogConstruct("shell::Shell");
    DebugUtils::addTimeLogObserver(nullptr, unowned([&] { ++closed; }));
    skip(60'000);
    DebugUtils::addTimeLog("done", "Shell");
    DebugUtils::closeTimeLog();
    DebugUtils::addTimeLog("too late", "Shell");

    // Lines are traced with or without an observer, as long as the log is open. The second falls
    // at 5.4 + 60 = 65.4 seconds and shows as 1:05, because tenths appear only below a minute
    // here.
    EXPECT_THAT(traces, ElementsAre("0:05.4 -> [Shell] construct", "1:05 -> [Shell] done"));
    // The construct line came before the observer, so "done" is the one that was kept.
    EXPECT_EQ(DebugUtils::timeLogs().get("startup").size(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(LoggingTest, TheMonitorShowsUntilItIsDestroyedEvenAcrossRuns) {
    EXPECT_FALSE(Monitor::monitor().visible());
    Monitor::setActive(true);
    // The restart stands for a new run: the active setting outlives it, and destroy() is what ends
    // it.
    restart();
    EXPECT_TRUE(Monitor::monitor().visible());
    Monitor::destroy();
    restart();
    EXPECT_FALSE(Monitor::monitor().visible());
}

}  // namespace
}  // namespace kernel
