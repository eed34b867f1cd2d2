/*
 * Checks that combat actions recorded through CombatCache outlive the process that wrote them, and
 * that a stored file the cache cannot use does not cost the next fight. Typically a test adds
 * actions through one cache, ends that run with a kill or restart(), and compares what a second
 * cache on the same file returns. The parameterised fixture writes a long fight, puts a spoiled
 * version in its place and expects that version to be moved aside unchanged.
 */
#include <csignal>
#include <functional>

#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "mobile/CombatCache.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Sql.h"
#include "support/kernel/KernelFixture.h"

namespace mobile {
namespace {

using kernel::RawAction;
using testing::ElementsAre;
using testing::IsEmpty;

using CombatCacheTest = support::KernelFixture;

// The entries fill different fields, so comparing them after a read tests more than the ids. The
// apostrophe in the first would end a quoted SQL string if the text were pasted into a statement.
const std::vector<RawAction> FIGHT{
    {.type = 1, .id = "1_1_1", .data = "it's \"quoted\"); DROP TABLE combat; --"},
    {.type = 6, .id = "FireBreath", .source = 0, .target = 1, .hpDelta = {{-2, 1}}},
    {.type = 3, .seedIndex = 12, .seedValue = 1043618065, .hpDelta = {{-7, 0}, {-3, 1}}},
};

void fightAndBeKilled() {
    const auto cache = make<CombatCache>();
    for (const RawAction& action : FIGHT) cache->addAction(action);
    // SIGKILL cannot be caught and runs no destructors, so an action survives only if addAction()
    // has already handed it to the file system. EXPECT_EXIT runs this in a child process, and the
    // test itself lives on.
    std::raise(SIGKILL);
}

TEST_F(CombatCacheTest, EntriesSurviveAKilledProcessAndCannotBeReadFromTheFile) {
    EXPECT_EXIT(fightAndBeKilled(), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(make<CombatCache>()->generateRawActions(), FIGHT);
    // An unencrypted SQLite file starts with the word SQLite and keeps table names and text values
    // readable, so each of these words would show up in it.
    const std::string file = runtime::File::inStorage("tindercrag.db").read().value();
    for (const auto* word : {"SQLite", "combat", "FireBreath"}) EXPECT_FALSE(text::contains(file, word)) << word;
}

TEST_F(CombatCacheTest, FlushingStartsAfresh) {
    make<CombatCache>()->addAction(FIGHT[2]);
    const auto nextRun = make<CombatCache>();
    nextRun->flushActions();
    EXPECT_THAT(nextRun->generateRawActions(), IsEmpty());

    nextRun->addAction(FIGHT[1]);
    EXPECT_THAT(nextRun->generateRawActions(), ElementsAre(FIGHT[1]));
}

/// Ways in which the file of an earlier run can come back damaged, each made from a file that holds a fight.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& fight)> spoil;
};

std::string nameOf(const testing::TestParamInfo<Damage>& row) {
    return row.param.name;
}

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedCombatCache : public CombatCacheTest, public testing::WithParamInterface<Damage> {
protected:
    static constexpr auto FILE_NAME = "tindercrag.db";

    /// The bytes of a file that holds a long fight, written by a run that has ended.
    std::string fightFile() {
        {
            const auto cache = make<CombatCache>();
            for (int round = 0; round < 20; ++round) {
                for (const RawAction& action : FIGHT) cache->addAction(action);
            }
        }
        restart();
        return runtime::File::inStorage(FILE_NAME).read().value();
    }
};

TEST_P(DamagedCombatCache, IsSetAsideAndANewOneKeepsTheNextFight) {
    const std::string damaged = GetParam().spoil(fightFile());
    writeStorageFile(FILE_NAME, damaged);
    log.expect("set aside");

    // The cache that meets the damaged file must itself take this action, so the replacement has
    // to work at once and not just from the next run.
    make<CombatCache>()->addAction(FIGHT[1]);
    restart();

    const auto nextRun = make<CombatCache>();
    EXPECT_THAT(nextRun->generateRawActions(), ElementsAre(FIGHT[1]));
    EXPECT_TRUE(runtime::File::inStorage(std::string(FILE_NAME) + ".damaged").read() == damaged)
        << "The damaged file was not kept aside as it was.";
    EXPECT_EQ(log.problems().size(), 1u) << testing::PrintToString(log.problems());
}

std::string garbled(std::string bytes) {
    // Inverts every 97th byte from the middle on and keeps the length: of 2048 bytes, 11 change,
    // at 1024, 1121 and so on up to 1994. An inverted byte always differs from the original.
    for (std::size_t at = bytes.size() / 2; at < bytes.size(); at += 97) bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

std::string madeWithAnotherKey(const std::string&) {
    const runtime::File file = runtime::File::inStorage("foreign.db");
    {
        // The inner scope closes the database before its bytes are read. The result is a
        // well-formed file that was written with a different key.
        runtime::SqlDatabase foreign(file, "another key 16b!", 1024);
        foreign.execute("CREATE TABLE combat (uid INTEGER PRIMARY KEY, type TEXT)");
        foreign.execute("INSERT INTO combat VALUES (0, '1')");
    }
    return file.read().value();
}

INSTANTIATE_TEST_SUITE_P(
    CombatCache, DamagedCombatCache,
    testing::Values(Damage{"Garbage", [](const std::string&) { return std::string(2048, 'x'); }},
                    Damage{"CutShort",
                           [](const std::string& fight) { return fight.substr(0, fight.size() / 2 + 100); }},
                    Damage{"CutToItsFirstPage", [](const std::string& fight) { return fight.substr(0, 1024); }},
                    Damage{"Garbled", garbled}, Damage{"MadeWithAnotherKey", madeWithAnotherKey}),
    nameOf);

TEST_F(CombatCacheTest, AFolderInThePlaceOfTheFileIsSetAsideAndTheNextRunHasTheCache) {
    // Beside a file that an earlier damage set aside, which a folder cannot be renamed onto.
    writeStorageFile("tindercrag.db.damaged", "earlier damage");
    // Writing a file below this path makes tindercrag.db a folder.
    writeStorageFile("tindercrag.db/left.txt", "left");
    log.expect("set aside");

    make<CombatCache>()->addAction(FIGHT[1]);
    restart();

    EXPECT_THAT(make<CombatCache>()->generateRawActions(), ElementsAre(FIGHT[1]));
    EXPECT_EQ(runtime::File::inStorage("tindercrag.db.damaged/left.txt").read(), "left");
    EXPECT_EQ(log.problems().size(), 1u) << testing::PrintToString(log.problems());
}

TEST_F(CombatCacheTest, ALockedFileIsLeftAsItIsAndOnlyThisRunGoesWithoutTheCache) {
    make<CombatCache>()->addAction(FIGHT[0]);
    restart();
    runtime::SqlDatabase holder(runtime::File::inStorage("tindercrag.db"),
                                kernel::LocalDevice::OFFSET(trellisk::ACCESS), 1024);
    holder.execute("BEGIN EXCLUSIVE");
    log.expect("locked");

    const auto locked = make<CombatCache>();
    locked->addAction(FIGHT[1]);
    EXPECT_THAT(locked->generateRawActions(), IsEmpty());
    // The commit frees the lock. The next cache then finds only FIGHT[0], so the action added
    // during the lock was dropped and not written later.
    holder.execute("COMMIT");

    EXPECT_THAT(make<CombatCache>()->generateRawActions(), ElementsAre(FIGHT[0]));
    EXPECT_FALSE(runtime::File::inStorage("tindercrag.db.damaged").exists());
}

TEST_F(CombatCacheTest, TheDeviceKeepsTheFirstCache) {
    const auto first = make<CombatCache>();
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *first);
    EXPECT_THROW(kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *make<CombatCache>()), std::logic_error);
    EXPECT_EQ(kernel::LocalDevice::combat(), first.get());
}

}  // namespace
}  // namespace mobile
