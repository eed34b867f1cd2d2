// The start-up when one of the configuration files that it reads is missing or cannot be read.

#include <filesystem>

#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "net/model/user/UserProxy.h"
#include "support/net/NetFixture.h"

using kernel::KernelNotifications;

namespace {

enum Outcome { LOGS_OUT, STARTS };

struct BrokenFile {
    const char* name;
    bool damaged;
    Outcome outcome;
    /// What is logged when the start goes on without it.
    const char* warning = nullptr;
};

void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name << (file.damaged ? " damaged" : " missing");
}

class StartupWithABrokenFile : public support::NetFixture, public testing::WithParamInterface<BrokenFile> {};

TEST_P(StartupWithABrokenFile, EndsInALogoutThatNamesTheFileOrStartsWithoutIt) {
    const BrokenFile& file = GetParam();
    const std::string path = std::string("xml/") + file.name + ".xml";
    if (file.damaged)
        writePackageFile("data/" + path, "<broken><unclosed>");
    else
        std::filesystem::remove(tempFolder() / "package/data" / path);
    if (file.outcome == LOGS_OUT) log.expect("Error Loading Config: " + path);
    if (file.warning) log.expect(file.warning);
    server.prepare(support::players::newcomer);
    messages->watch(KernelNotifications::PHASE_DONE, KernelNotifications::AUTO_LOGOUT);
    startUp();
    ASSERT_TRUE(runUntil([this] { return proxy<net::UserProxy>().bootstrap != nullptr; }));
    finishDownload();

    const auto loggedOut = [this] { return messages->count(KernelNotifications::AUTO_LOGOUT) > 0; };
    ASSERT_TRUE(runUntil([&] { return loggedOut() || messages->count(KernelNotifications::PHASE_DONE) > 0; }));
    // The tutorials are set up after the phase, while the splash is still up.
    (void)runUntil(loggedOut, 1000);
    if (file.outcome == STARTS) {
        EXPECT_FALSE(loggedOut());
        return;
    }
    ASSERT_TRUE(loggedOut());
    EXPECT_EQ(messages->last(KernelNotifications::AUTO_LOGOUT).message, path);
    EXPECT_EQ(messages->last(KernelNotifications::AUTO_LOGOUT).reason, "Error Loading Config");
}

std::vector<BrokenFile> cases() {
    std::vector<BrokenFile> all;
    // The game cannot start without these.
    for (const char* name : {"universe", "achievements", "userlevel", "chests", "trainingBooks", "chamber",
                             "dailyBonus", "monsters/monsters", "stories/stories", "tutorials/tutorials"}) {
        all.push_back({name, false, LOGS_OUT});
        all.push_back({name, true, LOGS_OUT});
    }
    // Nor with a file that it cannot read; but these it can do without.
    for (const char* name : {"sounds", "avatars", "common"}) {
        all.push_back({name, false, STARTS});
        all.push_back({name, true, LOGS_OUT});
    }
    // The first continent stays empty, rather than leaving the start waiting.
    const char* const noContinent = "Missing continent configuration xml/continent_1_1.xml";
    all.push_back({"continent_1_1", false, STARTS, noContinent});
    all.push_back({"continent_1_1", true, LOGS_OUT, noContinent});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Files, StartupWithABrokenFile, testing::ValuesIn(cases()));

}  // namespace
