// The world map: continents built from the server's state, their configuration and their positions, with the unlock
// chains across continents, and the requests that wait for a continent still on its way.

#include "domain/proto/world.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/controller/world/WorldCommands.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "support/net/StateFixture.h"

using kernel::ContinentVO;
using kernel::KernelNotifications;
using testing::ElementsAre;

namespace {

// Each test calls start() itself, because player and level differ. Continents are then requested
// or added through the world proxy, and the tests wait for the result, as building one takes more
// than the call.
class WorldState : public support::StateFixture {
protected:
    // The default level 2 keeps a stage with unlock level 3 locked. The tests that need continent
    // 1_2 start with the veteran at level 12.
    void start(const devserver::Game::Setup& player = devserver::players::afterTutorial, int level = 2) {
        signIn(player);
        net->mapProxy<net::SharedObjectProxy>();
        net->mapProxy<net::UserProxy>("quorbits", "android");
        net->mapProxy<net::AchievementsProxy>();
        world = &net->mapProxy<net::WorldProxy>();
        auto person = make<kernel::PersonVO>("tester", "Tester", runtime::Xml(), true);
        person->setLevel(level);
        user = make<kernel::UserVO>(*person);
        messages->watch(KernelNotifications::RESPONSE_USER);
        net->proxy<net::UserProxy>().initVo(*user);
        kernel::WorldMap worlds;
        // World "1" has the real content, and "9" is for continents that a test makes up. Other
        // worlds, such as "7", count as unknown.
        for (const auto& id : {"1", "9"}) worlds.set(id, make<kernel::WorldVO>(id));
        world->initVo(worlds);
        // Watched after the set-up, so the counts start from the test's own requests.
        messages->watch(KernelNotifications::RESPONSE_CONTINENT, KernelNotifications::RESPONSE_UNIVERSE,
                        KernelNotifications::ADD_ACTIVE_HINT, KernelNotifications::TUTORIAL_STAGE_STAR_AMOUNT,
                        KernelNotifications::PRELOAD_3D_ENVIRONMENT);
    }

    /// Adds an entry of the world's map, as the start-up does from the universe.
    void addMapEntry(const std::string& world, const std::string& id) {
        // The entry starts with level 0, so a higher download level found later must come from
        // building the continent.
        auto restriction = make<kernel::RestrictionByLevel>(user, 0);
        auto content = make<kernel::RestrictionByFlag>(false);
        this->world->worlds().get(world)->map.set(
            id, make<kernel::ContinentMapVO>(id, *restriction, std::string(), *content, display::Point{}));
    }

    // The part before the first underscore is the world's id: "1_1" lies in world "1". That world
    // must be one made by start(), since its entry is dereferenced. The tests check the continent
    // itself before they use it.
    ContinentVO* continent(const std::string& id) const {
        return world->worlds().get(id.substr(0, id.find('_')))->continents.get(id).get();
    }

    // The ids of the continents sent with RESPONSE_CONTINENT, in order. Requests answered by a
    // callback do not show up here.
    std::vector<std::string> delivered() const {
        std::vector<std::string> ids;
        for (auto* continent : messages->payloads(KernelNotifications::RESPONSE_CONTINENT))
            ids.push_back(continent->id());
        return ids;
    }

