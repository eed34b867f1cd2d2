// Stories, tutorials and achievements: their set-up from the server's lists, the triggers that start them, the state
// checks in front of a tutorial, and the comparison of achievements with the client's own counts.

#include "domain/proto/backpack.pb.h"
#include "domain/proto/common.pb.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/AchievementVO.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/achievement/AchievementCommands.h"
#include "net/controller/tutorial/TutorialCommands.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialPreventionProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "platform/runtime/Xml.h"
#include "support/net/StateFixture.h"

using kernel::KernelNotifications;
using kernel::TriggerValue;
using net::NetModuleNotifications;
using testing::ElementsAre;

namespace {

using Ids = std::vector<std::string>;

// Signs in a player past the tutorials and maps just the proxies and commands that quests need,
// instead of running a full start-up. Tests open stories and tutorials with setUp(), fire triggers
// as the kernel would, and read the outcome from watched messages and from the names of the
// server's calls.
class QuestState : public support::StateFixture {
protected:
    QuestState() {
        signIn(devserver::players::afterTutorial);
        net->mapProxy<net::SharedObjectProxy>();
        net->mapProxy<net::UserProxy>("quorbits", "android");
        net->mapProxy<net::AchievementsProxy>();
        net->mapProxy<net::WorldProxy>();
        net->mapProxy<net::MonsterProxy>();
        stories = &net->mapProxy<net::StoryProxy>();
        tutorials = &net->mapProxy<net::TutorialProxy>();
        net->mapProxy<net::TutorialPreventionProxy>();
        net->mapProxy<net::MiniGameProxy>();
        net::mapTutorialCommands(*net);
        net::mapAchievementCommands(*net);
        auto person = make<kernel::PersonVO>(server.player().id, "Tester", runtime::Xml(), true);
        // Level 2 is below the 5 that the achievements of play between players need, which the
        // achievement test relies on.
        person->setLevel(2);
        user = make<kernel::UserVO>(*person);
        net->proxy<net::UserProxy>().initVo(*user);
        messages->watch(KernelNotifications::SHOW_STORY, KernelNotifications::SHOW_TUTORIAL,
                        KernelNotifications::REQUEST_LOADER, KernelNotifications::RELEASE_LOADER,
                        KernelNotifications::TUTORIAL_STORY_DONE_VALUE, KernelNotifications::STORIES_ALL_DONE,
                        KernelNotifications::TUTORIALS_ALL_DONE, KernelNotifications::BLOCK_NEXT_DOWN_LOAD,
                        KernelNotifications::HIDE_SPLASH, KernelNotifications::REQUEST_TUTORIAL_STATES,
                        KernelNotifications::LOG, KernelNotifications::START_DOWN_LOAD);
        // These three travel inside the net module and not through the kernel, so they need a
        // watch of their own.
        messages->watchInside(*net, NetModuleNotifications::SETUP_STORY, NetModuleNotifications::SETUP_TUTORIAL,
                              NetModuleNotifications::CHECK_ACHIEVEMENT);
    }

    /// Sets up the stories and then the tutorials, as the start-up does, and lets their files load.
    void setUp(const std::optional<Ids>& openStories, const std::optional<Ids>& openTutorials,
               std::uint32_t loginCount = 3) {
        // The stories come first because a tutorial may wait for one: the tutorials' set-up has to
        // know which stories are still open. The wait is for a count of exactly one since the
        // fixture began watching, so setUp() is meant to be called once in a test.
        stories->setup(openStories, loginCount);
        await([&] { return messages->count(KernelNotifications::START_DOWN_LOAD) == 1; });
        tutorials->setup(openTutorials, loginCount);
        await([&] { return tutorials->initialized(); });
        // The tests answer the state checks themselves.
        net->unmapKernel(KernelNotifications::REQUEST_TUTORIAL_STATES);
    }

    // Sends what a screen or a fight would send. Without a value the trigger carries an empty one,
    // which suits tutorials that ask for none.
    void trigger(const std::string& name, const TriggerValue& value = {}) {
        messages->sendKernel(KernelNotifications::tutorialTrigger(name), value);
    }

