/*
 * Runs DownloadManager against a local HTTP server and compares the installed files, the version
 * record in assets.txt and the requests made with what each test expects. publish() offers a pack
 * in three forms: one archive, a list of digests, and single files addressed by digest. A client
 * run goes through startClient(), plan(), begin() and finish() in that order, and
 * deleteRemovedFiles() then prunes; update() does all of it. The manager reports through callbacks
 * that set the fixture's counters, while the server and its index outlast client restarts.
 */
#include "assets/Asset.h"
#include "assets/Scale.h"
#include "kernel/trellisk.h"
#include "kernel/utils/Net.h"
#include "mobile/downloading/DownloadManager.h"
#include "mobile/network/NetTransmitter.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/Load.h"
#include "support/HttpServer.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"
#include "support/samples.h"

namespace mobile {
namespace {

namespace fs = std::filesystem;
using runtime::File;
using testing::ElementsAre;
using testing::IsEmpty;
using Delivery = support::HttpServer::Reply::Delivery;

/// Contents by path.
using Files = std::map<std::string, std::string>;

constexpr auto OLD = "20240101120000";
constexpr auto NEW = "20240101120001";
constexpr auto INDEX = "/latest/latest.txt";

std::string archiveOf(const std::string& key, const std::string& version) {
    // The folder is fixed, so this fits only versions from January 2024, as those used here are.
    return fmt::format("2024/01/{}_{}.zip", key, version);
}

std::string deltaOf(const std::string& key, const std::string& version) {
    // A delta is planned as two paths joined by a bar, the whole archive first and the list
    // second. For core at NEW that is
    // "2024/01/core_20240101120001.zip|versions/20240101120001/core.zip.csv".
    return fmt::format("{}|versions/{}/{}.zip.csv", archiveOf(key, version), version, key);
}

/// The client never computes a digest, so any 32 hexadecimal digits that tell the contents apart will do.
std::string digestOf(const std::string& content) {
    std::string digest;
    for (const unsigned char letter : content) digest += fmt::format("{:02x}", letter);
    // Pads or cuts to 32 digits: "new" gives 6e6577 and 26 zeros. Contents that share their first
    // 16 bytes get the same digest, so test contents have to differ before that.
    digest.resize(32, '0');
    return digest;
}

std::string singleFileOf(const std::string& name, const std::string& content) {
    const std::string digest = digestOf(content);
    // The digest is split 2, 2, 2 and 26 digits: a file "a" with the content "new" is served at
    // "/_6e/65/77/", then 26 zeros, then "/a". Name and content alone decide the address, so packs
    // that share a file share it too.
    return fmt::format("/_{}/{}/{}/{}/{}", digest.substr(0, 2), digest.substr(2, 2), digest.substr(4, 2),
                       digest.substr(6), name);
}

/// "f/0" and so on, of which the first `changed` differ from those of another call.
Files numberedFiles(int count, int changed = 0) {
    Files files;
    for (int i = 0; i < count; ++i) files[fmt::format("f/{}", i)] = i < changed ? "new" : "old";
    return files;
}

class DownloadManagerTest : public support::KernelFixture {
protected:
    DownloadManagerTest() { startClient(); }

    void startClient() {
        restart();
        assets::Scale::setFACTOR(2);
        // The address has to be overridden before makeManager(), so that the manager is created
        // with the test server already configured.
        native::desktop().remoteConfig->overrides["configUrl"] = server.url();
        makeManager();
    }

    void makeManager() {
        manager = make<DownloadManager>("android");
        manager->onEnlistComplete.add(unowned([this](const std::vector<std::string>& paths) { planned = paths; }));
        // This also fires for a path that was given up after its last failed attempt, so running
        // reaches zero whether or not the pack was installed. Attempts that fail are counted
        // separately in failures.
        manager->onLoadComplete.add(unowned([this] { --running; }));
        manager->onLoadFail.add(unowned([this] { ++failures; }));
        manager->onProgress.add(unowned([this](double fraction) { progress = fraction; }));
        manager->onStorageFull.add(unowned([this] { ++storageFull; }));
    }