    net::WorldProxy* world = nullptr;
    Ref<kernel::UserVO> user;
};

TEST_F(WorldState, BuildsARequestedContinentFromServerConfigurationAndPositions) {
    start();
    world->requestContinent("1_1");
    await([&] { return messages->count(KernelNotifications::RESPONSE_CONTINENT) == 1; });

    const auto* built = continent("1_1");
    ASSERT_TRUE(built);
    EXPECT_THAT(messages->names(), testing::IsSupersetOf({"RESPONSE_CONTINENT", "RESPONSE_UNIVERSE"}));
    EXPECT_EQ(built->stages.size(), 8);
    const auto* first = world->getStage("1_1_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stars(), 1);
    EXPECT_FALSE(first->locked());
    // Taken from the positions file, as is the map's width below. A continent counts as complete
    // once configuration, server state and positions have been joined.
    EXPECT_EQ(first->properties().positionX, 78);
    EXPECT_TRUE(built->hasProperties);
    EXPECT_EQ(built->mapWidth, 720);
    // The second stage follows the first, and opens with its star.
    const auto* second = world->getStage("1_1_2");
    // The link has to be set in both directions, since one side leads back to the condition and
    // the other on to what it opens.
    EXPECT_EQ(second->precursor(), first);
    EXPECT_EQ(first->follower(), second);
    EXPECT_TRUE(world->hasContinent("1_1"));
    EXPECT_FALSE(world->hasContinent("1_2"));
    EXPECT_THAT(server.callNames(), ElementsAre("UniverseService/continent"));
}

TEST_F(WorldState, RequestsForAContinentStillLoadingAreAnsweredInOrder) {
    start();
    std::vector<std::string> answers;
    // Three requests for one continent share a single server call. Those with a callback are
    // answered through it in the order asked, and the one without gets the notification, so
    // RESPONSE_CONTINENT appears once.
    world->requestContinent("1_1", unowned([&](ContinentVO* built) { answers.push_back("first " + built->id()); }));
    world->requestContinent("1_1");
    world->requestContinent("1_1", unowned([&](ContinentVO* built) { answers.push_back("third " + built->id()); }));
    // World "7" does not exist, so this callback is not called, and the request must not hold up
    // the others.
    world->requestContinent("7_1", unowned([&](ContinentVO*) { answers.push_back("unknown world"); }));
    await([&] { return answers.size() == 2; });
    // Gives work that is already due a chance to run, so a surplus answer would show in the checks
    // below.
    advance(0);

    EXPECT_THAT(answers, ElementsAre("first 1_1", "third 1_1"));
    EXPECT_THAT(delivered(), ElementsAre("1_1"));
    // As many as there were requests for the known world. The one for world "7" adds none.
    EXPECT_EQ(messages->count(KernelNotifications::RESPONSE_UNIVERSE), 3);
    EXPECT_THAT(server.callNames(), ElementsAre("UniverseService/continent"));
}

TEST_F(WorldState, RequestingEverythingWaitsForAContinentStillLoading) {
    start();
    world->requestContinent("1_1");
    bool all = false;
    // Asked while 1_1 is still on its way. The callback must not come before that continent is in
    // place, or its receiver would see an incomplete map.
    world->requestAll(unowned([&](const kernel::WorldMap&) { all = true; }));
    await([&] { return all; });
    EXPECT_TRUE(world->hasContinent("1_1"));
}

TEST_F(WorldState, AContinentPullsInTheContinentOfItsFirstPrecursor) {
    start(devserver::players::veteran, 12);
    // The entry must exist before the request, as the download level is checked on it below.
    addMapEntry("1", "1_2");
    world->requestContinent("1_2");
    await([&] { return messages->count(KernelNotifications::RESPONSE_CONTINENT) == 1; });

    EXPECT_TRUE(world->hasContinent("1_1"));
    const auto* opening = world->getStage("1_2_1");
    // A boss, though other tests get a stage by the same id: bosses and stages are looked up
    // separately.
    const auto* boss = world->getBoss("1_1_1");
    ASSERT_TRUE(opening && boss);
    // Compares addresses: the restriction must point to the boss in the loaded continent 1_1, so
    // that a change there is seen by the stage that waits for it.
    EXPECT_EQ(opening->locationRestriction()->location(), boss);
    EXPECT_EQ(world->worlds().get("1")->map.get("1_2")->downloadLevel(), 11);
    // The continent asked for is delivered last, after the one that its chain needed.
    EXPECT_THAT(delivered(), ElementsAre("1_2"));
}

TEST_F(WorldState, ServerUpdatesOfStagesAnnounceNewStarsOnly) {
    start();
    world->requestContinent("1_1");
    await([&] { return world->hasContinent("1_1"); });
    // Lets what is due after loading finish first, so that the counts below belong to the updates.
    advance(0);

    // The stage is loaded with one star, so this state brings new progress and no new star. The
    // progress is taken over silently.
    domain::Stage same;
    same.set_id("1_1_1");
    same.set_stars(1);
    same.set_progress(30);
    world->updateStage(same);
    EXPECT_EQ(messages->count(KernelNotifications::ADD_ACTIVE_HINT), 0);
    EXPECT_EQ(world->getStage("1_1_1")->starProgress(), 30);

    // A copy with one star more. The hint carries the stage's id with "s_" in front and the new
    // number of stars as text, while the tutorial gets it as a number.
    domain::Stage better = same;
    better.set_stars(2);
    better.set_wait(60);
    world->updateStage(better);
    const auto hint = messages->payloads(KernelNotifications::ADD_ACTIVE_HINT);
    ASSERT_EQ(hint.size(), 1);
    EXPECT_EQ(hint[0].id, "s_1_1_1");
    EXPECT_EQ(hint[0].data, "2");
    EXPECT_THAT(messages->payloads(KernelNotifications::TUTORIAL_STAGE_STAR_AMOUNT),
                ElementsAre(kernel::TriggerValue(2)));
    EXPECT_TRUE(world->getStage("1_1_1")->hasNewContent);
    EXPECT_EQ(world->getStage("1_1_1")->wait(), 60);

    // This copy has two stars and would cause a hint if its stage existed. For an id that is not
    // loaded the update is dropped, and the count stays at 1.
    domain::Stage unknown = better;
    unknown.set_id("1_1_99");
    world->updateStage(unknown);
    EXPECT_EQ(messages->count(KernelNotifications::ADD_ACTIVE_HINT), 1);
}

// A continent of its own shows the rules that the real content does not reach.
constexpr auto SMALL_CONTINENT = R"(<continent id="9_1">
  <stage id="9_1_1" skyBox="sky" unlockLevel="3"><stars><star id="1">10</star><star id="2">20</star></stars></stage>
  <stage id="9_1_2" role="admin" unlockLocation="s_9_1_1"/>
  <stage id="9_1_3" role="admin"/>
  <dungeon id="9_1_4"><active duration="2"/></dungeon>
  <spot id="9_1_5" unlockLevel="1"/>
  <spot id="9_1_6"/>
  <decoration id="r2" interactive="0"/>
  <resource id="r2" currency="free" amount="5-10"/>
</continent>)";

TEST_F(WorldState, AContinentFollowsItsConfigurationAndTheStoredHints) {
    start();
    // Both files have to be written before addContinent, which reads them.
    writePackageFile("data/xml/continent_9_1.xml", SMALL_CONTINENT);
    // The text mixes line ends and has an empty line, a stage that the configuration lacks, a null
    // value and a line without an equals sign. None of these may stop the entries around them from
    // being read.
    writePackageFile("data/assets/properties/positions/continent_9_1.properties",
                     "map=width:100,height:50\r\nstage_9_1_1=positionX:120,isAnimation:1,layer:null\n\n"
                     "stage_9_1_77=positionX:5\nnoise\n");
    auto& settings = net->proxy<net::SharedObjectProxy>();
    // The seen entry makes 9_1_1 no longer new, and the stored hint gives 9_1_3 new content. Both
    // are put in before the continent is built, which is when they are applied.
    settings.addNewSeen("s_9_1_1");
    settings.addActiveHint("s_9_1_3", "2");
    addMapEntry("9", "9_1");

    domain::Continent state;
    // Two stars make this stage count as played even with a progress of 0, so it stays although
    // its role is admin. 9_1_2 has the same role but no state, and is left out.
    auto* played = state.add_stages();
    played->set_id("9_1_3");
    played->set_stars(2);
    played->set_progress(0);
    // The pointer leads into state, which keeps ownership. It is used again at the end of the
    // test, so state must live until then.
    auto* spot = state.add_spots();
    spot->set_id("9_1_5");
    spot->set_resource("r2");
    spot->set_amount(0);
    spot->set_wait(90);
    bool built = false;
    world->addContinent("9_1", state, unowned([&] { built = true; }));
    await([&] { return built; });

    const auto* small = continent("9_1");
    ASSERT_TRUE(small);
    // An admin's stage is left out for others, unless the server reports it as played.
    EXPECT_THAT(small->stages.keys(), ElementsAre("9_1_1", "9_1_3"));
    const auto* first = world->getStage("9_1_1");
    EXPECT_FALSE(first->isNew);
    EXPECT_EQ(first->properties().positionX, 120);
    EXPECT_TRUE(first->properties().isAnimation);
    // The number of star elements in the configuration, not a value from the server.
    EXPECT_EQ(first->maxStars(), 2);
    EXPECT_TRUE(world->getStage("9_1_3")->isNew);
    EXPECT_TRUE(world->getStage("9_1_3")->hasNewContent);
    // The configured duration is in hours and the result in seconds: 2 * 3600 = 7200.
    EXPECT_EQ(world->getDungeon("9_1_4")->activeFor(), 7200);
    // An empty spot shows the least of its kind, also when a decoration shares the kind's id.
    EXPECT_EQ(world->getSpot("9_1_5")->amount(), 5);
    EXPECT_EQ(world->getSpot("9_1_5")->wait(), 90);
    // This spot has neither an unlock level nor a state from the server, so it exists but is not
    // shown.
    EXPECT_FALSE(world->getSpot("9_1_6")->visible());
    EXPECT_EQ(small->resources.get("r2"), kernel::CurrencyE::FREE);
    // The played stage has no unlock level, which counts as 0.
    EXPECT_EQ(world->worlds().get("9")->map.get("9_1")->downloadLevel(), 0);
    // A stage locked by its level gives no preload hint.
    for (const auto& hint : messages->payloads(KernelNotifications::PRELOAD_3D_ENVIRONMENT)) {
        EXPECT_NE(hint.url, first->presentation3d());
    }

    // The same 90 now counts as minutes and gives 5400 seconds, whereas addContinent above took it
    // over as 90. The two ways in measure the wait differently.
    world->updateSpots({*spot});
    EXPECT_EQ(world->getSpot("9_1_5")->wait(), 90 * 60);
}

TEST_F(WorldState, AMissingConfigurationLeavesTheContinentEmpty) {
    start();
    // Announced before the call that logs it.
    log.expect("Missing continent configuration xml/continent_9_2.xml");
    bool built = false;
    // The callback has to come even without a configuration, or whoever waits for the continent
    // would wait forever. The continent is then present, but without stages.
    world->addContinent("9_2", domain::Continent(), unowned([&] { built = true; }));
    await([&] { return built; });
    ASSERT_TRUE(continent("9_2"));
    EXPECT_TRUE(continent("9_2")->stages.empty());
}

TEST_F(WorldState, AParkedContinentIsBuiltOnceItsContentIsThere) {
    start(devserver::players::veteran, 12);
    // start() does not map the commands, so a test that sends the check must do it here.
    net::mapWorldCommands(*net);
    // Holds what is needed to finish later: the continent's id, its state from the server and the
    // location to return to. After building, the id becomes the current continent, the location
    // goes to the user, and the place is emptied.
    world->siding = net::ContinentSiding{"1_2", domain::Continent{}, "s_1_2_1"};
    messages->sendKernel(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
    await([&] { return world->hasContinent("1_2"); });
    EXPECT_EQ(world->currentContinent(), "1_2");
    EXPECT_EQ(user->person().lastLocation, "s_1_2_1");
    EXPECT_FALSE(world->siding);

    // It runs once: a continent parked later is left alone.
    world->siding = net::ContinentSiding{"1_1", domain::Continent{}, "s_1_1_1"};
    // The first check has used up the command, so this one finds no receiver and the siding stays
    // filled.
    messages->sendKernel(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
    EXPECT_TRUE(world->siding);
}

TEST_F(WorldState, AParkedContinentWithoutItsFileIsDropped) {
    start();
    net::mapWorldCommands(*net);
    // Set beforehand, so the last check can tell that dropping 3_2 leaves the current continent as
    // it was.
    world->setCurrentContinent("1_1");
    world->siding = net::ContinentSiding{"3_2", domain::Continent{}, "s_3_2_1"};
    messages->sendKernel(KernelNotifications::CHECK_CONTINENT_ON_SIDING);
    EXPECT_FALSE(world->siding);
    EXPECT_EQ(world->currentContinent(), "1_1");
}

}  // namespace
