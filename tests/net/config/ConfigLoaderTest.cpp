// The configuration loaders on the built content, and on files that are missing or damaged.

#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Xml.h"
#include "support/net/StateFixture.h"

using kernel::KernelNotifications;
using net::NetModuleNotifications;
using testing::ElementsAre;

namespace {

// Each test starts with German ahead of English in the locale chain and with a recorder on the
// messages that mark a load's progress or end. The tests then play the part of the start-up: they
// map a loader, call it, let the event loop run and count what was recorded.
class ConfigLoaders : public support::StateFixture {
protected:
    ConfigLoaders() {
        auto& texts = kernel::ResourceManager::getInstance();
        texts.setLocales({"de_DE", "en_US"});
        texts.setLocaleChain({"de_DE", "en_US"});
        messages->watch(KernelNotifications::HIDE_SPLASH, KernelNotifications::AUTO_LOGOUT);
        // These three are sent inside the net module, so they are watched on its own scope, unlike
        // the two kernel messages above. They have to be watched before a loader runs for the
        // counts to include its first message.
        messages->watchInside(*net, NetModuleNotifications::REQUEST_QUEST_CONFIGS,
                              NetModuleNotifications::REQUEST_USER_CONFIGS,
                              NetModuleNotifications::EVALUATE_BOOTSTRAP_RESULT);
    }

    /// Runs `load` with a completion, and tells whether it completed.
    bool completes(const std::function<void(const Callback<>&)>& load) {
        bool done = false;
        load(unowned([&] { done = true; }));
        // The limit turns a load that never calls back into a false result instead of an endless
        // wait.
        return runUntil([&] { return done; }, 1000);
    }

    /// Loads the universe from a damaged file, while a download that is asked to repair it ends a little later, having
    /// mended the file or not. Returns how many repairs were asked for.
    int loadDamagedUniverse(bool repairMends) {
        // The intact text has to be read before the next line overwrites the file, since it is
        // what a successful repair writes back.
        const std::string intact = runtime::File::inPackage("data/xml/universe.xml").read().value();
        // Neither element is closed, so the text is not well-formed XML and cannot be parsed.
        writePackageFile("data/xml/universe.xml", "<universe><world id=\"1\">");
        int repairs = 0;
        // The handler accepts the repair at once but reports its end through a timer 500 later, as
        // a real download would. With repairMends false the file stays broken, so the same
        // completion leads the loader to a second failing read.
        messages->answer(KernelNotifications::REPAIR_CONTENT, [&, intact, repairMends](kernel::ContentRepair* repair) {
            ++repairs;
            EXPECT_EQ(repair->path, "xml/universe.xml");
            repair->accepted = true;
            if (repairMends) writePackageFile("data/xml/universe.xml", intact);
            runtime::setTimeout(repair->onRepaired, 500);
        });
        // Kept in the fixture so that a test can look at the loaded universe after this helper has
        // returned.
        universe = &net->mapProxy<net::UniverseConfigLoaderProxy>();
        universe->loadUniverse();
        // Either ending stops the wait, a logout after a failure or a splash message after a
        // success, so one helper serves both outcomes.
        EXPECT_TRUE(runUntil([&] {
            return messages->count(KernelNotifications::AUTO_LOGOUT) +
                       messages->count(KernelNotifications::HIDE_SPLASH) >
                   0;
        }));
        // Goes on for twice the repair delay of 500, so that a second repair or a late logout
        // would still be counted before the tests compare the numbers.
        advance(1000);
        return repairs;
    }