    // Stories listen to message names of their own, so a tutorial trigger of the same name does
    // not reach them.
    void storyTrigger(const std::string& name, const TriggerValue& value = {}) {
        messages->sendKernel(KernelNotifications::storyTrigger(name), value);
    }

    // Builds the answer to a state check about the chamber, the one type that the FirstChest
    // tutorial asks for. canStartOne decides whether the tutorial may start.
    static Ref<kernel::TutorialStatesVO> chamberStates(bool canStartOne) {
        auto state = make<kernel::TutorialStateVO>(kernel::TutorialStateTypeE::CHAMBER, "free");
        state->values.set("canStartOne", canStartOne);
        return make<kernel::TutorialStatesVO>(std::vector<Ref<kernel::TutorialStateVO>>{state});
    }

    // Gives the ids in the order in which the tutorials were shown, so a comparison also catches a
    // wrong order or one shown twice.
    std::vector<std::string> shownTutorials() const {
        std::vector<std::string> ids;
        for (auto* tutorial : messages->payloads(KernelNotifications::SHOW_TUTORIAL)) ids.push_back(tutorial->id);
        return ids;
    }

    // Both point to proxies that net owns; they are set in the constructor and must not be deleted
    // here.
    net::StoryProxy* stories = nullptr;
    net::TutorialProxy* tutorials = nullptr;
    Ref<kernel::UserVO> user;
};

TEST_F(QuestState, OpenStoriesResumeAtTheirStepAndEndWithTheirTrigger) {
    // An entry is a story's name and its step. The list names Hollow twice and a story that has no
    // configuration: the first must give a single story, the second must be dropped without harm
    // to the rest.
    setUp(Ids{"Hollow_1", "Rift_0", "Unknown_1", "Hollow_2"}, Ids{"Training"});
    EXPECT_THAT(stories->stories().keys(), ElementsAre("Hollow", "Rift"));

    storyTrigger("MAP_DUNGEON_UNLOCKED", std::string("1_1_1"));
    await([&] { return messages->count(KernelNotifications::SHOW_STORY) == 1; });
    auto* hollow = messages->last(KernelNotifications::SHOW_STORY);
    EXPECT_EQ(hollow->id, "Hollow");
    // The stored step is shown again; the slides before it are dropped.
    EXPECT_EQ(hollow->currentSlide()->id, 2);
    EXPECT_TRUE(stories->hasActive());

    // Nothing else starts while a story shows.
    storyTrigger("MAP_BOSS_UNLOCKED", std::string("1_1_1"));
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_STORY), 1);

    // Step -1 means the end. The trigger for waiting tutorials carries the story's name and goes
    // out within this call, whereas the server's call is awaited.
    messages->sendKernel(KernelNotifications::SET_STORY_STEP, kernel::SetStepVO{"Hollow", -1});
    EXPECT_THAT(messages->payloads(KernelNotifications::TUTORIAL_STORY_DONE_VALUE),
                ElementsAre(TriggerValue("Hollow")));
    EXPECT_FALSE(stories->hasActive());
    await([&] { return lists::contains(server.callNames(), std::string("QuestService/setStoryStep")); });

    // A map story waits for its own location.
    storyTrigger("MAP_BOSS_UNLOCKED", std::string("1_1_2"));
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_STORY), 1);
    // The same trigger that was turned down while Hollow showed. Being turned down did not use
    // Rift up, so it starts now.
    storyTrigger("MAP_BOSS_UNLOCKED", std::string("1_1_1"));
    await([&] { return messages->count(KernelNotifications::SHOW_STORY) == 2; });
    EXPECT_EQ(messages->last(KernelNotifications::SHOW_STORY)->id, "Rift");
}

