#include <csignal>

#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "mobile/CombatCache.h"
#include "platform/runtime/File.h"
#include "support/kernel/KernelFixture.h"

namespace mobile {
namespace {

using kernel::RawAction;
using testing::ElementsAre;
using testing::IsEmpty;

using CombatCacheTest = support::KernelFixture;

const std::vector<RawAction> FIGHT{
    {.type = 1, .id = "1_1_1", .data = "it's \"quoted\"); DROP TABLE combat; --"},
    {.type = 6, .id = "FireBreath", .source = 0, .target = 1, .hpDelta = {{-2, 1}}},
    {.type = 3, .seedIndex = 12, .seedValue = 1043618065, .hpDelta = {{-7, 0}, {-3, 1}}},
};

void fightAndBeKilled() {
    const auto cache = make<CombatCache>();
    for (const RawAction& action : FIGHT) cache->addAction(action);
    std::raise(SIGKILL);
}

TEST_F(CombatCacheTest, EntriesSurviveAKilledProcessAndCannotBeReadFromTheFile) {
    EXPECT_EXIT(fightAndBeKilled(), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(make<CombatCache>()->generateRawActions(), FIGHT);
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

TEST_F(CombatCacheTest, ADamagedFileDisablesTheCacheWithOneWarning) {
    writeStorageFile("tindercrag.db", std::string(2048, 'x'));
    log.expect("not a database");
    const auto cache = make<CombatCache>();

    cache->addAction(FIGHT[1]);
    cache->flushActions();

    EXPECT_THAT(cache->generateRawActions(), IsEmpty());
    EXPECT_EQ(log.problems().size(), 1u);
}

TEST_F(CombatCacheTest, TheDeviceKeepsTheFirstCache) {
    const auto first = make<CombatCache>();
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *first);
    EXPECT_THROW(kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *make<CombatCache>()), std::logic_error);
    EXPECT_EQ(kernel::LocalDevice::combat(), first.get());
}

}  // namespace
}  // namespace mobile
