/*
 * Plays a new player's first start against a test server: the intro, the tutorial fight, and the
 * tutorials of the map, the collection, the stars and the rewards. Each test starts the game as a
 * prepared player, taps through slides with small helpers that wait before they tap, and then
 * compares what the screens show with what the server received. The server keeps its player and
 * its list of requests when a test restarts the game, so the step lists read after a restart cover
 * both runs. Waits for a report come before a restart or a comparison that depends on it.
 */
#include "devserver/rules/Call.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/quest.pb.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "gui/components/story/StoryScreen.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "shell/Shell.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/fights.h"
#include "support/journey/tutorials.h"

namespace {

using support::Journey;
using support::players::newcomer;

// The intro takes one tap per slide, and the seventh tap ends it. A whole run therefore reports
// eight steps: 1 to 7 and then -1 for the end.
constexpr int INTRO_SLIDES = 7;

/// Waits until the intro takes a tap, and taps it; false when it does not come.
bool tapTheStory(support::Game& game, support::Simulation& simulation) {
    const bool ready = game.waitUntil(
        [&game] {
            // The screen is looked up anew at every poll, since it may not have come yet; the null
            // check has to stand before the two questions put to it.
            auto* story = game.find<gui::StoryScreen>();
            return story && story->block() == 0 && story->bubble().visible();
        },
        "the intro to take a tap");
    if (!ready) return false;
    support::tap(support::centerOf(*game.find<gui::StoryScreen>()));
    // Gives the tap time to take effect. Without it the next call could still find the tapped
    // slide ready and spend its tap on that one.
    simulation.advance(20);
    return true;
}

// Lists the intro's steps in the order in which the server got them, over all starts of the game
// in one test. The list is empty before the first report, so a caller of back() needs to know that
// a step has arrived.
std::vector<int> storySteps(const support::TestServer& server) {
    std::vector<int> steps;
    for (const auto& request : server.requestsTo<domain::StoryStepRequest>("QuestService/setStoryStep")) {
        steps.push_back(request.step());
    }
    return steps;
}

TEST_F(Journey, FirstStartTellsTheIntroOverTheSplashAndThenStartsTheFirstFight) {
    game.startAs(newcomer);
    ASSERT_TRUE(game.waitFor<gui::StoryScreen>());
    ASSERT_TRUE(tapTheStory(game, *this));
    game.screenshot("first-start-intro-1");
    for (int slide = 2; slide <= INTRO_SLIDES; ++slide) {
        ASSERT_TRUE(tapTheStory(game, *this)) << slide;
        if (slide == 6) game.screenshot("first-start-intro-6");
    }
    game.waitUntil([this] { return !game.find<gui::StoryScreen>(); }, "the intro to end");
    // A slide is reported when it comes up, not when it is tapped away: step 1 is there before the
    // first tap, the first tap brings step 2, and the seventh brings -1.
    EXPECT_EQ(storySteps(server), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, -1}));

    // The first tutorial starts its fight behind the splash, and waits for the fight's controls.
    ASSERT_TRUE(
        game.waitUntil([this] { return game.findAnywhere<gui::TutorialScreen>() != nullptr; }, "the first tutorial"));
    game.screenshot("first-start-tutorial");
}

// Leaves the intro after three taps, when the server knows steps 1 to 4, and expects the second
// start to need just the four taps for slides 4 to 7.
TEST_F(Journey, FirstStartGoesOnWhereTheIntroWasLeft) {
    game.startAs(newcomer);
    ASSERT_TRUE(game.waitFor<gui::StoryScreen>());
    for (int slide = 1; slide <= 3; ++slide) ASSERT_TRUE(tapTheStory(game, *this)) << slide;
    // The report of slide 4 has to arrive before the restart. If the game went down first, the
    // server would know only slide 3, and the count below would be five.
    game.waitUntil([this] { return storySteps(server).size() >= 4; }, "the fourth slide to be reported");

    game.restart();
    ASSERT_TRUE(game.waitFor<gui::StoryScreen>());
    int slides = 0;
    // The count is open here, as it is what the test measures. The upper limit ends the loop for
    // an intro that starts over: it would count 7 instead of 4 and fail below.
    while (game.find<gui::StoryScreen>() && slides < INTRO_SLIDES) {
        if (!tapTheStory(game, *this)) break;
        ++slides;
        // Lets the story screen go after the last tap. If it were still found, the loop would go
        // round once more and wait for a slide that no longer comes.
        advance(1000);
    }
    EXPECT_EQ(slides, INTRO_SLIDES - 3) << "the intro goes on at its fourth slide";
    // Only the last report is compared, which leaves open whether slide 4 is reported a second
    // time after the restart.
    EXPECT_EQ(storySteps(server).back(), -1);
}

}  // namespace