    void publish(const std::string& key, const std::string& version, const Files& files) {
        std::vector<std::string> lines;
        std::vector<support::ZipEntry> entries;
        for (const auto& [path, content] : files) {
            lines.push_back(path + ";" + digestOf(content));
            entries.push_back({path, content});
            // Only the last part of the path enters the address, so "xml/changed" is served under
            // the name "changed".
            server.serve(singleFileOf(text::split(path, "/").back(), content), {content});
        }
        // First in the archive, which is the worst place for an install that is interrupted.
        entries.insert(entries.begin(), {"csv/" + key + ".zip.csv", text::join(lines, "\n")});
        server.serve("/" + archiveOf(key, version), {support::zipArchive(entries)});
        server.serve(fmt::format("/versions/{}/{}.zip.csv", version, key), {text::join(lines, "\n")});
        // The index grows with each call, so a pack published twice has two lines, the later
        // version last. Tests that need a fresh index clear it first.
        index += key + " " + version + "\n";
        server.serve(INDEX, {index});
    }

    std::vector<std::string> plan(const std::vector<std::string>& keys = {"core"}) {
        // Without the reset, the plan of an earlier call would satisfy the wait at once and be
        // returned again.
        planned.reset();
        manager->enlist(keys);
        EXPECT_TRUE(runUntil([this] { return planned.has_value(); }));
        return planned.value();
    }

    void begin(const std::vector<std::string>& paths, bool hasNet = true) {
        // Set before any start(), because a path can complete inside that call and its callback
        // would otherwise count down from a stale number.
        running = lists::count(paths);
        manager->prepare(running, hasNet);
        for (const std::string& path : paths) manager->start(path);
    }

    void finish() {
        EXPECT_TRUE(runUntil([this] { return running == 0; }));
    }

    /// A whole run of the client, which returns its plan.
    std::vector<std::string> update(const std::vector<std::string>& keys = {"core"}) {
        startClient();
        const std::vector<std::string> paths = plan(keys);
        begin(paths);
        finish();
        manager->deleteRemovedFiles();
        return paths;
    }

    Files installed() const {
        Files files;
        const fs::path root = tempFolder() / "storage/data";
        // The folder does not exist before the first install, and iterating over a missing folder
        // throws.
        if (!fs::exists(root)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // The lists under csv/ are the manager's own bookkeeping, so they are left out of the
            // comparison with published files.
            const std::string path = entry.path().lexically_relative(root);
            if (!entry.is_directory() && !path.starts_with("csv/")) files[path] = stored("data/" + path);
        }
        return files;
    }

    // The marker tells a missing file from an empty one. Tests that expect "" from assets.txt
    // therefore also require that the file exists.
    static std::string stored(const std::string& path) { return File::inStorage(path).read().value_or("(absent)"); }

    // Counts exact paths since the server was created, across all client runs, so a test that
    // repeats a scenario has to subtract an earlier count.
    int requestsFor(const std::string& path) const {
        const auto paths = server.requestedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }

    support::HttpServer server;
    std::string index;
    Ref<DownloadManager> manager;
    // No value means that enlisting has not finished; an empty list is a finished plan with
    // nothing to fetch.
    std::optional<std::vector<std::string>> planned;
    int running = 0;
    int failures = 0;
    int storageFull = 0;
    double progress = 0;
};

TEST_F(DownloadManagerTest, InstallsTheListedVariantsAsArchivesAndThenNothing) {
    publish("core", OLD, {{"xml/a.xml", "a"}});
    publish("core_android_2x", OLD, {{"art/b.atf", "b"}});
    publish("core_android_3x", OLD, {{"art/c.atf", "c"}});

    // The key "unlisted" has no line in the index and is passed over. Of the two variants only 2x
    // is taken, which matches the scale set in startClient().
    EXPECT_THAT(update({"core", "unlisted"}), ElementsAre(archiveOf("core", OLD), archiveOf("core_android_2x", OLD)));
    EXPECT_EQ(installed(), (Files{{"xml/a.xml", "a"}, {"art/b.atf", "b"}}));
    EXPECT_EQ(stored("assets.txt"), fmt::format("core={0}\ncore_android_2x={0}", OLD));
    EXPECT_FALSE(File::inStorage(archiveOf("core", OLD)).exists());
    EXPECT_EQ(progress, 1);

    EXPECT_THAT(plan(), IsEmpty());
    // The second plan came from the same manager without another request, so the index is kept for
    // the length of a run.
    EXPECT_EQ(requestsFor(INDEX), 1);
    EXPECT_THAT(update(), IsEmpty());
}

TEST_F(DownloadManagerTest, ADeltaFetchesWhatChangedAndPrunesWhatNoListNames) {
    publish("core", OLD, {{"same", "s"}, {"xml/changed", "old"}, {"gone/x", "x"}, {"moved", "m"}});
    publish("event_1", OLD, {{"party", "p"}});
    update({"core", "event_1"});
    publish("core", NEW, {{"same", "s"}, {"xml/changed", "new"}, {"added", "n"}});
    // The file "moved" leaves core but is named by this pack's list, so pruning has to look at the
    // lists of all installed packs, not just at the one that dropped it.
    publish("continent_1_1", NEW, {{"moved", "m"}});

    EXPECT_THAT(update({"core", "continent_1_1"}), ElementsAre(deltaOf("core", NEW), archiveOf("continent_1_1", NEW)));

    EXPECT_EQ(installed(), (Files{{"same", "s"}, {"xml/changed", "new"}, {"added", "n"}, {"moved", "m"}}));
    EXPECT_FALSE(File::inStorage("data/gone").exists());
    // The sum is zero only if both counts are: neither the whole archive nor the unchanged file
    // was requested.
    EXPECT_EQ(requestsFor("/" + archiveOf("core", NEW)) + requestsFor(singleFileOf("same", "s")), 0);
    EXPECT_EQ(stored("assets.txt"), fmt::format("core={0}\ncontinent_1_1={0}", NEW));
    EXPECT_EQ(progress, 1);
}

TEST_F(DownloadManagerTest, ADeltaHandsOverWhenMoreThanFourFilesAndAQuarterAreMissing) {
    // Both limits must be passed before the archive is fetched. Four of 4 is everything but not
    // more than four; 5 of 20 is more than four but exactly a quarter; 6 of 20 passes both.
    const std::tuple<std::string, int, int, int> cases[] = {
        {"continent_1", 4, 4, 0}, {"continent_2", 20, 5, 0}, {"continent_3", 20, 6, 1}};
    for (const auto& [key, count, changed, archives] : cases) {
        publish(key, OLD, numberedFiles(count));
        update({key});
        publish(key, NEW, numberedFiles(count, changed));
        update({key});
        EXPECT_EQ(requestsFor("/" + archiveOf(key, NEW)), archives) << key;
        EXPECT_EQ(installed(), numberedFiles(count, changed)) << key;
    }
}

TEST_F(DownloadManagerTest, AListInTheOlderPlaceIsMovedWithoutFetchingAnyFile) {
    publish("core", OLD, {{"a", "a"}});
    update();
    File::inStorage("data/csv/core.zip.csv").moveTo(File::inStorage("data/core.zip.csv"));

    // The version has not changed, yet a delta is planned because the list is not where it is
    // expected. Running it fetches the list, finds the file unchanged and puts the list in its new
    // place.
    EXPECT_THAT(update(), ElementsAre(deltaOf("core", OLD)));

    EXPECT_EQ(installed(), (Files{{"a", "a"}}));
    EXPECT_EQ(stored("data/csv/core.zip.csv"), "a;" + digestOf("a"));
    EXPECT_EQ(requestsFor(singleFileOf("a", "a")), 0);
}

TEST_F(DownloadManagerTest, AnInstallInterruptedAtAnyMomentIsCompletedAtTheNextStart) {
    const Files before = numberedFiles(30);
    // Three of 30 changed files stay within the limits for single files, while 30 of 30 send the
    // install through the archive, so both ways are interrupted.
    for (const int changed : {3, 30}) {
        const Files after = numberedFiles(30, changed);
        bool interrupted = true;
        // Each pass lets the install go one progress step further before the client is restarted.
        // The loop ends with the first pass in which the install completes before its cut.
        for (int stepsToLive = 1; interrupted; ++stepsToLive) {
            fs::remove_all(tempFolder() / "storage");
            publish("core", OLD, before);
            update();
            publish("core", NEW, after);
            startClient();
            int steps = 0;
            manager->onInstallProgress.add(unowned([&] { ++steps; }));
            begin(plan());
            ASSERT_TRUE(runUntil([&] { return steps >= stepsToLive || running == 0; }));
            interrupted = running > 0;

            update();
            EXPECT_EQ(installed(), after) << stepsToLive;
            EXPECT_EQ(stored("assets.txt"), fmt::format("core={}", NEW));
        }
    }
}

TEST_F(DownloadManagerTest, AStoredArchiveIsUnpackedWithoutANewDownload) {
    publish("core", OLD, numberedFiles(60));
    begin(plan());
    ASSERT_TRUE(runUntil([] { return File::inStorage("data/f/0").exists(); }));
    // Makes sure that the restart really falls in the middle of unpacking; with all 60 files in
    // place the rest would prove nothing.
    ASSERT_LT(installed().size(), 60u);

    update();

    EXPECT_EQ(installed(), numberedFiles(60));
    // One request over both runs shows that the archive stays in storage until it is fully
    // unpacked.
    EXPECT_EQ(requestsFor("/" + archiveOf("core", OLD)), 1);
}

TEST_F(DownloadManagerTest, AHostileServerTouchesNothingOutsideTheContentFolder) {
    log.expect("skipping unsafe entry '../../escaped'");
    log.expect("skipping unsafe path '../precious'");
    log.allow("skipping unsafe");
    // Lies in the storage folder, which is where "../precious" leads from the content folder.
    writeStorageFile("precious", "mine");
    const std::string absolute = tempFolder() / "absolute";
    index = "core_android_x ../../../evil\n../core 20240101120000\n";
    publish("core", OLD, {});
    // Replaces the archive that publish() has just served. Its list names a path above the content
    // folder, and its entries try a climbing path, an absolute path and a symbolic link to the
    // parent folder.
    server.serve("/" + archiveOf("core", OLD), {support::zipArchive({{"csv/core.zip.csv", "../precious;1\nlink;1"},
                                                                     {"../../escaped", "x"},
                                                                     {absolute, "x"},
                                                                     {"link", "..", true}})});
    EXPECT_THAT(update({"core", "../core"}), ElementsAre(archiveOf("core", OLD)));
    EXPECT_FALSE(fs::is_symlink(tempFolder() / "storage/data/link"));

    publish("core", NEW, {{"../precious", "theirs"}, {absolute, "x"}, {"fine", "f"}});
    update();
    // A third version drops the names that the second one listed, so pruning meets them as well.
    // The file "precious" must be neither overwritten by the second version nor deleted by this
    // one.
    publish("core", "20240101120002", {{"fine", "g"}});
    update();

    EXPECT_EQ(stored("precious"), "mine");
    EXPECT_EQ(installed(), (Files{{"fine", "g"}}));
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(tempFolder()), {}), ElementsAre(tempFolder() / "storage"));
}