TEST_F(QuestState, AFirstStartWithoutListsOpensEverythingAndSaysSo) {
    // The two problems are announced before setUp() causes them. The expected text is just the
    // beginning; the full wording is compared further down.
    log.expect("Missing story with login count 1");
    log.expect("Missing tutorials with login count 1");
    // One list is missing and the other is empty. On the first login both count as no list, so
    // everything is opened; the log still tells them apart as null and [].
    setUp(std::nullopt, Ids{}, 1);
    // These are the numbers of configured stories and tutorials, so adding one to the
    // configuration changes them.
    EXPECT_EQ(stories->stories().size(), 4);
    EXPECT_EQ(tutorials->tutorials().size(), 8);
    EXPECT_THAT(log.problems(), testing::ElementsAre("Missing story with login count 1; stories list is null",
                                                     "Missing tutorials with login count 1; tutorial list: []"));
    // The intro story holds back the next download, and the dependencies are kept.
    EXPECT_THAT(messages->payloads(KernelNotifications::BLOCK_NEXT_DOWN_LOAD), testing::Contains(true));
    // FirstChest waits for FirstFight, while FirstFight waits for no other tutorial. Opening
    // everything at once must not lose that order.
    EXPECT_EQ(tutorials->tutorials().get("FirstChest")->dependsOn, "FirstFight");
    EXPECT_TRUE(tutorials->tutorials().get("FirstFight")->dependsOn.empty());
}

// The count comes unsigned from the server; the largest one is a veteran's, not a first start's.
class QuestStateLaterStart : public QuestState, public testing::WithParamInterface<std::uint32_t> {};

// 2 is the lowest count that is no first start. The largest unsigned value would be -1 if it were
// read as signed, and so fall below every limit.
INSTANTIATE_TEST_SUITE_P(LoginCounts, QuestStateLaterStart, testing::Values(2u, 3u, 4'294'967'295u));

TEST_P(QuestStateLaterStart, WithoutListsIsDone) {
    // Both lists are missing, as in the first start above, but the higher login count turns the
    // meaning round: everything is done and no story is set up.
    setUp(std::nullopt, std::nullopt, GetParam());
    EXPECT_EQ(messages->count(KernelNotifications::STORIES_ALL_DONE), 1);
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIALS_ALL_DONE), 1);
    EXPECT_EQ(messages->count(NetModuleNotifications::SETUP_STORY), 0);
    // No start tutorial: the splash gets the fight's share, and downloads go on.
    EXPECT_THAT(messages->payloads(KernelNotifications::HIDE_SPLASH), testing::Contains(7));
    // The last message counts and not the whole list, since a block that stayed in force would
    // stop the downloads.
    EXPECT_EQ(messages->last(KernelNotifications::BLOCK_NEXT_DOWN_LOAD), false);
}

TEST_F(QuestState, ATutorialWaitingForAFinishedStoryStartsWithTheSystem) {
    // The Intro story, whose end starts FirstFight for a newcomer, is not among the open ones. Its
    // end will not come any more, so without a substitute trigger the tutorial would wait for
    // good.
    setUp(Ids{"Rift_0"}, Ids{"FirstFight", "FirstChest"});
    EXPECT_EQ(messages->last(KernelNotifications::BLOCK_NEXT_DOWN_LOAD), true);
    await([&] { return messages->count(KernelNotifications::SHOW_TUTORIAL) == 1; });
    // FirstChest is open too but depends on FirstFight, which is not finished, so it must not
    // show.
    EXPECT_THAT(shownTutorials(), ElementsAre("FirstFight"));
    // The set-up has put this trigger in the place of the story's.
    EXPECT_EQ(tutorials->tutorials().get("FirstFight")->trigger, "SYSTEM_START");
    // Its slides were loaded behind a loader of its own, released once they were there.
    const auto requested = messages->payloads(KernelNotifications::REQUEST_LOADER);
    // Two loaders are asked for, but only the second is released here. A check on the number of
    // releases alone would not show which one it was.
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested[0].holder, "tutorial");
    EXPECT_EQ(requested[1].holder, "init-tutorial-FirstFight");
    EXPECT_THAT(messages->payloads(KernelNotifications::RELEASE_LOADER), ElementsAre("init-tutorial-FirstFight"));
    // The story's tutorial trigger stays mapped.
    EXPECT_TRUE(net->isKernelMapped(KernelNotifications::TUTORIAL_STORY_DONE_VALUE));
}