namespace {

using support::tapWhatTheTutorialShows;

// Picks the steps of one tutorial out of the shared requests. One session can run several in a
// row, as the chest's tutorial follows the first fight's, and their step numbers would otherwise
// mix.
std::vector<int> tutorialSteps(const support::TestServer& server, const std::string& id) {
    std::vector<int> steps;
    for (const auto& request : server.requestsTo<domain::TutorialStepRequest>("QuestService/setTutorialStep")) {
        if (request.id() == id) steps.push_back(request.step());
    }
    return steps;
}

TEST_F(Journey, FirstStartLeadsFromTheMapThroughTheGroupingIntoTheFirstStageOnce) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        // Replaces the list that the preset leaves, so it has to come after the preset. Only the
        // tutorial under test is then still to come.
        call.player.tutorials = {"FirstStage"};
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the stage to be shown", "first-start-stage"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the fight button to be shown", "first-start-stage-grouping"));
    game.waitUntil([this] { return !game.findAnywhere<gui::TutorialScreen>(); }, "the tutorial to end");
    // The fight that the tutorial's last tap starts may hold the report back for a moment.
    game.waitUntil([this] { return tutorialSteps(server, "FirstStage").size() == 3; }, "the tutorial's end to arrive");
    // Two taps make three reports: step 1 with the first slide, step 2 after the first tap, -1
    // after the second.
    EXPECT_EQ(tutorialSteps(server, "FirstStage"), (std::vector<int>{1, 2, -1}));

    game.restart();
    ASSERT_TRUE(game.waitForScreen("home"));
    // Leaves a tutorial five seconds to come up. Looking right after the home screen appears would
    // prove little, as it might only be late.
    advance(5000);
    EXPECT_EQ(game.findAnywhere<gui::TutorialScreen>(), nullptr) << "a finished tutorial does not come back";
    // The list spans both starts, so a tutorial that ran again unseen would show here as further
    // steps.
    EXPECT_EQ(tutorialSteps(server, "FirstStage"), (std::vector<int>{1, 2, -1}));
}

TEST_F(Journey, FirstStartOfTheCollectionLeadsToTheFirstUpgrade) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        call.player.tutorials = {"Training"};
        // Gives the monster the points for the training at the end of this test, where its level
        // has to rise.
        call.player.trainingPoints["Cindercub"] = 500;
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    // The home screen can be there before its map takes taps, so the button is tapped only after
    // this wait.
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("HOME_MONSTER_COLLECTION_BUTTON");

    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the first words", "first-upgrade-intro", false));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "Cindercub to be shown", "first-upgrade-monster"));
    // The tip's tap is the player's tap on the card: it opens Cindercub's frame, whose Train button the next tip names.
    auto* collection = game.find<gui::MonsterCollectionScreen>();
    ASSERT_TRUE(collection);
    EXPECT_TRUE(game.waitUntil(
        [collection] {
            // Nothing may be selected yet while the frame opens, so the entry is checked for null
            // before its monster is asked for its name.
            const auto* entry = collection->selected();
            return collection->frame().visible() && entry && entry->monster->sku() == "Cindercub";
        },
        "Cindercub's frame to open"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the upgrade to be explained", "first-upgrade-frame", false));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the last words", "first-upgrade-end", false));
    game.waitUntil([this] { return !game.findAnywhere<gui::TutorialScreen>(); }, "the tutorial to end");
    // The report of the tutorial's end goes out after its screen has gone.
    game.waitUntil([this] { return tutorialSteps(server, "Training").size() == 5; }, "the tutorial's end to arrive");
    EXPECT_EQ(tutorialSteps(server, "Training"), (std::vector<int>{1, 2, 3, 4, -1}));

    // The frame that the tips pointed into is still open, and its Train button trains.
    const int level = collection->selected()->monster->level();
    game.tap("MONSTER_COLLECTION_FRAME_UPGRADE_BUTTON");
    EXPECT_TRUE(game.waitUntil([collection, level] { return collection->selected()->monster->level() > level; },
                               "Cindercub to train"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the training to end");
}

TEST_F(Journey, TheFirstStarWonAfterTheFirstStepsIsExplainedOverTheResult) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        call.player.tutorials = {"Stars"};
    });
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_2");
    ASSERT_TRUE(support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_2")) << "the journey needs a won fight";
    // Reads the server's own record and not the screen: the tip is about a first single star, so
    // the journey has to stand at exactly one before it goes on.
    ASSERT_EQ(server.player().locations.at("1_1_2").stars, 1) << "a first win at the stage gives one star";

    // The single star is told to be the first of several that the fights at the place add up to.
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the stars to be explained", "first-star"));
    game.waitUntil([this] { return !game.findAnywhere<gui::TutorialScreen>(); }, "the tip to end");
    game.waitUntil([this] { return tutorialSteps(server, "Stars").size() == 2; }, "the tip's end to arrive");
    // This tutorial has a single slide: step 1 when it shows, -1 after its one tap.
    EXPECT_EQ(tutorialSteps(server, "Stars"), (std::vector<int>{1, -1}));
    // The result under the tip still answers.
    game.tap("COMBAT_OVER_MAP_BUTTON");
    EXPECT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
}