TEST_F(DownloadManagerTest, AListedDigestThatIsNoDigestChoosesNoAddress) {
    publish("core", OLD, {{"a", "old"}, {"b", "old"}});
    update();
    log.allow("whose digest is none");
    // In turn: path steps and a query that lead to /auth, 33 digits, too few characters, and 32
    // characters of which the last is not hexadecimal.
    const std::string hostile[] = {"aabbcc/../../../../../auth?id=x&x=", "0a1b2c3d4e5f60718293a4b5c6d7e8f9a", "short",
                                   "0a1b2c3d4e5f60718293a4b5c6d7e8fz"};
    std::string lines = "a;" + digestOf("new") + "\nb;" + digestOf("old");
    for (std::size_t i = 0; i < std::size(hostile); ++i) lines += fmt::format("\nb{};{}", i, hostile[i]);
    server.serve(fmt::format("/versions/{}/core.zip.csv", NEW), {lines});
    server.serve(singleFileOf("a", "new"), {"new"});
    // Served so that a request built from the first digest would get an answer, and its content
    // would appear among the installed files.
    server.serve("/auth", {"a page that is no content"});
    index += fmt::format("core {}\n", NEW);
    server.serve(INDEX, {index});

    EXPECT_THAT(update(), ElementsAre(deltaOf("core", NEW)));
    for (const std::string& path : server.requestedPaths()) {
        EXPECT_FALSE(text::contains(path, "..") || text::contains(path, "auth")) << path;
    }
    EXPECT_EQ(installed(), (Files{{"a", "new"}, {"b", "old"}}));
}