    net::UniverseConfigLoaderProxy* universe = nullptr;
};

// Each stage announces its end with a message, and the test waits for it before it calls the next
// loader by hand: universe, then achievements, then the user's files.
TEST_F(ConfigLoaders, TheStartUpChainLoadsUniverseAchievementsAndUserFiles) {
    // The German text must exist before the universe loads, because its bundle is fetched along
    // with the configuration and is expected further down.
    writePackageFile("data/locale/de_DE/universe.properties", "world_1=Welt 1");
    auto& universe = net->mapProxy<net::UniverseConfigLoaderProxy>();
    auto& user = net->mapProxy<net::UserConfigLoaderProxy>();
    auto& quests = net->mapProxy<net::QuestConfigLoaderProxy>();
    universe.loadUniverse();
    ASSERT_TRUE(runUntil([&] { return messages->count(NetModuleNotifications::REQUEST_QUEST_CONFIGS) == 1; }));
    EXPECT_TRUE(universe.universe());
    quests.loadAchievements();
    ASSERT_TRUE(runUntil([&] { return messages->count(NetModuleNotifications::REQUEST_USER_CONFIGS) == 1; }));
    user.loadConfigs();
    ASSERT_TRUE(runUntil([&] { return messages->count(NetModuleNotifications::EVALUATE_BOOTSTRAP_RESULT) == 1; }));

    // ElementsAre checks order and number together, so a fourth splash message fails here as
    // surely as a wrong payload.
    EXPECT_THAT(messages->payloads(KernelNotifications::HIDE_SPLASH), ElementsAre(1, 1, 2));
    EXPECT_TRUE(user.level() && user.chests() && user.dailyBonus() && user.chamber());
    // The index numbers the achievements in the order of the file.
    const auto& achievements = quests.achievements();
    // Stops the test if there are too few, since the loop below reads the keys at 0, 1 and 2.
    ASSERT_GE(achievements.size(), 3);
    const auto keys = achievements.keys();
    for (int position = 0; position < 3; ++position) {
        // The attribute is text, so the third achievement has to carry "2".
        EXPECT_EQ(achievements.get(keys[position]).attribute("sorting"), std::to_string(position));
    }
    // Texts come with their configuration, for each locale of the chain.
    auto& texts = kernel::ResourceManager::getInstance();
    EXPECT_TRUE(texts.getBundle("universe", "en_US"));
    EXPECT_TRUE(texts.getBundle("universe", "de_DE"));
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
}

// The name passed to loadStory becomes part of the bundle's name: "Intro" is found as
// "stories_Intro".
TEST_F(ConfigLoaders, BundlesAreNamedAfterTheirConfiguration) {
    auto& monsters = net->mapProxy<net::MonsterConfigLoaderProxy>();
    auto& quests = net->mapProxy<net::QuestConfigLoaderProxy>();
    ASSERT_TRUE(completes([&](const auto& done) { monsters.loadMonsterOverview(done); }));
    ASSERT_TRUE(completes([&](const auto& done) { quests.loadStory("Intro", done); }));
    auto& texts = kernel::ResourceManager::getInstance();
    EXPECT_TRUE(monsters.monsterOverview());
    EXPECT_TRUE(texts.getBundle("monsters_monsters", "en_US"));
    EXPECT_TRUE(texts.getBundle("stories_Intro", "en_US"));
    // Loaded files are not read again, and a second load completes all the same.
    EXPECT_TRUE(completes([&](const auto& done) { monsters.loadMonsterOverview(done); }));
}

// A load has to call back even if it finds nothing to read. Both unknown names and an empty list
// complete, the monster stays absent, and nobody is logged out.
TEST_F(ConfigLoaders, FilesThatAreNotInstalledAreSkipped) {
    auto& monsters = net->mapProxy<net::MonsterConfigLoaderProxy>();
    EXPECT_TRUE(completes([&](const auto& done) { monsters.loadMonsters({"Nobody", "Noone"}, done); }));
    EXPECT_FALSE(monsters.getMonster("Nobody"));
    EXPECT_TRUE(completes([&](const auto& done) { monsters.loadAccesses({}, done); }));
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
}

// Unlike loadDamagedUniverse, this test gives no answer to REPAIR_CONTENT, so the damage leads
// straight to the logout.
TEST_F(ConfigLoaders, ADamagedRequiredFileLogsThePlayerOutNamingIt) {
    writePackageFile("data/xml/universe.xml", "<universe><world id=\"1\">");
    // The log line joins with a colon what the logout carries apart, the reason and the path.
    log.expect("Error Loading Config: xml/universe.xml");
    auto& universe = net->mapProxy<net::UniverseConfigLoaderProxy>();
    universe.loadUniverse();
    ASSERT_TRUE(runUntil([&] { return messages->count(KernelNotifications::AUTO_LOGOUT) == 1; }));
    // Leaves time for a stray message to arrive, without which the two counts of zero below would
    // prove little.
    advance(100);

    const auto logout = messages->last(KernelNotifications::AUTO_LOGOUT);
    EXPECT_EQ(logout.reason, "Error Loading Config");
    EXPECT_EQ(logout.message, "xml/universe.xml");
    EXPECT_FALSE(logout.showDetails);
    // The chain stops there.
    EXPECT_EQ(messages->count(NetModuleNotifications::REQUEST_QUEST_CONFIGS), 0);
    EXPECT_EQ(messages->count(KernelNotifications::HIDE_SPLASH), 0);
}

// The first read fails, one repair is asked for, and the read after it succeeds. The chain then
// goes on as if nothing had happened, with a single request for the quest configurations.
TEST_F(ConfigLoaders, ADamagedRequiredFileHasItsPackFetchedAgainAndIsLoadedAgain) {
    EXPECT_EQ(loadDamagedUniverse(true), 1);
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 0);
    EXPECT_EQ(messages->count(NetModuleNotifications::REQUEST_QUEST_CONFIGS), 1);
    EXPECT_TRUE(universe->universe());
}