TEST_F(QuestState, ADependentTutorialWaitsAndItsStateCheckMayRepeatAtOnce) {
    setUp(Ids{}, Ids{"FirstFight", "FirstChest"});
    // The first fight's tutorial starts with the system; hidden, it is still open.
    await([&] { return messages->count(KernelNotifications::SHOW_TUTORIAL) == 1; });
    // Hiding is not finishing: the screen is free again, yet FirstChest still depends on an open
    // tutorial, so the trigger does not even lead to a state check.
    messages->sendKernel(KernelNotifications::TUTORIAL_HIDDEN);
    trigger("HOME_SCREEN");
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 0);

    // Now the first tutorial ends, which meets the dependency. The same trigger gets one stage
    // further, to the state check, but does not show the tutorial yet.
    messages->sendKernel(KernelNotifications::SET_TUTORIAL_STEP, kernel::SetStepVO{"FirstFight", -1});
    trigger("HOME_SCREEN");
    ASSERT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 1);
    // Just the types that the waiting tutorial needs are asked for, not all states.
    EXPECT_THAT(messages->last(KernelNotifications::REQUEST_TUTORIAL_STATES),
                ElementsAre(kernel::TutorialStateTypeE::CHAMBER));
    // Nothing starts while the check runs.
    trigger("HOME_SCREEN");
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 1);

    // A negative answer ends the check and leaves the tutorial open, so a later trigger may ask
    // again.
    messages->sendKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES, chamberStates(false));
    EXPECT_FALSE(tutorials->statesCheck());
    // A second check soon after the first: its late answer must still arrive.
    advance(100);
    trigger("HOME_SCREEN");
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 2);
    // The answer arrives 200 ms after the second request and 300 ms after the first. Anything left
    // over from the first check that ran out in between must not close the second one.
    advance(200);
    messages->sendKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES, chamberStates(true));
    await([&] { return messages->count(KernelNotifications::SHOW_TUTORIAL) == 2; });
    EXPECT_THAT(shownTutorials(), ElementsAre("FirstFight", "FirstChest"));
}

TEST_F(QuestState, TriggersWaitForPreventionPopupsAndTheirValue) {
    setUp(Ids{}, Ids{"LowHealth"});
    // The popup is reported open twice and closed once. One close has to be enough, so the open
    // popups are kept by name and not counted.
    messages->sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED, "change-name");
    messages->sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED, "change-name");
    // 20 lies between the 0 refused and the 35 accepted below, so the open popup is what holds the
    // tutorial back.
    trigger("COMBAT_OWN_MONSTER_LOW_HP_AMOUNT", 20);
    messages->sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED, "change-name");
    // With the popup closed, the value alone decides: 0 is too low, 36 is too high, and 35 is the
    // highest that starts the tutorial. The one check after these covers the trigger during the
    // popup as well.
    trigger("COMBAT_OWN_MONSTER_LOW_HP_AMOUNT", 0);
    trigger("COMBAT_OWN_MONSTER_LOW_HP_AMOUNT", 36);
    EXPECT_EQ(messages->count(KernelNotifications::SHOW_TUTORIAL), 0);
    trigger("COMBAT_OWN_MONSTER_LOW_HP_AMOUNT", 35);
    await([&] { return messages->count(KernelNotifications::SHOW_TUTORIAL) == 1; });
    EXPECT_THAT(shownTutorials(), ElementsAre("LowHealth"));
}