/// Plays the intro through, tap by tap.
bool playTheIntro(support::Game& game, support::Simulation& simulation) {
    // Expects a game already started as a newcomer. The first step that does not come ends the run
    // with false, so callers assert on the result.
    if (!game.waitFor<gui::StoryScreen>()) return false;
    for (int slide = 1; slide <= INTRO_SLIDES; ++slide) {
        if (!tapTheStory(game, simulation)) return false;
    }
    return game.waitUntil([&game] { return !game.find<gui::StoryScreen>(); }, "the intro to end");
}

TEST_F(Journey, FirstStartLeadsFromTheIntroThroughTheTutorialFightToTheHomeScreen) {
    game.startAs(newcomer);
    ASSERT_TRUE(playTheIntro(game, *this));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the first action slot to be shown", "first-fight-attack"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the second action slot to be shown", "first-fight-element"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the orbs to be shown", "first-fight-orbs"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the orb to be shown", "first-fight-catch"));
    // The orb catches for certain: the fight says so, and its result counts the monster as new.
    ASSERT_TRUE(game.waitUntil([this] { return game.find("Caught!"); }, "the catch to be shown"));
    game.screenshot("first-fight-caught");
    ASSERT_TRUE(game.waitFor<gui::CombatOverScreen>());
    EXPECT_TRUE(game.waitUntil([this] { return game.find("New: Sproutle"); }, "the monster caught among the gains"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the chest to be shown", "first-fight-chest"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the map button to be shown", "first-fight-map"));
    ASSERT_TRUE(game.waitForScreen("home"));
    // At home the next tutorial takes over, pointing at the chamber with the chest just won.
    ASSERT_TRUE(game.waitUntil(
        [this] {
            auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
            // The tutorial being there is not enough for the picture: its copy of the control it
            // points at must be up and the loading screen gone.
            return tutorial && tutorial->tutorial()->id == "FirstChest" && tutorial->clone() && !game.loaderShown();
        },
        "the chest's tutorial at home"));
    game.screenshot("first-fight-home");
    // Six slides are tapped but five steps reported. The end is reported without the tap on the
    // map button, which the quitting test below relies on: it stops after the chest and still
    // waits for -1.
    EXPECT_EQ(tutorialSteps(server, "FirstFight"), (std::vector<int>{1, 2, 3, 4, -1}));
}

/// Plays the tutorial fight from its first slide to the result screen's chest, which ends the tutorial.
bool playTheTutorialFight(support::Game& game, support::Simulation& simulation, const std::string& shots) {
    // The chain stops at the first step that fails, so no later slide is tapped out of turn. The
    // prefix keeps the pictures of different callers apart: "first-fight-again" gives
    // "first-fight-again-attack" and so on.
    return tapWhatTheTutorialShows(game, simulation, "the first action slot", shots + "-attack") &&
           tapWhatTheTutorialShows(game, simulation, "the second action slot", shots + "-element") &&
           tapWhatTheTutorialShows(game, simulation, "the orbs", shots + "-orbs") &&
           tapWhatTheTutorialShows(game, simulation, "the orb", shots + "-catch") &&
           game.waitFor<gui::CombatOverScreen>() &&
           tapWhatTheTutorialShows(game, simulation, "the chest", shots + "-chest");
}

