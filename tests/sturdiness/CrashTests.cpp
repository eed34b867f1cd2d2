#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/popups/AlertPopup.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "kernel/vo/common/SettingsVO.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/StorageLock.h"
#include "platform/runtime/Window.h"
#include "shell/Shell.h"
#include "shellAndroid/AndroidMain.h"
#include "support/StorageHolder.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/Road.h"

namespace {

namespace fs = std::filesystem;
using support::Road;
using support::players::afterTutorial;

constexpr int SMALL_WIDTH = 480;
constexpr int SMALL_HEIGHT = 270;
/// A little longer than the first start's download takes when the server answers at once.
constexpr double FIRST_DOWNLOAD_MS = 1500;

/// A moment of the work at which the client is killed: it has come when the test says so.
struct Moment {
    const char* name;
    std::function<bool(support::Game&, const support::TestServer&, const fs::path& storage)> hasCome;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

std::string nameOf(const testing::TestParamInfo<Moment>& row) {
    return row.param.name;
}

bool anyFileBelow(const fs::path& folder, const std::string& extension) {
    std::error_code error;
    for (fs::recursive_directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        if (file->path().extension() == extension) return true;
    }
    return false;
}

/// Each file and folder below the storage with its size and the moment of its last change, one to a line.
std::vector<std::string> storageListing(const fs::path& storage) {
    std::vector<std::string> lines;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(storage, error), end; !error && entry != end; entry.increment(error)) {
        const bool isFile = entry->is_regular_file();
        lines.push_back(fmt::format("{} {} {}", fs::relative(entry->path(), storage).string(),
                                    isFile ? entry->file_size() : 0,
                                    entry->last_write_time().time_since_epoch().count()));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string contentOf(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

int installedPacks(const fs::path& storage) {
    std::ifstream versions(storage / "assets.txt");
    int lines = 0;
    for (std::string line; std::getline(versions, line);) lines += line.empty() ? 0 : 1;
    return lines;
}

/// The client torn down at a moment of its work, without its orderly exit, and started again on the same storage, as
/// after the system killed it. The next start must work, and nothing that the player was shown as done may be lost.
class Crash : public support::Journey {
protected:
    Crash() {
        // A start after a kill meets unfinished work, which it reports.
        log.allow("");
    }

    void start() {
        game.startAs(afterTutorial);
        runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT);
    }

    void killAndStartAgain() {
        game.restart();
        runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT);
    }

    bool killWhen(const Moment& moment) {
        const fs::path storage = tempFolder() / "storage";
        return game.waitUntil([&] { return moment.hasCome(game, server, storage); }, moment.name);
    }

    /// Starts again and counts whether anything is downloaded on the way to the map.
    bool startAgainDownloads() {
        killAndStartAgain();
        bool downloaded = false;
        const bool home = game.waitUntil(
            [&] {
                downloaded = downloaded || game.findAnywhere<gui::FileDownloadComponent>() != nullptr;
                return road.map() != nullptr;
            },
            "the map");
        EXPECT_TRUE(home);
        return downloaded;
    }

    /// From the map to the player's first turn of a fight.
    bool enterAFight() {
        if (road.play(false) != Road::Outcome::Played) return false;
        game.tap("MAP_STAGE_PROVIDER_1_1_1");
        auto* grouping = game.waitFor<gui::GroupingScreen>();
        if (!grouping || !game.waitUntil([grouping] { return grouping->checkedIn(); }, "the grouping to check in"))
            return false;
        game.tap("GROUPING_FIGHT_BUTTON");
        if (!game.waitForScreen("combat")) return false;
        auto* combat = game.findAnywhere<gui::CombatScreen>();
        return combat && game.waitUntil([combat] { return combat->enabled(); }, "the first turn");
    }

    gui::SettingsPopup* openSettings() {
        if (road.play(false) != Road::Outcome::Played) return nullptr;
        game.tap("home-settings");
        auto* popup = game.waitFor<gui::SettingsPopup>();
        if (!popup) return nullptr;
        game.waitUntil([this, popup] { return !game.loaderShown() && popup->settings(); }, "the settings");
        return popup;
    }

    Road road{game, *this};
};

class CrashInTheFirstDownload : public Crash, public testing::WithParamInterface<Moment> {};

TEST_P(CrashInTheFirstDownload, LeavesWhatTheNextStartCompletes) {
    start();
    ASSERT_TRUE(killWhen(GetParam()));

    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    EXPECT_FALSE(startAgainDownloads()) << "The content was not complete after the second start.";
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(
    Crash, CrashInTheFirstDownload,
    testing::Values(
        Moment{"TheDownloadShows",
               [](support::Game& game, auto&, auto&) { return game.findAnywhere<gui::FileDownloadComponent>(); }},
        Moment{"AnArchiveHasArrived",
               [](auto&, auto&, const fs::path& storage) { return anyFileBelow(storage, ".zip"); }},
        Moment{"AFileIsUnpacked",
               [](auto&, auto&, const fs::path& storage) { return anyFileBelow(storage / "data", ".xml"); }},
        Moment{"APackIsInstalled", [](auto&, auto&, const fs::path& storage) { return installedPacks(storage) >= 1; }},
        Moment{"ThreePacksAreInstalled",
               [](auto&, auto&, const fs::path& storage) { return installedPacks(storage) >= 3; }}),
    nameOf);

/// The client killed at a moment of its first start that a seed draws, in a repeatable run, so that a seed stops the
/// work at the same point on any machine. QUORBITS_CRASH_SEED draws other moments than the suite's.
class CrashAtASeededMoment : public Crash, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(CrashAtASeededMoment, OfTheFirstStartLeavesWhatTheNextStartCompletes) {
    repeatable = true;
    const char* offset = std::getenv("QUORBITS_CRASH_SEED");
    std::mt19937_64 chance(GetParam() + (offset ? std::strtoull(offset, nullptr, 10) : 0));
    const double killedAfterMs = std::uniform_real_distribution<double>(0, FIRST_DOWNLOAD_MS)(chance);
    start();
    advance(killedAfterMs);
    const fs::path storage = tempFolder() / "storage";
    std::cout << fmt::format(
        "Killed after {:.0f} ms on the screen '{}', {} an archive, {} unpacked files, with {} "
        "packs installed\n",
        killedAfterMs, game.shell() ? game.shell()->screenLayer().activeScreenID() : "",
        anyFileBelow(storage, ".zip") ? "with" : "without", anyFileBelow(storage / "data", ".xml") ? "with" : "without",
        installedPacks(storage));

    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    EXPECT_FALSE(startAgainDownloads()) << "The content was not complete after the second start.";
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(Crash, CrashAtASeededMoment, testing::Values(1, 2, 3, 4, 5, 6));

class CrashInAFight : public Crash, public testing::WithParamInterface<Moment> {};

TEST_P(CrashInAFight, LosesNoResultThatTheServerHas) {
    start();
    ASSERT_TRUE(enterAFight());
    game.tap("COMBAT_SURRENDER_BUTTON");
    game.tap("OK");
    ASSERT_TRUE(killWhen(GetParam()));

    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    road.expectToAgreeWith(server);
    // The server keeps the result once, however often the client starts again.
    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(Crash, CrashInAFight,
                         testing::Values(Moment{"TheSurrenderIsChosen", [](auto&, auto&, auto&) { return true; }},
                                         Moment{"TheResultIsSent",
                                                [](auto&, const support::TestServer& server, auto&) {
                                                    return lists::contains(server.callNames(),
                                                                           "CombatService/transferCombatLog");
                                                }},
                                         Moment{"TheResultIsShown",
                                                [](support::Game& game, auto&, auto&) {
                                                    auto* over = game.find<gui::CombatOverScreen>();
                                                    return over && over->done();
                                                }}),
                         nameOf);

TEST_F(Crash, InAFightAfterADamagedCombatCacheHandsTheRoundToTheServer) {
    // The cache of an earlier run, damaged; it would switch the cache off for good.
    writeStorageFile("tindercrag.db", std::string(4096, 'x'));
    start();
    ASSERT_TRUE(enterAFight());
    // The round has begun, and what the log has gained since the fight's start is only in the cache.
    const std::size_t before = server.requestsTo<domain::CombatLogRequest>("CombatService/transferCombatLog").size();

    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const auto starts = server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap");
    ASSERT_FALSE(starts.empty());
    EXPECT_GT(starts.back().actions_size(), 0) << "The round did not reach the server.";
    EXPECT_EQ(server.requestsTo<domain::CombatLogRequest>("CombatService/transferCombatLog").size(), before);
    EXPECT_TRUE(fs::exists(tempFolder() / "storage/tindercrag.db.damaged"));
    road.expectToAgreeWith(server);
}

/// The sound is switched off, and the client is killed so many frames later.
class CrashAfterASettingsChange : public Crash, public testing::WithParamInterface<int> {};

TEST_P(CrashAfterASettingsChange, KeepsTheChangeThatThePlayerSaw) {
    start();
    auto* popup = openSettings();
    ASSERT_TRUE(popup && popup->settings()->sound);
    support::tap(support::centerOf(popup->soundSwitch()));
    ASSERT_FALSE(popup->settings()->sound);
    if (GetParam() > 0) frames(GetParam());

    killAndStartAgain();
    popup = openSettings();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->settings()->sound);
    EXPECT_FALSE(anyFileBelow(tempFolder() / "storage", ".damaged"));
}

INSTANTIATE_TEST_SUITE_P(Crash, CrashAfterASettingsChange, testing::Values(0, 1, 12, 90));

/// What gives the store its next chance to write, once the player has made room.
struct NextChance {
    const char* name;
    /// Whether it is a change of the ambient volume rather than a trip to the background.
    bool change;
};
void PrintTo(const NextChance& chance, std::ostream* out) {
    *out << chance.name;
}

/// Settings changed while the stores' folder cannot be written, as on a full storage.
class SettingsOnAFullStorage : public Crash, public testing::WithParamInterface<NextChance> {
protected:
    fs::path stores() const { return tempFolder() / "storage/stores"; }
    void fillTheStorage() {
        fs::rename(stores(), tempFolder() / "stores.kept");
        std::ofstream(stores()) << "in the way";
    }
    void makeRoom() {
        fs::remove(stores());
        fs::rename(tempFolder() / "stores.kept", stores());
    }
    bool noticeShown() { return game.find("Not enough storage") != nullptr; }

    /// Drags the slider's knob so many quarters of its way to the left, and lifts the finger.
    void slideLeft(gui::SliderComponent& slider, int quarters) {
        display::Point at = support::centerOf(*slider.knob());
        const double quarter = (slider.width() - slider.knob()->width()) / 4;
        support::press(at);
        for (int move = 0; move < quarters; ++move) {
            at.x -= quarter;
            support::moveFinger(at);
            advance(50);
        }
        support::lift(at);
    }
};

TEST_P(SettingsOnAFullStorage, TellThePlayerOnceAndAreKeptOnceThereIsRoom) {
    start();
    auto* popup = openSettings();
    ASSERT_TRUE(popup);
    support::tap(support::centerOf(popup->soundSwitch()));
    advance(300);
    ASSERT_FALSE(popup->settings()->sound);

    fillTheStorage();
    support::tap(support::centerOf(popup->soundSwitch()));
    ASSERT_TRUE(game.waitUntil([this] { return noticeShown(); }, "the notice"));
    advance(1000);
    game.screenshot("settings-storage-full");
    auto* notice = game.find<gui::AlertPopup>();
    ASSERT_TRUE(notice && notice->actionButton());
    support::tap(support::centerOf(*notice->actionButton()));
    ASSERT_TRUE(game.waitUntil([this] { return !noticeShown(); }, "the notice to close"));
    slideLeft(popup->fxSlider(), 2);
    advance(1000);
    EXPECT_FALSE(noticeShown()) << "told again at the next change";
    ASSERT_TRUE(popup->settings()->sound);
    ASSERT_EQ(popup->settings()->fxSound, 50);

    makeRoom();
    if (GetParam().change) {
        slideLeft(popup->ambientSlider(), 1);
        advance(300);
    } else {
        runtime::setActive(false);
        runtime::setActive(true);
    }
    const int ambient = popup->settings()->ambientSound;
    EXPECT_FALSE(noticeShown());

    killAndStartAgain();
    popup = openSettings();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->settings()->sound);
    EXPECT_EQ(popup->settings()->fxSound, 50);
    EXPECT_EQ(popup->settings()->ambientSound, ambient);
}

INSTANTIATE_TEST_SUITE_P(Crash, SettingsOnAFullStorage,
                         testing::Values(NextChance{"AtTheNextChange", true}, NextChance{"InTheBackground", false}),
                         [](const testing::TestParamInfo<NextChance>& row) { return std::string(row.param.name); });

/// A file of the installed content spoilt, as a power loss or a failing memory card leaves one.
struct Damage {
    const char* name;
    /// Below the content folder.
    const char* path;
    std::function<std::string(const std::string& intact)> spoil;
    /// Whether only a fight reads the file.
    bool readInAFight = false;
};
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.path;
}

class DamagedContent : public Crash, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedContent, IsRepairedByTheNextStart) {
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const fs::path file = tempFolder() / "storage/data" / GetParam().path;
    const std::string intact = contentOf(file);
    ASSERT_FALSE(intact.empty()) << "The file is not in the storage.";
    const std::string spoilt = GetParam().spoil(intact);
    ASSERT_NE(spoilt, intact) << "The file was left as it was.";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << spoilt;