TEST_F(QuestState, TriggersThatNoTutorialUsesAreUnmappedOnceNothingShows) {
    setUp(Ids{}, Ids{"Training"});
    // Ends the only open tutorial, which leaves the triggers without a user.
    messages->sendKernel(KernelNotifications::SET_TUTORIAL_STEP, kernel::SetStepVO{"Training", -1});
    trigger("MONSTER_COLLECTION_SCREEN");
    // While a tutorial shows, the mapping stays.
    tutorials->setHasActive(true);
    // 1000 ms is well past the 512 ms after which the mapping goes, so it is the active tutorial
    // that keeps it.
    advance(1000);
    EXPECT_TRUE(net->isKernelMapped(KernelNotifications::TUTORIAL_MONSTER_COLLECTION_SCREEN));
    messages->sendKernel(KernelNotifications::TUTORIAL_HIDDEN);
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIALS_ALL_DONE), 1);
    // The delay starts afresh when the tutorial is hidden: after 511 ms the mapping is still
    // there, and the next millisecond makes 512 and removes it. The two steps pin the limit from
    // both sides.
    advance(511);
    EXPECT_TRUE(net->isKernelMapped(KernelNotifications::TUTORIAL_MONSTER_COLLECTION_SCREEN));
    advance(1);
    EXPECT_FALSE(net->isKernelMapped(KernelNotifications::TUTORIAL_MONSTER_COLLECTION_SCREEN));
}

TEST_F(QuestState, MiniGamesMarkedBeforeTheBootstrapStillReachTheServer) {
    auto& games = net->proxy<net::MiniGameProxy>();
    // Marked before setup() has given the list. Until then the game reads as seen even with false,
    // unlike heal, which the same mark turns to unseen once the list is there.
    games.mark("catch", false);
    EXPECT_TRUE(games.wasSeen("catch"));
    games.setup({"catch", "heal"});
    games.mark("catch");
    games.mark("heal", false);
    EXPECT_TRUE(games.wasSeen("catch"));
    EXPECT_FALSE(games.wasSeen("heal"));
    await([&] {
        const auto calls = server.callNames();
        // One call for each of the three marks, the early one included: it must be neither lost at
        // setup() nor sent twice.
        return std::count(calls.begin(), calls.end(), "QuestService/markMiniGame") == 3;
    });
}

TEST_F(QuestState, AchievementsAreCountedLockedAndRevalidated) {
    // The achievements' configuration has to be there before the server's states are added, since
    // the steps that a progress reaches come from it.
    net->proxy<net::QuestConfigLoaderProxy>().loadAchievements();
    await([&] { return !net->proxy<net::QuestConfigLoaderProxy>().achievements().empty(); });
    // Differs from the 1200 that the server reports below, which is what leads to the revalidation
    // at the end.
    user->person().setRating(1250);
    std::vector<domain::Achievement> state(2);
    state[0].set_id("pvpRating");
    state[0].set_progress(1200);
    // More than the progress allows: 1200 reaches one step, so the 3 has to come down to 1.
    state[0].set_rewards_collected(3);
    state[1].set_id("collector");
    state[1].set_progress(5);
    state[1].set_rewards_collected(0);
    // With the rules of play between players at hand, the count completes inside the call, before the server's
    // answer to the revalidation can replace the progress that is checked here.
    bool pvpLoaded = false;
    net->proxy<net::PvpConfigLoaderProxy>().loadPvp(bind(net.get(), [&pvpLoaded] { pvpLoaded = true; }));
    await([&] { return pvpLoaded; });
    auto& achievements = net->proxy<net::AchievementsProxy>();
    achievements.addAchievements(state);

    const auto& all = *achievements.achievements();
    // The collected steps never pass the step that the progress reaches.
    EXPECT_EQ(all.get("pvpRating")->rewardsCollected(), 1);
    // Below the level of play between players, those achievements are locked and not counted.
    ASSERT_TRUE(all.get("pvpRating")->locked);
    EXPECT_EQ(all.get("pvpRating")->locked->needed, 5);
    // The level given to the player in the constructor.
    EXPECT_EQ(all.get("pvpRating")->locked->current, 2);
    EXPECT_EQ(user->notifications.openAchievements, 1);
    // A check goes out for each achievement in the map, also for those that the server's two
    // states leave out.
    EXPECT_EQ(messages->count(NetModuleNotifications::CHECK_ACHIEVEMENT), lists::count(all.keys()));
    // The rating differs from the server's count.
    await([&] {
        const auto asked = server.requestsTo<domain::IdRequest>("UserService/revalidateAchievement");
        return std::any_of(asked.begin(), asked.end(), [](const auto& request) { return request.id() == "pvpRating"; });
    });

    // An update with nothing in it must leave the count as it is, neither adding the open one
    // again nor clearing it.
    achievements.updateAchievements({});
    EXPECT_EQ(user->notifications.openAchievements, 1);
}

