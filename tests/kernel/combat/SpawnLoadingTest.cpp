#include <gtest/gtest.h>

#include "kernel/vo/combat/ActionVO.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace kernel {
namespace {

class SpawnLoadingTest : public support::KernelFixture {
protected:
    SpawnLoadingTest() { support::startAssetService(); }

    /// A description whose one effect spawns `spawned`, or none when that is empty.
    void describe(const std::string& id, const std::string& spawned) {
        const std::string spawn = spawned.empty() ? "" : " spawnImpact=\"" + spawned + "\"";
        writePackageFile("data/xml/impacts/" + id + ".xml",
                         "<impact><target value=\"TARGET_OTHER_SINGLE\"><effect id=\"" + id + "\" type=\"direct\"" +
                             spawn + "/></target></impact>");
    }

    /// Loads `id` and counts how often its completion ran.
    int completions(const std::string& id) {
        int calls = 0;
        action->addLoadInfo(id, {}, {}, unowned([&] { ++calls; }));
        advance(1000);
        return calls;
    }

    Ref<ActionVO> action = make<ActionVO>();
};

TEST_F(SpawnLoadingTest, CompletesOnceWhenEveryNestedSpawnHasLoaded) {
    describe("first", "second");
    describe("second", "third");
    describe("third", "");

    bool nestedLoaded = false;
    int calls = 0;
    action->addLoadInfo("first", {}, {}, unowned([&] {
                            ++calls;
                            const Ref<ActionVO> second = action->spawnActions().get("second");
                            const Ref<ActionVO> third = second ? second->spawnActions().get("third") : nullptr;
                            nestedLoaded = third && third->actionConfig();
                        }));
    advance(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(nestedLoaded) << "the completion waits for the spawns of spawns";
}

TEST_F(SpawnLoadingTest, AMissingSpawnOrACycleStillCompletesOnce) {
    describe("first", "second");
    describe("second", "first");
    describe("lonely", "gone");
    log.expect("spawns itself");
    log.expect("missing or malformed effect description xml/impacts/gone.xml");

    EXPECT_EQ(completions("first"), 1);
    action = make<ActionVO>();
    EXPECT_EQ(completions("lonely"), 1);
}

}  // namespace
}  // namespace kernel
