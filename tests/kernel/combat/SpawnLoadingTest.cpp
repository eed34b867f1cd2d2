#include <gtest/gtest.h>

#include "kernel/combat/AnimationList.h"
#include "kernel/vo/combat/ActionVO.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace kernel {
namespace {

class SpawnLoadingTest : public support::KernelFixture {
protected:
    SpawnLoadingTest() {
        support::startAssetService();
        assets::Asset::onFileDamaged().add(unowned([this](const std::string& location) {
            damaged.push_back(location.substr(location.find("xml/impacts/")));
        }));
    }

    /// A description with one effect for each id in `spawned`, each of which spawns that one with a passive animation
    /// named after this description and the spawned one.
    void describe(const std::string& id, const std::vector<std::string>& spawned = {}) {
        std::string effects;
        for (const auto& other : spawned) {
            effects += "<effect id=\"" + id + "\" type=\"direct\" spawnImpact=\"" + other +
                       "\"><animation kind=\"passive\" id=\"" + id + "-" + other + "\"/></effect>";
        }
        if (spawned.empty()) effects = "<effect id=\"" + id + "\" type=\"direct\"/>";
        writePackageFile("data/xml/impacts/" + id + ".xml",
                         "<impact><phase name=\"per\"><target value=\"TARGET_OTHER_SINGLE\">" + effects +
                             "</target></phase></impact>");
    }

    /// Loads `id` and counts how often its completion ran.
    int completions(const std::string& id) {
        int calls = 0;
        action->addLoadInfo(id, {}, {}, unowned([&] { ++calls; }));
        advance(1000);
        return calls;
    }

    Ref<ActionVO> action = make<ActionVO>();
    std::vector<std::string> damaged;
};

TEST_F(SpawnLoadingTest, CompletesOnceWhenEveryNestedSpawnHasLoaded) {
    describe("first", {"second"});
    describe("second", {"third"});
    describe("third");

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

// Each description spawns the next two, so that the paths to the last one are as many as a Fibonacci number.
TEST_F(SpawnLoadingTest, MakesOneActionForEachSpawningEffectHoweverManyPathsReachIt) {
    constexpr int DESCRIPTIONS = 24;
    const auto name = [](int index) { return "d" + std::to_string(index); };
    for (int index = 0; index < DESCRIPTIONS; ++index) {
        std::vector<std::string> spawned;
        for (const int next : {index + 1, index + 2}) {
            if (next < DESCRIPTIONS) spawned.push_back(name(next));
        }
        describe(name(index), spawned);
    }
    action->uid = "Ember";
    action->setDamage(24);
    action->setElement(ElementE::FIRE);

    EXPECT_EQ(completions(name(0)), 1);
    // One for each effect that spawns, and the action itself; one for each path would be 121,392.
    const int spawningEffects = 2 * (DESCRIPTIONS - 2) + 1;
    EXPECT_EQ(core::liveObjectsByClass()["ActionVO"], spawningEffects + 1);

    // Two paths that end in the same effect reach the same action; every action keeps what its effect gave it.
    const ActionVO& viaFirst = *action->spawnActions().get("d1")->spawnActions().get("d3");
    const ActionVO& viaSecond = *action->spawnActions().get("d2")->spawnActions().get("d3");
    EXPECT_NE(&viaFirst, &viaSecond);
    EXPECT_EQ(&viaSecond, action->spawnActions().get("d1")->spawnActions().get("d2")->spawnActions().get("d3"));
    EXPECT_EQ(viaFirst.source->passiveAnimations()->idList(), std::vector<std::string>{"d1-d3"});
    EXPECT_EQ(viaSecond.source->passiveAnimations()->idList(), std::vector<std::string>{"d2-d3"});
    EXPECT_EQ(viaSecond.source->id(), "Ember");
    EXPECT_EQ(viaSecond.damage(), 24);
    EXPECT_EQ(viaSecond.element(), ElementE::FIRE);
    EXPECT_TRUE(viaSecond.actionConfig());
}

struct Cycle {
    const char* name;
    /// Each description and what it spawns; the first is loaded.
    std::vector<std::pair<std::string, std::vector<std::string>>> descriptions;
    /// Those that are refused as damaged.
    std::vector<std::string> refused;
};

void PrintTo(const Cycle& cycle, std::ostream* out) {
    *out << cycle.name;
}

class SpawnCycleTest : public SpawnLoadingTest, public testing::WithParamInterface<Cycle> {};

// A cycle would spawn effects without end in the fight. Its descriptions are damaged content: each is left out and
// reported, so that its pack is fetched again, and what leads into the cycle loads as it would without it.
TEST_P(SpawnCycleTest, IsRefusedAsDamagedContentAndTheLoadCompletesOnce) {
    const Cycle& cycle = GetParam();
    for (const auto& [id, spawned] : cycle.descriptions) describe(id, spawned);
    log.expect("spawns itself");
    const std::string loaded = cycle.descriptions.front().first;

    EXPECT_EQ(completions(loaded), 1);
    std::vector<std::string> expected;
    for (const auto& id : cycle.refused) expected.push_back("xml/impacts/" + id + ".xml");
    std::ranges::sort(damaged);
    EXPECT_EQ(damaged, expected);
    EXPECT_EQ(static_cast<bool>(action->actionConfig()), !lists::contains(cycle.refused, loaded));
    for (const auto& [id, spawned] : action->spawnActions()) {
        EXPECT_EQ(static_cast<bool>(spawned->actionConfig()), !lists::contains(cycle.refused, id)) << id;
    }
    // Nothing holds itself.
    action = nullptr;
    advance(1);
    EXPECT_EQ(core::liveObjectsByClass()["ActionVO"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    SpawnLoading, SpawnCycleTest,
    testing::Values(
        Cycle{"ItsOwn", {{"a", {"a", "b"}}, {"b", {}}}, {"a"}},
        Cycle{"ThroughOthers", {{"r", {"a"}}, {"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, {"a", "b", "c"}},
        // Both reach the other first by a path of their own.
        Cycle{"BetweenSiblings", {{"r", {"a", "b"}}, {"a", {"b"}}, {"b", {"a", "c"}}, {"c", {}}}, {"a", "b"}}),
    [](const testing::TestParamInfo<Cycle>& row) { return std::string(row.param.name); });

TEST_F(SpawnLoadingTest, AMissingSpawnStillCompletesOnce) {
    describe("lonely", {"gone"});
    log.expect("missing or malformed effect description xml/impacts/gone.xml");

    EXPECT_EQ(completions("lonely"), 1);
    EXPECT_TRUE(action->actionConfig());
    EXPECT_TRUE(damaged.empty());
}

}  // namespace
}  // namespace kernel