// The server counts progress and collected steps unsigned; the largest count has reached every step.
TEST(AchievementProgress, FollowsTheStepsUpToTheLargestCount) {
    // The text shows the first step not yet collected, with the progress capped at its threshold.
    // At 70 with one collected that is 70/100. The largest count with none collected stays at
    // 50/50 while 2 - 0 = 2 rewards wait; with every step collected the last one remains, 100/100,
    // and nothing is left to collect.
    const struct {
        std::uint32_t progress;
        std::uint32_t collected;
        const char* text;
        int collectable;
    } cases[] = {
        {0, 0, "0/50", 0},
        {30, 0, "30/50", 0},
        {70, 1, "70/100", 0},
        {4'294'967'295, 0, "50/50", 2},
        {4'294'967'295, 4'294'967'295, "100/100", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto achievement = make<kernel::AchievementVO>("collector", "count", "visible", true, 0, "monsters");
        achievement->thresholdConfig = {{1, 50}, {2, 100}};
        // The progress goes in first, because the collected steps are held to the step that it
        // reaches.
        achievement->setProgress(c.progress);
        achievement->setRewardsCollected(c.collected);
        EXPECT_EQ(achievement->currentProgressText(), c.text);
        EXPECT_EQ(achievement->collectableRewards(), c.collectable);
    }
}

TEST_F(QuestState, AchievementChecksCompareTheRatingAndAContinentsStars) {
    user->person().setRating(1250);
    kernel::WorldMap worlds;
    // The world is there, but its continents are not until one is requested below.
    worlds.set("1", make<kernel::WorldVO>("1"));
    auto& world = net->proxy<net::WorldProxy>();
    world.initVo(worlds);
    // The achievement lives no longer than this call and is passed as a plain pointer, so the
    // check has to finish with it before send() returns.
    const auto check = [&](const std::string& id, const std::string& counter, std::uint32_t progress) {
        auto achievement = make<kernel::AchievementVO>(id, "count", "visible", false, 0, counter);
        achievement->setProgress(progress);
        net->send(NetModuleNotifications::CHECK_ACHIEVEMENT, achievement.get());
    };
    // Lists the ids in the order in which the server was asked, so the end of the test can compare
    // who was asked for and when.
    const auto revalidated = [&] {
        std::vector<std::string> ids;
        for (const auto& request : server.requestsTo<domain::IdRequest>("UserService/revalidateAchievement"))
            ids.push_back(request.id());
        return ids;
    };

    // Before its continent is there, a continent's stars are not compared.
    check("starsEarly", "stars_continent1", 7);
    world.requestContinent("1_1");
    await([&] { return world.hasContinent("1_1"); });
    // The player has the one star of the first stage.
    check("starsRight", "stars_continent1", 1);
    check("starsWrong", "stars_continent1", 7);
    check("ratingRight", "elo", 1250);
    // What the client cannot count is taken as the server says.
    check("other", "monsters", 99);
    // 1200 against the player's 1250. The other rating checks match exactly and must stay silent.
    check("ratingWrong", "elo", 1200);
    // At the top of the unsigned range both sides are equal, so a report here would mean that one
    // of them had been read as a negative or cut number.
    user->person().setRating(4'294'967'295);
    check("ratingLargest", "elo", 4'294'967'295);
    // Waiting for two answers would not notice a third. The extra second gives an unwanted request
    // time to arrive before the exact list is compared.
    await([&] { return revalidated().size() == 2; });
    advance(1000);
    EXPECT_THAT(revalidated(), ElementsAre("starsWrong", "ratingWrong"));
}

}  // namespace
