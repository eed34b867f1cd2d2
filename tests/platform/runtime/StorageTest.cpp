/*
 * Exercises the storage layer on a temporary folder: files and their roots, the key-value store,
 * the keyed database, downloads, unpacking and the lock between processes, with the XML and JSON
 * parsers at the end. Most storage tests put bytes in place, run the code under test and read the
 * folder back, so they judge what is really there and not only what a call returned. restart()
 * separates writing from reading where a value has to come from the disk and not from memory.
 * finishTransfers() drives loads and unpacks to their end, so listeners are attached before it is
 * called.
 */
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Load.h"
#include "platform/runtime/Sql.h"
#include "platform/runtime/StorageLock.h"
#include "platform/runtime/Unzip.h"
#include "platform/runtime/Xml.h"
#include "support/Fixture.h"
#include "support/HttpServer.h"
#include "support/StorageHolder.h"
#include "support/samples.h"

namespace runtime {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using StorageTest = support::Fixture;

/// The system call that tells how many of a file's pages are cached, and how many of them are still to be written.
constexpr long CACHESTAT_CALL = 451;

/// The pages of a file that are not on its disk yet; nothing where the kernel cannot tell.
std::optional<std::uint64_t> unflushedPages(const File& file) {
    // The kernel reads this by position, so the two 64-bit fields must keep their order and width.
    struct Range {
        std::uint64_t offset = 0;
        /// To the end of the file.
        std::uint64_t length = 0;
    } range;
    // The kernel fills these five counters by position too; reordering them would make the sum
    // below count other pages.
    struct Pages {
        std::uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
    } pages{};
    const int descriptor = ::open(file.nativePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // A kernel that lacks the call returns an error, which becomes an empty result and not 0, so
    // that "cannot tell" is never mistaken for "all written".
    const long result = ::syscall(CACHESTAT_CALL, descriptor, &range, &pages, 0);
    ::close(descriptor);
    if (result != 0) return std::nullopt;
    // Dirty pages still wait for their write and writeback pages are in the middle of it; a power
    // loss can take either.
    return pages.dirty + pages.writeback;
}

TEST_F(StorageTest, NoPathLeavesItsRootAndThePackageIsReadOnly) {
    writePackageFile("secret", "packaged");
    const std::string outside = tempFolder() / "package/secret";
    // The four paths climb out directly, climb out after first going down, are absolute, and hold
    // a zero byte. The s suffix keeps that byte; a plain literal would end at "a".
    for (const std::string& path : {"../package/secret"s, "a/../../package/secret"s, outside, "a\0b"s}) {
        const File file = File::inStorage(path);
        // The chain moves on only while each operation refuses, so a false result means that all
        // four did.
        EXPECT_FALSE(file.exists() || file.read() || file.write("x") || file.remove()) << path;
    }
    const File packaged = *File::fromUrl("app:/secret");
    EXPECT_FALSE(packaged.write("x") || packaged.remove());
    EXPECT_EQ(packaged.read(), "packaged");

    // Two dots inside a name are no step to the parent, so this path has to be accepted.
    const File odd = File::inStorage("a/b..c");
    EXPECT_TRUE(odd.write("one") && odd.write("t\0o"s));
    EXPECT_EQ(odd.read(), "t\0o"s);
    // "a" became a folder when "a/b..c" was written into it.
    EXPECT_FALSE(File::inStorage("a").write("over a folder"));
    // The root lists only "a", which also shows that the refused paths above left nothing here.
    EXPECT_THAT(File::inStorage("").list(), ElementsAre(File::inStorage("a")));
}

TEST_F(StorageTest, TheStoreKeepsWhatWasFlushedAndSetsADamagedFileAside) {
    // The stored false is read back below with the fallback true, so a lost value could not pass
    // for a kept one.
    KeyValueStore::open("s").set("off", false);
    KeyValueStore::open("s").set("seen", Json::array({"a", 2.5}));
    KeyValueStore::open("s").flush();
    // Set after the flush, so it lives only in memory and the restart must lose it.
    KeyValueStore::open("s").set("unflushed", 1);
    restart();
    EXPECT_FALSE(KeyValueStore::open("s").get("off").boolean(true));
    EXPECT_EQ(KeyValueStore::open("s").get("seen"), Json::array({"a", 2.5}));
    EXPECT_FALSE(KeyValueStore::open("s").has("unflushed"));

    // The text breaks off inside the word "false", as a half-written file would.
    writeStorageFile("stores/s.json", "{\"off\": fa");
    restart();
    EXPECT_FALSE(KeyValueStore::open("s").has("off"));
    EXPECT_THAT(platformWarnings, ElementsAre(HasSubstr("stores/s.json is damaged")));
    // The damaged bytes survive under another name, while the store itself starts empty.
    EXPECT_EQ(File::inStorage("stores/s.json.damaged").read(), "{\"off\": fa");
}

TEST_F(StorageTest, AStoreThatCouldNotBeWrittenWritesItsValuesWhenTheGameGoesToTheBackground) {
    KeyValueStore& store = KeyValueStore::open("s");
    // A file where the stores' folder belongs: no write can go through, as on a full storage.
    writeStorageFile("stores", "in the way");
    store.set("sound", true);
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(platformWarnings, ElementsAre(HasSubstr("Unable to write app-storage:/stores/s.json")));
    EXPECT_TRUE(store.get("sound").boolean(false)) << "the value is kept for the next try";

    ASSERT_TRUE(File::inStorage("stores").remove());
    // Nothing calls flush() again: leaving the foreground alone has to write the value that failed
    // before. The restart then drops the copy in memory, so the last check reads the disk.
    setActive(false);
    setActive(true);
    restart();
    EXPECT_TRUE(KeyValueStore::open("s").get("sound").boolean(false));
}
TEST_F(StorageTest, ADatabaseOpensOnlyWithItsOwnKey) {
    const File file = File::inStorage("t.db");
    {
        // The inner scope closes the database before the size of its file is checked.
        SqlDatabase database(file, "0123456789abcdef", 1024);
        database.execute("CREATE TABLE t (n TEXT, r REAL, absent INTEGER)");
        database.execute("INSERT INTO t VALUES (?, ?, ?)", {"6", 0.25, {}});
    }
    EXPECT_EQ(file.read()->size(), 2 * 1024u);
    // Constructor and query share one expression, so the wrong key may be noticed in either.
    EXPECT_THROW(SqlDatabase(file, "fedcba9876543210", 1024).execute("SELECT * FROM t"), SqlError);

    const SqlRow row = SqlDatabase(file, "0123456789abcdef", 1024).execute("SELECT * FROM t").at(0);
    // The column holds the text "6", which integer() converts; the null in "absent" gives the
    // fallback -1 instead.
    EXPECT_EQ(row.integer("n"), 6);
    EXPECT_EQ(row.real("r"), 0.25);
    EXPECT_EQ(row.integer("absent", -1), -1);
}

TEST_F(StorageTest, UnzippingNoticesADamagedEntry) {
    std::string archive = support::zipArchive({{"good", "fine"}, {"bad", "payload"}});
    // Changes one byte after the archive was built, so its records still describe the old content.
    // The search works only while zipArchive stores entries uncompressed; otherwise the text would
    // not be found.
    archive[archive.find("payload")] = 'P';
    writeStorageFile("a.zip", archive);
    const auto unzip = make<Unzip>(File::inStorage("a.zip"), File::inStorage("out"));
    std::string error;
    unzip->onError.add(unowned([&](const std::string& reason) { error = reason; }));
    unzip->onComplete.add(unowned([] { ADD_FAILURE(); }));

    finishTransfers();

    EXPECT_THAT(error, HasSubstr("'bad' is damaged"));
    // "good" is intact and comes first in the archive, yet it must not appear either: an unpack
    // delivers everything or nothing.
    EXPECT_THAT(File::inStorage("out").list(), IsEmpty());
}

// The folder holds an earlier install: files that the archive replaces, and one that another archive installed too. An
// earlier attempt may have been cut at this archive, or at an older one of its pack that the server has since replaced.
TEST_F(StorageTest, AnUpdateThatFailsLeavesEveryFileAsItWasThoughAnEarlierAttemptWasCut) {
    constexpr int REPLACED = 30;
    // The order matters: the shared file and the 30 replaced ones come first, then a new one, and
    // the damaged entry last, so the failure comes when there is the most to undo.
    std::vector<support::ZipEntry> entries{{"shared", "this archive's"}};
    for (int i = 0; i < REPLACED; ++i) entries.push_back({fmt::format("f/{}", i), "new"});
    entries.push_back({"added/x", "new"});
    entries.push_back({"bad", "payload"});
    std::string archive = support::zipArchive(entries);
    archive[archive.find("payload")] = 'P';

    // Three rounds: no earlier attempt, one cut while unpacking this same archive, and one cut
    // while unpacking an archive of another name.
    for (const char* cutFirst : {"", "a.zip", "older.zip"}) {
        SCOPED_TRACE(*cutFirst ? fmt::format("{} cut, then failed", cutFirst) : "failed");
        // Each round starts from an empty storage, so nothing that an earlier round left can help
        // or hurt it.
        std::filesystem::remove_all(tempFolder() / "storage");
        writeStorageFile("a.zip", archive);
        writeStorageFile("out/shared", "the other archive's");
        for (int i = 0; i < REPLACED; ++i) writeStorageFile(fmt::format("out/f/{}", i), fmt::format("old {}", i));
        if (*cutFirst) {
            writeStorageFile(cutFirst, archive);
            // One turn's worth of entries, and then the process ends: the unpack is gone before the loop turns again.
            make<Unzip>(File::inStorage(cutFirst), File::inStorage("out"))->poll();
            core::collectGarbage();
            // Proves that the cut attempt had already replaced a file. Without this the round
            // would test no recovery at all: the next unpack finds "new" here and must still bring
            // back "old 0".
            ASSERT_EQ(File::inStorage("out/f/0").read(), "new");
            // The older archive is gone by the next attempt, so undoing its work cannot depend on
            // reading it again.
            if (std::string_view(cutFirst) != "a.zip") File::inStorage(cutFirst).remove();
        }

        const auto unzip = make<Unzip>(File::inStorage("a.zip"), File::inStorage("out"));
        bool failed = false;
        unzip->onError.add(unowned([&] { failed = true; }));
        finishTransfers();

        ASSERT_TRUE(failed);
        EXPECT_EQ(File::inStorage("out/shared").read(), "the other archive's");
        for (int i = 0; i < REPLACED; ++i)
            EXPECT_EQ(File::inStorage(fmt::format("out/f/{}", i)).read(), fmt::format("old {}", i));
        // "added" must be missing, as it was not there before the attempt.
        EXPECT_THAT(File::inStorage("out").list(),
                    ElementsAre(File::inStorage("out/f"), File::inStorage("out/shared")));
        // Nothing kept for the undoing may stay behind beside the archive and its folder.
        EXPECT_THAT(File::inStorage("").list(), ElementsAre(File::inStorage("a.zip"), File::inStorage("out")));
    }
}

// A power loss must find either the old content or the new one, never a name on an empty file.
TEST_F(StorageTest, WhatIsWrittenIsOnTheDiskBeforeItIsReported) {
    const std::string bytes(std::size_t{64} * 1024, 'x');
    const File unflushed = File::inStorage("unflushed");
    ASSERT_TRUE(unflushed.write(bytes, File::Flush::Later));
    // The control: a file written without a flush must show waiting pages. If it shows none, a
    // count of 0 for the other files would prove nothing, and the test is skipped.
    const std::optional<std::uint64_t> control = unflushedPages(unflushed);
    if (!control || *control == 0) GTEST_SKIP() << "The file system does not tell which pages are yet to be written.";

    const File written = File::inStorage("written");
    ASSERT_TRUE(written.write(bytes));
    EXPECT_EQ(unflushedPages(written), 0u);

    support::HttpServer server;
    server.serve("/archive.zip", {bytes});
    // The folders "2024/01" do not exist yet, so the download has to create them.
    const File downloaded = File::inStorage("2024/01/archive.zip");
    const auto load = make<Load>(HttpRequest{.url = server.url("/archive.zip"), .saveTo = downloaded});
    load->start();
    finishTransfers();
    ASSERT_EQ(downloaded.read(), bytes);
    EXPECT_EQ(unflushedPages(downloaded), 0u);

    writeStorageFile("a.zip", support::zipArchive({{"one", bytes}, {"two/three", bytes}}));
    const auto unzip = make<Unzip>(File::inStorage("a.zip"), File::inStorage("out"));
    bool complete = false;
    unzip->onComplete.add(unowned([&] { complete = true; }));
    finishTransfers();
    ASSERT_TRUE(complete);
    EXPECT_EQ(unflushedPages(File::inStorage("out/one")), 0u);
    EXPECT_EQ(unflushedPages(File::inStorage("out/two/three")), 0u);
}

// SIGKILL cannot be caught and runs no destructors, so the writer gets no chance to commit or
// clean up.
void writeHalfAndBeKilled(const File& file) {
    FileWriter writer(file);
    writer.append("half of the new");
    std::raise(SIGKILL);
}

TEST_F(StorageTest, AWriteCutByTheEndOfTheProcessLeavesTheOldFileAndIsRemovedAtTheNextStart) {
    const File file = File::inStorage("data/xml/universe.xml");
    ASSERT_TRUE(file.write("old"));
    // ".unfinished" stands in the middle of this name and not at its end, so the clean-up must
    // spare it.
    writeStorageFile("data/notes.unfinished.txt", "kept");
    // EXPECT_EXIT runs the call in a child process, so the kill does not end the test, while the
    // file the child leaves stays on the disk.
    EXPECT_EXIT(writeHalfAndBeKilled(file), testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(File::inStorage("data/xml/universe.xml.unfinished").exists());

    EXPECT_EQ(File::removeUnfinished(), 1);
    EXPECT_EQ(file.read(), "old");
    EXPECT_THAT(File::inStorage("data/xml").list(), ElementsAre(file));
    EXPECT_EQ(File::inStorage("data/notes.unfinished.txt").read(), "kept");

    // The same promise without a crash: once discarded, a writer refuses to commit, and both the
    // old content and the folder stay as they were.
    FileWriter dropped(file);
    EXPECT_TRUE(dropped.append("new"));
    dropped.discard();
    EXPECT_FALSE(dropped.commit());
    EXPECT_EQ(file.read(), "old");
    EXPECT_THAT(File::inStorage("data/xml").list(), ElementsAre(file));
}

TEST_F(StorageTest, OneProcessAtATimeHoldsTheStorageAndAKilledHolderLeavesNoLock) {
    using Outcome = StorageLock::Outcome;
    support::StorageHolder first;
    ASSERT_EQ(first.outcome(), Outcome::Taken);
    // Asked twice, since a refused attempt must not turn into a held lock on the next try.
    EXPECT_EQ(StorageLock::take(), Outcome::HeldByAnother);
    EXPECT_EQ(StorageLock::take(), Outcome::HeldByAnother);

    first.kill();
    EXPECT_EQ(StorageLock::take(), Outcome::Taken);
    // Taking the lock again in the process that already holds it succeeds.
    EXPECT_EQ(StorageLock::take(), Outcome::Taken);
    // Seen from the other side: a new holder is refused while this process has the lock.
    EXPECT_EQ(support::StorageHolder().outcome(), Outcome::HeldByAnother);
    EXPECT_THAT(File::inStorage("").list(), ElementsAre(File::inStorage(std::string(StorageLock::FILE_NAME))));

    // A file where the storage's folder should be cannot hold the lock, and a start goes on as it did before.
    restart();
    std::filesystem::remove_all(tempFolder() / "storage");
    std::ofstream(tempFolder() / "storage") << "in the way";
    EXPECT_EQ(StorageLock::take(), Outcome::Unavailable);
}

TEST(XmlTest, ElementsOutliveTheLoadAndAbsenceReadsAsEmpty) {
    // The parsed document is a temporary, so the elements found must keep its tree alive. They
    // come in document order, the nested one second; the leading bytes are a UTF-8 byte order
    // mark.
    const auto found =
        Xml::parse("\xEF\xBB\xBF<r><a id='1'> x &amp; y <a id='2'/></a>text<b><a id='3'/></b></r>").descendants("a");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text(), "x & y");
    EXPECT_EQ(found[2].attribute("id"), "3");

    const Xml root = found[0].parent();
    // The children are <a> and <b>; the loose "text" between them is not counted.
    EXPECT_EQ(root.children().size(), 2u);
    EXPECT_EQ(root.child("nothing").child("deeper").attribute("id"), "");
    // Written through the element and found from the root, so both refer to one tree and not to
    // copies.
    found[0].setAttribute("sorting", "7");
    EXPECT_EQ(root.childWith("sorting", "7"), found[0]);

    // The same parser takes UTF-16, here little-endian by its byte order mark. The s suffix keeps
    // the zero bytes.
    EXPECT_EQ(Xml::parse("\xFF\xFE<\0u\0/\0>\0"s).name(), "u");
    std::string error;
    EXPECT_FALSE(Xml::parse("<open>", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonTest, KeepsDocumentOrderAndCopiesAreIndependent) {
    const std::string source = R"({"z":1,"a":[true,null,0.5,"é"],"m":{}})";
    const Json original = *Json::parse(source);
    Json copy = original;
    copy.set("z", "changed");
    copy.erase("a");

    EXPECT_EQ(original.dump(), source);
    EXPECT_EQ(copy.dump(), R"({"z":"changed","m":{}})");
    EXPECT_EQ(original["a"][2].number(), 0.5);
    // Index 9 is past the end of three items, and a key is then asked of that absent value; the
    // chain stays harmless and gives the fallback 7.
    EXPECT_EQ(original["a"][9]["x"].number(7), 7);
    EXPECT_FALSE(Json::parse("{\"cut\":"));
    // Well-formed but 100,000 levels deep: it must be refused, since following it by recursion
    // could exhaust the stack.
    EXPECT_FALSE(Json::parse(std::string(100'000, '[') + std::string(100'000, ']')));
}

}  // namespace
}  // namespace runtime