// A second failure does not lead to a second repair, which keeps a file that cannot be mended from
// being fetched in a loop.
TEST_F(ConfigLoaders, AFileStillDamagedAfterItsPackWasFetchedAgainLogsThePlayerOut) {
    log.expect("Error Loading Config: xml/universe.xml");
    EXPECT_EQ(loadDamagedUniverse(false), 1);
    EXPECT_EQ(messages->count(KernelNotifications::AUTO_LOGOUT), 1);
    EXPECT_EQ(messages->count(NetModuleNotifications::REQUEST_QUEST_CONFIGS), 0);
}

TEST_F(ConfigLoaders, CallersThatAskForAFileInTheSameFrameAllFindItInPlace) {
    auto& user = net->mapProxy<net::UserConfigLoaderProxy>();
    int found = 0;
    int done = 0;
    // Looks for the file at the moment of the callback. A completion that came too early would
    // raise done but not found, giving for example 3 and 2.
    const auto check = [&] {
        ++done;
        if (user.common()) ++found;
    };
    // As the facades and the user's state do when they are mapped.
    for (int caller = 0; caller < 3; ++caller) user.loadCommon(unowned(check));
    ASSERT_TRUE(runUntil([&] { return done == 3; }, 1000));
    EXPECT_EQ(found, 3);
}

// The first two calls are made before the event loop runs, so the second finds the load still
// under way. Both callers have to be told, not just the first.
TEST_F(ConfigLoaders, PvpRulesAreBuiltOnceForCallersThatAskTogether) {
    auto& pvp = net->mapProxy<net::PvpConfigLoaderProxy>();
    int done = 0;
    pvp.loadPvp(unowned([&] { ++done; }));
    pvp.loadPvp(unowned([&] { ++done; }));
    ASSERT_TRUE(runUntil([&] { return done == 2; }, 1000));
    ASSERT_TRUE(pvp.pvp());
    EXPECT_GT(pvp.pvp()->neededStars(), 0);
    pvp.loadPvp(unowned([&] { ++done; }));
    // There is no wait before this check: once the rules are there, the completion has to run
    // within the call itself.
    EXPECT_EQ(done, 3);
}

}  // namespace