TEST_F(Journey, FirstStartGoesOnAfterQuittingAtTheTutorialFightsResult) {
    game.startAs(newcomer);
    ASSERT_TRUE(playTheIntro(game, *this));
    ASSERT_TRUE(playTheTutorialFight(game, *this, "first-fight-quit"));
    // Quitting before the end is reported would be another case: the tutorial would still be open,
    // and the next start would take it up again.
    ASSERT_TRUE(game.waitUntil([this] { return lists::contains(tutorialSteps(server, "FirstFight"), -1); },
                               "the tutorial to be reported done"));
    // Balance and chest count are copied before the restart, to be compared with the server's
    // player afterwards.
    const int free = server.player().balances.at("free");
    const auto chests = server.player().chests.size();
    EXPECT_EQ(chests, 1u);

    // Quitting on the result screen leads to the home screen; the fight is neither fought nor paid again.
    game.restart();
    ASSERT_TRUE(game.waitForScreen("home"));
    // Time for a result screen or a second payment to turn up, so that the checks below do not
    // pass merely by being early.
    advance(3000);
    game.screenshot("first-fight-quit-result-home");
    EXPECT_EQ(game.findAnywhere<gui::CombatOverScreen>(), nullptr);
    EXPECT_EQ(server.player().chests.size(), chests);
    EXPECT_EQ(server.player().balances.at("free"), free);
    EXPECT_NE(game.find(std::to_string(free)), nullptr) << "the balance shown is the one earned once";
}

TEST_F(Journey, FirstStartPaysATutorialRewardOnceWhenQuitAfterIt) {
    game.startAs([](devserver::Call& call) {
        support::players::afterTutorial(call);
        call.player.tutorials = {"SettingOut"};
    });
    // Counts the reward requests over both starts, so the second run is expected to bring the
    // count to 2, not back to 1.
    const auto payouts = [this] { return server.requestsTo<domain::IdRequest>("QuestService/payoutTutorial").size(); };
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the team to be explained", "setting-out-team", false));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the reward to be given", "setting-out-reward", false));
    ASSERT_TRUE(game.waitUntil([&] { return payouts() == 1; }, "the reward to be asked for"));
    // A copy, not a reference: it has to keep the items as they were after the first payment while
    // the server's player lives on.
    const auto items = server.player().items;

    game.restart();
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the team again", "setting-out-team-again", false));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the reward again", "setting-out-reward-again", false));
    ASSERT_TRUE(game.waitUntil([&] { return payouts() == 2; }, "the reward to be asked for again"));
    // The request being counted does not mean that its effects can be seen already; a second
    // payment gets a second to show in the items.
    advance(1000);
    EXPECT_EQ(server.player().items, items) << "the second request pays nothing";
}

TEST_F(Journey, FirstStartGoesOnAfterQuittingInTheTutorialFight) {
    game.startAs(newcomer);
    ASSERT_TRUE(playTheIntro(game, *this));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the first action slot", "first-fight-quit-attack"));
    ASSERT_TRUE(tapWhatTheTutorialShows(game, *this, "the second action slot", "first-fight-quit-element"));

    // Started again, the game takes the tutorial up while it is still starting: the fight begins anew at its first
    // slide, and the last rounds of the interrupted one reach the server with the bootstrap.
    game.restart();
    // The home screen is not waited for, as the restarted game goes straight into the fight. All
    // the slides are played again, the two already tapped included.
    ASSERT_TRUE(playTheTutorialFight(game, *this, "first-fight-again"));
    game.screenshot("first-fight-again-result");
    // The last bootstrap is the one from the restart. It has to carry at least one action, left
    // over from the interrupted fight.
    EXPECT_GT(server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap").back().actions_size(), 0);
    // One chest for two fights begun: only the fight played to its end pays.
    EXPECT_EQ(server.player().chests.size(), 1u);
}

}  // namespace
