#include "domain/proto/common.pb.h"
#include "platform/runtime/Window.h"
#include "support/journey/Journey.h"
#include "support/journey/Road.h"

namespace {

using devserver::Fault;
using support::Road;
using support::players::afterTutorial;

/// How long a stalled call holds the clock up in real time, before the client's own time-out may run.
constexpr std::chrono::milliseconds STALL_PATIENCE{300};
/// The software renderer's time goes with the pixels, and the road needs no more than this.
constexpr int SMALL_WIDTH = 480;
constexpr int SMALL_HEIGHT = 270;

/// The calls and downloads of the road, in the order in which they come.
constexpr const char* ROAD[] = {
    "content/latest/appVersion.txt",         // the start-up's version check
    "auth",                                  // the sign-in
    "UserService/bootstrap",                 // the player's state
    "content/latest/latest.txt",             // the index of the content packs
    "content/versions/*.csv",                // a pack's file list
    "content/*.zip",                         // a pack's archive
    "InventoryService/getFunctionalItems",   // the grouping screen's items
    "ShopService/getBoughtAmounts",          // the grouping screen's offers
    "CombatService/transferCombatLog",       // the fight and its result
    "InventoryService/getMonsterEquipment",  // the map after the result
};
constexpr const char* FAULTS[] = {"drop", "stall", "cutShort", "garble", "refuse"};

struct Spoilt {
    const char* call;
    const char* fault;
};

std::vector<Spoilt> everyFaultOfEveryCall() {
    std::vector<Spoilt> rows;
    for (const char* call : ROAD) {
        for (const char* fault : FAULTS) rows.push_back({call, fault});
    }
    return rows;
}

Fault faultNamed(std::string_view name) {
    if (name == "drop") return Fault::drop();
    if (name == "stall") return Fault::stall();
    if (name == "cutShort") return Fault::cutShort();
    if (name == "garble") return Fault::garble();
    return Fault::error(domain::CONFIGURATION, "refused by the test");
}

/// Each call and download of the main road is spoilt in each way in turn. The game must come back to the map after a
/// fight, or log the player out, and never hang; and after a restart it must show what the server holds. Every answer
/// reaches the game at a moment set by the road alone, so that a row plays the same way on any machine.
class Faults : public support::Journey, public testing::WithParamInterface<Spoilt> {
protected:
    Faults() {
        // Warnings and errors are the game's report of the faults that the test makes.
        log.allow("");
        transferPatience = STALL_PATIENCE;
        repeatable = true;
    }

    void start() { runtime::window().resize(SMALL_WIDTH, SMALL_HEIGHT); }

    Road road{game, *this};
};

TEST_P(Faults, EndOnTheMapOrInALogoutAndAgreeWithTheServerAfterARestart) {
    const Spoilt spoilt = GetParam();
    server.injectFault(faultNamed(spoilt.fault), spoilt.call);
    game.startAs(afterTutorial);
    start();

    const Road::Outcome first = road.play(true);
    EXPECT_NE(first, Road::Outcome::Hung);
    server.releaseStalled();
    std::cout << spoilt.call << " " << spoilt.fault << ": " << toString(first) << "\n";

    game.restart();
    start();
    ASSERT_EQ(road.play(false), Road::Outcome::Played) << "The next start did not reach the map.";
    road.expectToAgreeWith(server);
}

INSTANTIATE_TEST_SUITE_P(MainRoad, Faults, testing::ValuesIn(everyFaultOfEveryCall()),
                         [](const testing::TestParamInfo<Spoilt>& row) {
                             std::string name = std::string(row.param.call) + "_" + row.param.fault;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