TEST_F(DownloadManagerTest, AnArchiveLargerThanAReplyHeldInMemoryIsInstalled) {
    const std::string large(static_cast<std::size_t>(runtime::Load::MAX_HELD_BYTES) + 1, 'x');
    // Takes the digest of a short word, since digestOf() formats every byte before it cuts the
    // result. For the same reason this test does not use publish().
    const std::string list = "large.atf;" + digestOf("large");
    server.serve("/" + archiveOf("core", OLD),
                 {support::zipArchive({{"csv/core.zip.csv", list}, {"large.atf", large}})});
    server.serve(fmt::format("/versions/{}/core.zip.csv", OLD), {list});
    index = fmt::format("core {}\n", OLD);
    server.serve(INDEX, {index});

    update();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fs::file_size(File::inStorage("data/large.atf").nativePath()), large.size());
    EXPECT_EQ(stored("assets.txt"), fmt::format("core={}", OLD));
    EXPECT_FALSE(File::inStorage(archiveOf("core", OLD)).exists());
}

TEST_F(DownloadManagerTest, AFailedFileIsAskedForAgainAndOnlyOneNeverServedLeavesItsPackForTheArchive) {
    log.allow("giving");
    const std::string fileA = singleFileOf("a", "new");
    struct Case {
        const char* name;
        /// Failed replies before the file is served; none ever is for -1.
        int failing;
        int requests;
        // A file that never arrived is listed with the digest 0, which matches no published one,
        // so the list does not claim that it is installed.
        std::string list;
        std::string assets;
        std::vector<std::string> nextPlan;
    };
    const Case cases[] = {
        {"served at the third attempt",
         2,
         3,
         "a;" + digestOf("new") + "\nb;" + digestOf("new"),
         fmt::format("core={}", NEW),
         {}},
        {"never served", -1, 10, "a;0\nb;" + digestOf("new"), "", {archiveOf("core", NEW)}},
    };
    for (const Case& row : cases) {
        fs::remove_all(tempFolder() / "storage");
        index.clear();
        publish("core", OLD, {{"a", "old"}, {"b", "old"}});
        update();
        publish("core", NEW, {{"a", "new"}, {"b", "new"}});
        if (row.failing < 0) server.serve(fileA, {.status = 500});
        // Replies queued with serveOnce() are used up first, and then the file that publish()
        // served is sent.
        for (int i = 0; i < row.failing; ++i) server.serveOnce(fileA, {.status = 500});
        failures = 0;
        const int before = requestsFor(fileA);

        startClient();
        begin(plan());
        // Ten attempts wait some two minutes in all.
        EXPECT_TRUE(runUntil([this] { return running == 0; }, 3 * 60'000)) << row.name;
        manager->deleteRemovedFiles();

        EXPECT_EQ(requestsFor(fileA) - before, row.requests) << row.name;
        EXPECT_EQ(failures, row.requests - (row.failing < 0 ? 0 : 1)) << row.name;
        EXPECT_EQ(stored("data/csv/core.zip.csv"), row.list) << row.name;
        EXPECT_EQ(stored("assets.txt"), row.assets) << row.name;
        // Without a record the pack is planned as a whole archive. That brings the new "a"
        // although its own address still answers with an error.
        EXPECT_EQ(update(), row.nextPlan) << row.name;
        EXPECT_EQ(installed(), (Files{{"a", "new"}, {"b", "new"}})) << row.name;
    }
}

TEST_F(DownloadManagerTest, APackThatIsNotUnpackedIsNotRecordedAndHoldsUpNoOther) {
    publish("core", OLD, {{"a", "a"}});
    publish("bootstrap", OLD, {{"b", "b"}});
    // Only the first request gets this body; later ones get the real archive.
    server.serveOnce("/" + archiveOf("core", OLD), {"no archive"});

    update({"core", "bootstrap"});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(stored("assets.txt"), fmt::format("bootstrap={}", OLD));
    EXPECT_FALSE(File::inStorage(archiveOf("core", OLD)).exists());

    native::desktop().unpacker->supported = false;
    begin(plan());
    // Checked without waiting: when unpacking is not supported, the path completes inside start().
    // The pack remains unrecorded, so the next plan lists it again.
    EXPECT_EQ(running, 0);
    EXPECT_THAT(plan(), ElementsAre(archiveOf("core", OLD)));
}

TEST_F(DownloadManagerTest, AnArchiveThatCannotBeUnpackedWholeLeavesNoFileAndNoRecord) {
    constexpr std::uint64_t KB = 1024;
    // The two files hold 1200 KB, which alone would fit in the 2048 KB of the first case. The case
    // still expects the storage to be reported as full.
    const Files large = {{"a", std::string(600 * KB, 'a')}, {"xml/b", std::string(600 * KB, 'b')}};
    std::string damaged = support::zipArchive({{"csv/core.zip.csv", "a;1\nxml/b;1"}, {"a", "a"}, {"xml/b", "payload"}});
    // Changes one byte of the last entry's content, which no longer matches the checksum stored
    // for it. The entries before it stay intact, so unpacking has begun by the time the damage
    // shows.
    damaged[damaged.find("payload")] = 'P';
    struct Case {
        const char* name;
        std::optional<std::uint64_t> room;
        std::optional<std::string> archive;
        int storageFull;
    };
    const Case cases[] = {
        {"larger than the room left", 2048 * KB, std::nullopt, 1},
        {"damaged after its first files", std::nullopt, damaged, 0},
    };
    for (const Case& row : cases) {
        fs::remove_all(tempFolder() / "storage");
        index.clear();
        publish("core", OLD, large);
        if (row.archive) server.serveOnce("/" + archiveOf("core", OLD), {*row.archive});
        startClient();
        // Set after startClient(), because a restart lifts the limit; the update() at the end of
        // the pass relies on that to succeed.
        native::desktop().unpacker->room = row.room;
        storageFull = failures = 0;

        begin(plan());
        finish();

        EXPECT_EQ(failures, 1) << row.name;
        EXPECT_EQ(storageFull, row.storageFull) << row.name;
        EXPECT_THAT(installed(), IsEmpty()) << row.name;
        EXPECT_FALSE(File::inStorage("data/csv/core.zip.csv").exists() || File::inStorage("data/xml").exists())
            << row.name;
        EXPECT_FALSE(File::inStorage(archiveOf("core", OLD)).exists()) << row.name;
        EXPECT_EQ(stored("assets.txt"), "") << row.name;

        EXPECT_THAT(update(), ElementsAre(archiveOf("core", OLD))) << row.name;
        EXPECT_EQ(installed(), large) << row.name;
    }
}

TEST_F(DownloadManagerTest, AFileFoundDamagedHasItsPackFetchedWholeAtTheNextStart) {
    log.expect("'xml/a.xml' is damaged, so the pack core is fetched again");
    publish("core", OLD, {{"xml/a.xml", "<a/>"}, {"xml/b.xml", "<b/>"}});
    publish("bootstrap", OLD, {{"xml/c.xml", "<c/>"}});
    update({"core", "bootstrap"});
    // As a power loss may leave a file that was written without being flushed.
    writeStorageFile("data/xml/a.xml", "");

    startClient();
    support::startAssetService();
    assets::Asset::enqueue("xml/a.xml", "xml/b.xml");
    bool loaded = false;
    assets::Asset::loadQueue(unowned([&] { loaded = true; }));
    // The queue completes although one of its files is damaged. The damage is found by loading,
    // and the pack's record is removed during this run, while its files are fetched at the next
    // start.
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    EXPECT_EQ(stored("assets.txt"), fmt::format("bootstrap={}", OLD));

    EXPECT_THAT(update({"core", "bootstrap"}), ElementsAre(archiveOf("core", OLD)));
    EXPECT_EQ(installed(), (Files{{"xml/a.xml", "<a/>"}, {"xml/b.xml", "<b/>"}, {"xml/c.xml", "<c/>"}}));
    EXPECT_THAT(update({"core", "bootstrap"}), IsEmpty());
}

TEST_F(DownloadManagerTest, TheIndexIsLoadedAgainAfterAFailureOrAnErrorPage) {
    publish("core", OLD, {{"a", "a"}});
    constexpr int FAILURES = 3;
    for (int failure = 0; failure < FAILURES; ++failure) server.serveOnce(INDEX, {.status = 503});
    // Arrives with a success status, so only its content shows that it is no index. It ends the
    // first plan empty and without a further wait, and it is not kept: the second plan asks again.
    server.serveOnce(INDEX, {"<?xml version='1.0'?><Error/>"});

    // A second after each failure, however many there were.
    EXPECT_THAT(plan(), IsEmpty());
    EXPECT_EQ(runtime::now(), FAILURES * 1000);
    EXPECT_THAT(plan(), ElementsAre(archiveOf("core", OLD)));
}

TEST_F(DownloadManagerTest, AMissingListIsAskedForAgainAfterGrowingWaitsAndThenGivenUp) {
    log.allow("giving");
    publish("core", OLD, {{"a", "a"}});
    update();
    // The new version has neither its list nor its archive on the server.
    index += fmt::format("core {}\n", NEW);
    server.serve(INDEX, {index});
    const std::string list = fmt::format("/versions/{}/core.zip.csv", NEW);

    startClient();
    const std::vector<std::string> paths = plan();
    EXPECT_THAT(paths, ElementsAre(deltaOf("core", NEW)));
    const double started = runtime::now();
    begin(paths);
    std::vector<double> asked;
    // Each pass waits for one more request or for the end. The limit of 70 s exceeds the longest
    // wait of 64 s, and the cap of 20 stops the loop if the manager never gives up.
    while (running > 0 && asked.size() < 20) {
        const int before = requestsFor(list);
        if (!runUntil([&] { return requestsFor(list) > before || running == 0; }, 70'000)) break;
        if (requestsFor(list) > before) asked.push_back(runtime::now() - started);
    }

    EXPECT_EQ(running, 0);
    EXPECT_EQ(failures, 10);
    ASSERT_EQ(asked.size(), 10u);
    // Each wait is twice the one before, from a quarter of a second up to 64 s.
    for (std::size_t i = 1; i < asked.size(); ++i) {
        const double wait = asked[i] - asked[i - 1];
        // The first wait is 250 ms, the second 500 ms, and the ninth and last 250 * 256 = 64,000
        // ms.
        EXPECT_NEAR(wait, std::min(250.0 * (1 << (i - 1)), 64'000.0), 100) << i;
    }
    manager->deleteRemovedFiles();
    // The record is dropped but the old file stays, so content remains until the pack is fetched
    // again.
    EXPECT_EQ(stored("assets.txt"), "");
    EXPECT_EQ(installed(), (Files{{"a", "a"}}));
}

TEST_F(DownloadManagerTest, ADroppedArchiveIsFetchedAgainAndASlowOneIsReported) {
    publish("core", OLD, {{"a", "a"}});
    server.serveOnce("/" + archiveOf("core", OLD), {.body = "half of it", .delivery = Delivery::Dropped});
    // One-time replies are used in order: the first attempt is cut off, the second hangs until it
    // is released and then fails with 504, and the third gets the archive.
    server.serveOnce("/" + archiveOf("core", OLD), {.status = 504, .delivery = Delivery::Stalled});
    int slowReports = 0;
    manager->onLoadRetard.add(unowned([&] { ++slowReports; }));
    begin(plan());
    ASSERT_TRUE(runUntil([this] { return failures == 1; }));
    // The next attempt waits a quarter of a second, and is slow from the moment that it opens.
    ASSERT_TRUE(runUntil([this] { return requestsFor("/" + archiveOf("core", OLD)) == 2; }));

    // The report is due 2500 ms after the request opens, so nothing may come at 2499 and exactly
    // one a millisecond later.
    advance(2499);
    EXPECT_EQ(slowReports, 0);
    advance(1);
    server.releaseStalled();
    finish();
    // Time passes after the end to show that a finished load does not report itself as slow.
    advance(5000);

    EXPECT_EQ(slowReports, 1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(installed(), (Files{{"a", "a"}}));
}

TEST_F(DownloadManagerTest, ABatchWaitsForTheNetwork) {
    support::startAssetService();
    kernel::Net::setTransmitterInstance(trellisk::ACCESS, make<NetTransmitter>());
    // Replaces the manager made by the fixture with one created after the transmitter was
    // registered.
    makeManager();
    publish("core", OLD, {{"a", "a"}});

    begin(plan(), false);
    EXPECT_FALSE(runUntil([this] { return running == 0; }, 5000));
    EXPECT_FALSE(kernel::Net::transmitter()->hasCSV("core"));

    // Asking for the status is what lets the waiting batch go. Until then five seconds pass
    // without the path completing.
    kernel::Net::transmitter()->status();
    finish();
    EXPECT_TRUE(kernel::Net::transmitter()->hasCSV("core"));
}

}  // namespace
}  // namespace mobile