    // The start that finds the damage may end early; the one after it must not.
    killAndStartAgain();
    std::cout << GetParam().name << ": " << toString(road.play(GetParam().readInAFight)) << "\n";
    // What the damaged file held is missing until the repair.
    for (const std::string& missing : game.takeMissing()) std::cout << "Missing while damaged: " << missing << "\n";
    killAndStartAgain();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    EXPECT_EQ(contentOf(file), intact);
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(
    Crash, DamagedContent,
    testing::Values(Damage{"TheUniverseCutInHalf", "xml/universe.xml",
                           [](const std::string& intact) { return intact.substr(0, intact.size() / 2); }},
                    Damage{"AnEmitterLeftEmpty", "assets/particles/rarity/blk.pex", [](auto&) { return ""; }},
                    // Well formed, but the fight would spawn its effect without end.
                    Damage{"AnEffectDescriptionThatSpawnsItself", "xml/impacts/hit.xml",
                           [](const std::string& intact) {
                               return text::replaceAll(intact, "<effect id=\"hit\"",
                                                       "<effect id=\"hit\" spawnImpact=\"hit\"");
                           },
                           true},
                    // Well formed, but without the groups on which the two monsters stand.
                    Damage{"AnArenaWithoutItsSides", "mk/worlds/stage_1_1_1.mk",
                           [](const std::string& intact) {
                               return text::replaceAll(intact, R"("name":"player_)", R"("name":"nobody_)");
                           },
                           true},
                    // Well-formed pages, larger than any that the content may hold: 64 and 256 MB decoded, from files
                    // of 0.1 and 0.3 MB. The map draws the first, the fight's sky the second.
                    Damage{"AMapPageLargerThanPagesMayBe", "assets/android/1x/map_1_1-1.atf",
                           [](auto&) { return support::solidTexturePage(4096, 4096, 0xFF336699); }},
                    Damage{"ASkyPageLargerThanPagesMayBe", "assets/android/x/3d-skybox-4.atf",
                           [](auto&) { return support::solidTexturePage(8192, 8192, 0xFF336699); }, true},
                    // A well-formed header before pixels that end early, which only drawing the page finds.
                    Damage{"AMapPageWhosePixelsEndEarly", "assets/android/1x/map_1_1-1.atf",
                           [](const std::string& intact) { return intact.substr(0, intact.size() - 64); }}),
    [](const testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

TEST_F(Crash, InTheMiddleOfWritesLeavesNothingOfThemAfterTheNextStart) {
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const fs::path storage = tempFolder() / "storage";
    // What a kill leaves of a setting being stored, a content file being installed and an archive being downloaded.
    for (const char* path : {"stores/quorbits.json.unfinished", "data/xml/universe.xml.unfinished",
                             "2024/01/core_20240101120000.zip.unfinished"}) {
        fs::create_directories((storage / path).parent_path());
        std::ofstream(storage / path) << "half of it";
    }

    killAndStartAgain();
    EXPECT_FALSE(anyFileBelow(storage, ".unfinished"));
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    road.expectToAgreeWith(server);
}

TEST_F(Crash, ASecondGameOnTheStorageEndsAtOnceTouchingNothingAndAKilledGameLeavesNoLock) {
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const fs::path storage = tempFolder() / "storage";
    // A download in progress, which a start that went on would remove.
    std::ofstream(storage / "data/xml/universe.xml.unfinished") << "half of it";
    game.end();

    support::StorageHolder first;
    ASSERT_EQ(first.outcome(), runtime::StorageLock::Outcome::Taken);
    const std::vector<std::string> before = storageListing(storage);
    game.start();
    advance(5000);
    EXPECT_TRUE(runtime::exitRequested());
    EXPECT_EQ(runtime::exitStatus(), shellAndroid::AndroidMain::STORAGE_IN_USE_STATUS);
    EXPECT_THAT(platformWarnings, testing::Contains(testing::HasSubstr("already running")));
    EXPECT_EQ(game.stage(), nullptr);
    EXPECT_EQ(storageListing(storage), before);

    first.kill();
    killAndStartAgain();
    EXPECT_FALSE(anyFileBelow(storage, ".unfinished"));
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    road.expectToAgreeWith(server);
}

TEST_F(Crash, AStorageTooSmallForTheContentSaysSoAndKeepsNoPiece) {
    start();
    native::desktop().unpacker->room = 0;
    const fs::path storage = tempFolder() / "storage";
    ASSERT_TRUE(game.waitUntil([this] { return game.find("Not enough storage") != nullptr; }, "the storage notice"));
    advance(1000);
    game.screenshot("storage-full");
    EXPECT_EQ(game.findAll([](auto& view) { return dynamic_cast<gui::AlertPopup*>(&view) != nullptr; }).size(), 1u)
        << "one notice for the packs that did not fit";
    EXPECT_FALSE(game.find("Oh no!"));
    EXPECT_FALSE(fs::exists(storage / "data/xml"));
    EXPECT_FALSE(anyFileBelow(storage, ".zip"));
    EXPECT_EQ(installedPacks(storage), 0);

    // The player makes room and tries again.
    native::desktop().unpacker->room.reset();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    road.expectToAgreeWith(server);
}

TEST_F(Crash, WithAStorageThatCannotBeWrittenAndAfterIt) {
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played);
    const std::string identity = [this] {
        std::ostringstream bytes;
        bytes << std::ifstream(tempFolder() / "storage/private/device-id").rdbuf();
        return bytes.str();
    }();

    // A file where the storage folder should be: nothing can be made in it, even by a privileged user.
    const fs::path storage = tempFolder() / "storage";
    fs::rename(storage, tempFolder() / "kept");
    std::ofstream(storage) << "in the way";
    // Without its content the game may log the player out.
    game.logouts.allow();
    killAndStartAgain();
    const Road::Outcome unwritable = road.play(false, 60'000);
    std::cout << "With a storage that cannot be written: " << toString(unwritable) << "\n";
    game.logouts.allow(false);

    fs::remove(storage);
    fs::rename(tempFolder() / "kept", storage);
    EXPECT_FALSE(startAgainDownloads());
    road.expectToAgreeWith(server);
    std::ostringstream after;
    after << std::ifstream(storage / "private/device-id").rdbuf();
    EXPECT_EQ(after.str(), identity) << "The player's identity changed.";
}

}  // namespace
