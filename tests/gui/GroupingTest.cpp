/*
 * Drives the grouping screen from the notification that opens it to its removal, in simulated
 * time. The fixture builds a player with three monsters, a saved offense and defense team and a
 * stage, sends the kernel's replies by hand and records the notifications sent on the kernel's
 * side and inside the module. Tests then act through the screen's signals, real touches or further
 * messages, and check the places, the panels and the order of what was recorded. Time moves only
 * through advance(), so a test has to wait out a fade or slide before it relies on the result.
 * Place numbers start at 1, while providers and lists are indexed from 0.
 */
#include "gui/GUINotifications.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingMonsterCollectionItemRenderer.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/components/lines/NetLine.h"
#include "gui/components/lines/NetMap.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/CollectionFilter.h"
#include "gui/components/monster/MonsterItemParts.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/LayerMediators.h"
#include "gui/view/grouping/groupingCommands.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

/// The grouping screen's part of the GUI module: its commands on the interaction layer.
class GroupingModule final : public mvc::Module {
public:
    explicit GroupingModule(DisplayLayers& layers) : Module("MODULE_GROUPING"), layers_(layers) {}

private:
    void onInit() override {
        // The screen lives on two sides: the tests open it with a message inside the module and
        // feed it with kernel messages, so the module takes part in the kernel's scope as well as
        // its own.
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<InteractionMediator>(layers_->interactionLayer());
        mapGroupingCommands(*this);
    }

    // Held for the module's lifetime, because the mediator set up in onInit() works on a layer of
    // this object.
    Ref<DisplayLayers> layers_;
};

// Builds a team whose slots follow the order of the ids. Offense and defense slots are numbered
// from 1, so {"m1", "", "m3"} puts m1 in place 1, leaves place 2 empty and puts m3 in place 3.
// Teams of another type, such as "wild", get place 0 for every slot.
Ref<kernel::MonsterTeamVO> teamOf(const std::string& type, const std::vector<std::string>& ids) {
    auto team = make<kernel::MonsterTeamVO>(type);
    for (std::size_t place = 0; place < ids.size(); ++place) {
        team->addSlot(ids[place], type == kernel::MonsterTeamVO::OFFENSE || type == kernel::MonsterTeamVO::DEFENSE
                                      ? static_cast<int>(place) + 1
                                      : 0);
    }
    return team;
}

class GroupingTest : public support::GuiFixture {
protected:
    explicit GroupingTest(double stageWidth = 446) : GuiFixture(stageWidth) {
        // Two watches feed one record: the first takes kernel notifications, the second those sent
        // inside the module. names() therefore gives one common order, which the tests use to
        // compare steps. A test that counts another notification has to add it to the matching
        // list first.
        messages->watch(KernelNotifications::STORE_COMBAT_LOCATION, KernelNotifications::INIT_COMBAT,
                        KernelNotifications::REPLAY_COMBAT_PRE, KernelNotifications::CHANGE_MONSTER_TEAM,
                        KernelNotifications::REQUEST_USER_MONSTERS, KernelNotifications::RELEASE_LOADER,
                        KernelNotifications::COMBAT_VISIBLE, KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED);
        messages->watchInside(*module, GUINotifications::GROUPING_TEAM_VALID, GUINotifications::ADDED_TO_GROUPING,
                              GUINotifications::REMOVED_FROM_GROUPING, GUINotifications::GROUPING_SCREEN_SHOWN,
                              GUINotifications::HIDE_GROUPING_SCREEN, GUINotifications::GROUPING_SCREEN_HIDDEN);
        for (const auto& monster : {leafy, flame, wave}) {
            monster->setSide(kernel::UserSideE::PRIME);
            monster->setLevel(3);
        }
        // The gap in the middle is deliberate input: it shows that monsters keep their own places
        // on screen, while the saved list closes up. The flame monster starts outside the offense
        // team, so tests can add it.
        user->offenseTeam = teamOf(kernel::MonsterTeamVO::OFFENSE, {"m1", "", "m3"});
        user->defenseTeam = teamOf(kernel::MonsterTeamVO::DEFENSE, {"m2"});
        continent->stages.set("1_1_1", stage);
    }

    /// Opens the screen for the stage and answers what the screen and its panels ask for.
    /// Two opponents, of which either team may be drawn: the question mark stands where their lines meet.
    void showTwoTeams(GroupingScreen& screen) {
        advance(1500);
        std::vector<Ref<GroupingOpponentEntry>> entries;
        for (const auto& monster : {leafy, flame}) {
            entries.push_back(make<GroupingOpponentEntry>());
            entries.back()->monster = monster;
        }
        screen.opponents().setMonsters(entries);
        screen.opponents().setShowMark(true);
        screen.opponents().setAvailableTeams(2);
        advance(50);
    }

    // Returns a screen that has its data but is still fading in, since just 100 ms have passed.
    // Tests that touch it or measure it advance another 1500 ms first. Without a team the reply
    // with the user's monsters is left out, as an empty team does not ask for it.
    GroupingScreen& open(bool withTeam = true) {
        module->send(GUINotifications::SHOW_GROUPING_SCREEN, {stage});
        advance(100);
        auto* screen = find<GroupingScreen>();
        // Thrown rather than asserted: a fatal assertion can only be used in a function that
        // returns void, and this one returns a reference.
        if (!screen) throw std::runtime_error("No grouping screen");
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        if (withTeam)
            messages->sendKernel(KernelNotifications::RESPONSE_USER_MONSTERS, kernel::MonsterList{leafy, flame, wave});
        messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, kernel::ProductMap{});
        messages->sendKernel(KernelNotifications::RESPONSE_USER_MONSTER_SKUS, std::vector<std::string>{"Leafy"});
        messages->sendKernel(KernelNotifications::RESPONSE_STAGE_MONSTERS, kernel::MonsterMap{});
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT, levels.get());
        messages->sendKernel(KernelNotifications::RESPONSE_TRAINING_POINTS, kernel::TrainingPoints{});
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_COLLECTION, kernel::MonsterList{leafy, flame, wave});
        return *screen;
    }

    // Looks in the containers directly below the screen. The first child with the name decides,
    // and the result is null when there is none or when it is not a Label, so callers assert on it
    // before measuring.
    static const Label* titleOf(const GroupingScreen& screen) {
        for (const auto& child : screen.children()) {
            const auto* group = dynamic_cast<display::Container*>(child.get());
            if (const auto* found = group ? group->childByName("grouping-title") : nullptr) {
                return dynamic_cast<const Label*>(found);
            }
        }
        return nullptr;
    }

    // Takes the place number as the player counts it, from 1, and answers null for a place without
    // a monster.
    kernel::MonsterVO* place(GroupingScreen& screen, int slot) const {
        return screen.team().monsters()->at(slot - 1)->monster.get();
    }

    // Members are built in the order they stand here, and several need an earlier one: the user
    // needs the person, the continent the world, the stage the continent. The module comes after
    // the base fixture's layers and is ready when the constructor body starts watching it.
    Ref<GroupingModule> module = make<GroupingModule>(*layers);
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::WorldVO> world = make<kernel::WorldVO>("1");
    Ref<kernel::ContinentVO> continent = make<kernel::ContinentVO>(world, "1_1");
    Ref<kernel::StageVO> stage = make<kernel::StageVO>(*continent, "1_1_1");
    Ref<kernel::MonsterLevelingVO> levels = make<kernel::MonsterLevelingVO>(runtime::Xml{});
    Ref<kernel::MonsterVO> leafy = make<kernel::MonsterVO>("m1", "Leafy", kernel::OwnershipE::USER);
    Ref<kernel::MonsterVO> flame = make<kernel::MonsterVO>("m2", "Flame", kernel::OwnershipE::USER);
    Ref<kernel::MonsterVO> wave = make<kernel::MonsterVO>("m3", "Wave", kernel::OwnershipE::USER);
};

TEST_F(GroupingTest, TheSavedTeamSitsInItsOwnPlacesAndIsSavedOnlyWhenChanged) {
    auto& screen = open();
    EXPECT_EQ(place(screen, 1), leafy.get());
    EXPECT_EQ(place(screen, 2), nullptr);
    EXPECT_EQ(place(screen, 3), wave.get());
    EXPECT_TRUE(messages->last(GUINotifications::GROUPING_TEAM_VALID));
    // One notice for each seated monster, m1 and m3; the empty place 2 sends none.
    EXPECT_EQ(messages->count(GUINotifications::ADDED_TO_GROUPING), 2);

    // A team monster picked for another place moves there, without being announced as gone.
    screen.team().onSelected.execute(2);
    module->send(GUINotifications::ADD_TO_GROUPING, leafy.get());
    EXPECT_EQ(place(screen, 1), nullptr);
    EXPECT_EQ(place(screen, 2), leafy.get());
    EXPECT_EQ(messages->count(GUINotifications::REMOVED_FROM_GROUPING), 0);
    // The move counts as one more addition, so 2 becomes 3, although the team still has the same
    // two monsters.
    EXPECT_EQ(messages->count(GUINotifications::ADDED_TO_GROUPING), 3);
    // Picking the monster that sits in the selected place changes nothing.
    screen.team().onSelected.execute(2);
    module->send(GUINotifications::ADD_TO_GROUPING, leafy.get());
    EXPECT_EQ(messages->count(GUINotifications::ADDED_TO_GROUPING), 3);

    // The team is saved while the location is stored, before the fight's start is asked for; gaps close up.
    screen.onCombat.execute();
    const auto order = messages->names();
    // Gives the position of a name's first appearance in the record, so a smaller number means
    // sent earlier.
    const auto at = [&order](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("STORE_COMBAT_LOCATION"), at("CHANGE_MONSTER_TEAM"));
    EXPECT_LT(at("CHANGE_MONSTER_TEAM"), at("INIT_COMBAT"));
    const auto change = messages->last(KernelNotifications::CHANGE_MONSTER_TEAM);
    // After the move m1 sits in place 2 and m3 in place 3. The saved list carries ids without
    // places, so the empty place 1 leaves no trace in it.
    EXPECT_EQ(change.offense.idList, (std::vector<std::string>{"m1", "m3"}));
    // The defense team travels in the same message, unchanged, although only the offense team was
    // edited.
    EXPECT_EQ(change.defense.idList, (std::vector<std::string>{"m2"}));
    EXPECT_FALSE(messages->last(KernelNotifications::STORE_COMBAT_LOCATION).tutorial.has_value());

    // Nothing has changed since: the removal saves nothing more.
    messages->sendKernel(KernelNotifications::COMBAT_STARTED);
    advance(1000);
    EXPECT_EQ(find<GroupingScreen>(), nullptr);
    // Still the one save made by onCombat; a second would mean that the removal no longer compares
    // the team with what was saved last.
    EXPECT_EQ(messages->count(KernelNotifications::CHANGE_MONSTER_TEAM), 1);
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_VISIBLE), 1);
}

TEST_F(GroupingTest, AnEmptyTeamCannotFightUntilAMonsterIsDroppedOnAPlace) {
    // Replaced before open(), because the screen takes its team from the user that open() sends.
    user->offenseTeam = teamOf(kernel::MonsterTeamVO::OFFENSE, {});
    auto& screen = open(false);
    // With no team members to look up, the screen has no reason to ask for their data, which is
    // why open() is told not to send it.
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_USER_MONSTERS), 0);
    EXPECT_FALSE(messages->last(GUINotifications::GROUPING_TEAM_VALID));
    advance(1500);
    ASSERT_TRUE(screen.checkedIn());
    EXPECT_FALSE(screen.fightButton().isEnabled());
    // The disabled button also carries a text that tells the player what is missing.
    EXPECT_EQ(screen.fightCallout(), "Put at least one monster into your team to fight.");

    // The drop names its own place, so unlike a monster picked from the collection it needs no
    // selected place.
    screen.team().onDropped.execute(3, flame.get());
    EXPECT_EQ(place(screen, 3), flame.get());
    EXPECT_TRUE(screen.fightButton().isEnabled());
    // Lifting the only monster off its place leaves the team empty at once; putting it back seats it again.
    screen.team().onRemoved.execute(3);
    EXPECT_FALSE(messages->last(GUINotifications::GROUPING_TEAM_VALID));
    // Source and target are both place 3 and no other monster is involved, hence the null: the
    // card comes back to where it was lifted.
    screen.team().onSwapped.execute(3, nullptr, 3, flame.get());
    EXPECT_TRUE(messages->last(GUINotifications::GROUPING_TEAM_VALID));
    EXPECT_EQ(messages->last(GUINotifications::ADDED_TO_GROUPING), flame.get());

    // Going back saves the team even without a fight.
    screen.goBack();
    advance(1200);
    EXPECT_EQ(find<GroupingScreen>(), nullptr);
    // The team was {} when the screen opened and now holds m2 in place 3, so it differs and is
    // saved as a list of one.
    EXPECT_EQ(messages->last(KernelNotifications::CHANGE_MONSTER_TEAM).offense.idList,
              (std::vector<std::string>{"m2"}));
    EXPECT_EQ(messages->count(GUINotifications::GROUPING_SCREEN_HIDDEN), 1);
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_VISIBLE), 0);
}

TEST_F(GroupingTest, OnlyTheFirstProductReplyCountsAndLosesTheOffersOfOtherScreens) {
    // Opened by hand instead of through open(), which would already have sent an empty product
    // reply and used up the one that counts.
    module->send(GUINotifications::SHOW_GROUPING_SCREEN, {stage});
    advance(100);
    auto& screen = *find<GroupingScreen>();
    kernel::ProductMap products;
    for (const auto& [sku, filter] :
         std::vector<std::pair<std::string, std::string>>{{"plain", ""}, {"own", "grouping"}, {"shop", "shop"}}) {
        auto product = make<kernel::ProductVO>(sku);
        product->filter = filter;
        products.set(sku, product);
    }
    // A key without a product has no filter to judge, and the screen must keep it instead of
    // failing on the null.
    products.set("gone", nullptr);
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, products);
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, kernel::ProductMap{});
    ASSERT_NE(screen.products(), nullptr);
    // "own" names this screen as its filter and "plain" names none, so both stay; "shop" belongs
    // elsewhere and goes. The second, empty reply has not replaced the map, and the remaining keys
    // keep their order.
    EXPECT_EQ(screen.products()->keys(), (std::vector<std::string>{"plain", "own", "gone"}));
    const auto released = messages->payloads(KernelNotifications::RELEASE_LOADER);
    // The loader is released once for this screen, even though two replies came in.
    EXPECT_EQ(std::count(released.begin(), released.end(), "grouping"), 1);
}

TEST_F(GroupingTest, ANotificationThatClearsTheScreensBringsTheHomeScreenBack) {
    auto& screen = open();
    // Set while the screen is open, so the check at the end shows that leaving without a fight
    // clears the rematch mark too.
    stage->replay = true;
    advance(1500);
    ASSERT_EQ(messages->count(GUINotifications::GROUPING_SCREEN_SHOWN), 1);

    // Naming this screen as the one to keep must leave the very same object in place, not build a
    // new one.
    messages->sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, std::string("grouping"));
    EXPECT_EQ(find<GroupingScreen>(), &screen);
    messages->sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, std::string("home"));
    advance(100);
    EXPECT_EQ(find<GroupingScreen>(), nullptr);
    // The home screen hid when the grouping screen showed; it is told to come back before the screen reports its end.
    const auto order = messages->names();
    const auto hide = std::find(order.begin(), order.end(), "HIDE_GROUPING_SCREEN");
    const auto hidden = std::find(order.begin(), order.end(), "GROUPING_SCREEN_HIDDEN");
    // Guards the comparison below: both searches give end() for a name that was never sent.
    ASSERT_NE(hide, order.end());
    EXPECT_LT(hide, hidden);
    EXPECT_FALSE(stage->replay);
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED), 1);
}

TEST_F(GroupingTest, ARematchRestartsTheFightAndTheBarCountsTheStart) {
    auto& screen = open();
    // The flag is read when the fight is asked for, so setting it after open() is early enough to
    // turn the start into a replay.
    stage->replay = true;
    advance(1500);
    screen.onCombat.execute();
    EXPECT_EQ(messages->count(KernelNotifications::REPLAY_COMBAT_PRE), 1);
    EXPECT_EQ(messages->count(KernelNotifications::INIT_COMBAT), 0);

    messages->sendKernel(KernelNotifications::COMBAT_PROGRESS, 1.0);
    messages->sendKernel(KernelNotifications::COMBAT_PROGRESS, 0.5);
    // The expected texts fit a running sum against a full count of 7.5: 1.0 and 0.5 make 1.5,
    // which is 20%. This also shows that a later, smaller value adds to the bar instead of setting
    // it back.
    EXPECT_EQ(screen.progressText(), "20%");
    messages->sendKernel(KernelNotifications::COMBAT_PROGRESS, 5.25);
    messages->sendKernel(KernelNotifications::ROUND_COMBAT_PROGRESS);
    // With 5.25 more the sum is 6.75, which would read 90%. The round message lifts it to 7, and 7
    // of 7.5 is 93%.
    EXPECT_EQ(screen.progressText(), "93%");
    messages->sendKernel(KernelNotifications::COMBAT_STARTED);
    // The start of the fight fills the bar whatever the sum has reached, so the player never sees
    // it end short.
    EXPECT_EQ(screen.progressText(), "100%");
    advance(1000);
    EXPECT_EQ(find<GroupingScreen>(), nullptr);
    EXPECT_FALSE(stage->replay);
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_VISIBLE), 1);
}

TEST_F(GroupingTest, TheScreenShowsItselfOnceEvenWhenItsDataBeatItsFadeIn) {
    open();
    // Every piece of data came within the fade-in, 100 ms after the build, so the check-in took the cover over.
    advance(350);
    EXPECT_EQ(messages->count(GUINotifications::GROUPING_SCREEN_SHOWN), 0);
    advance(100);
    EXPECT_EQ(messages->count(GUINotifications::GROUPING_SCREEN_SHOWN), 1);
    advance(2000);
    // The long wait would catch a second report from the fade-in, should it finish on its own
    // after the check-in took over.
    EXPECT_EQ(messages->count(GUINotifications::GROUPING_SCREEN_SHOWN), 1);
}

TEST_F(GroupingTest, TouchesOnThePlacesReachTheTeam) {
    auto& screen = open();
    advance(1500);
    ASSERT_TRUE(screen.checkedIn());
    std::vector<int> selected;
    // The listener writes into a local of this test, so it is meant to fire only while the test
    // body runs.
    screen.team().onSelected.add(unowned([&selected](int slot) { selected.push_back(slot); }));
    // Aims at the middle of the card's background, which marks the place whether or not a monster
    // sits there. The cast throws when the list holds another kind of provider, which fails the
    // test at once.
    const auto placeOf = [&screen](int slot) {
        auto& provider = dynamic_cast<GroupingUserMonsterProvider&>(screen.team().slotList()->providerAt(slot - 1));
        return support::centerOf(*provider.parts().background());
    };

    // An empty place shows nothing that takes a touch, yet its tap picks it.
    support::tap(placeOf(2));
    EXPECT_EQ(selected, std::vector{2});

    // A team card dragged off its place leaves the place empty.
    std::vector<int> removed;
    screen.team().onRemoved.add(unowned([&removed](int slot) { removed.push_back(slot); }));
    const auto from = placeOf(1);
    support::press(from);
    // Four moves of 3 units with 20 ms between them carry the finger 12 units sideways, so the
    // touch turns from a tap into a drag.
    for (int step = 1; step <= 4; ++step) {
        support::moveFinger({from.x + 3 * step, from.y});
        advance(20);
    }
    // Checked before the finger is lifted: the place empties when the drag takes the card off, not
    // when it is dropped.
    EXPECT_EQ(removed, std::vector{1});
    support::lift({from.x + 12, from.y});
}

// The frame over a team card is a pop-over: the back key closes it as it closes a popup, and only the next press leaves
// the screen. Leaving the screen by its back button takes the frame away at once, before the screen's fades.
TEST_F(GroupingTest, TheBackKeyClosesTheTeamFrameFirstAndGoingBackTakesItAway) {
    auto& screen = open();
    advance(1500);
    ASSERT_TRUE(screen.checkedIn());
    const Ref<GroupingTeamMonsterFrame> frame = screen.team().frame();
    // Taps place 1, where the saved team seats a monster, and waits until the frame has opened.
    const auto openFrame = [this, &screen] {
        auto& provider = dynamic_cast<GroupingUserMonsterProvider&>(screen.team().slotList()->providerAt(0));
        support::tap(support::centerOf(*provider.parts().background()));
        advance(600);
    };

    openFrame();
    ASSERT_TRUE(frame->visible());
    // The open frame has to be registered with the device's back handling; otherwise the next call
    // would have nothing to close.
    ASSERT_TRUE(kernel::DeviceBack::canUseBack());
    kernel::DeviceBack::goBack();
    EXPECT_FALSE(frame->visible());
    // Long enough for a departing screen to have announced itself, so the zero below means that
    // the key press went to the frame alone.
    advance(1500);
    EXPECT_EQ(messages->count(GUINotifications::HIDE_GROUPING_SCREEN), 0) << "the screen stays";
    ASSERT_EQ(find<GroupingScreen>(), &screen);

    openFrame();
    ASSERT_TRUE(frame->visible());
    // Calls the screen directly instead of the back key, which would close just the frame. The
    // frame has to be gone on return, before any time passes.
    screen.goBack();
    EXPECT_FALSE(frame->visible());
    // At 700 ms the cover already hides the screen's change, but the screen itself is not yet
    // removed; the hide message has gone out once.
    advance(700);
    ASSERT_EQ(find<GroupingScreen>(), &screen) << "the cover fades out again";
    EXPECT_FALSE(frame->visible()) << "nothing of the frame shows through the cover's fade";
    EXPECT_EQ(messages->count(GUINotifications::HIDE_GROUPING_SCREEN), 1);
}

TEST_F(GroupingTest, TheDrawerPutsATappedMonsterInTheSelectedPlaceAndFiltersByElement) {
    leafy->setEL(kernel::ElementE::EARTH);
    flame->setEL(kernel::ElementE::FIRE);
    wave->setEL(kernel::ElementE::WATER);
    // Only two monsters are told of their teams. The wave monster also sits in the user's saved
    // offense team but is not marked itself, so its card shows which of the two sources the
    // outline follows.
    leafy->addToTeam(kernel::MonsterTeamVO::OFFENSE);
    flame->addToTeam(kernel::MonsterTeamVO::DEFENSE);
    auto& screen = open();
    advance(1500);
    auto& drawer = screen.collection();
    // Finds a card by the monster's identity, not by position, because filling and filtering
    // change which renderer shows which monster. It throws when the monster has no card, so a test
    // never goes on with a wrong one.
    const auto cardOf = [&drawer](kernel::MonsterVO& monster) -> GroupingMonsterCollectionItemRenderer& {
        for (const auto& renderer : drawer.list()->renderers()) {
            const auto* entry = dynamic_cast<CollectionEntry*>(renderer->data());
            if (entry && entry->monster == &monster)
                return dynamic_cast<GroupingMonsterCollectionItemRenderer&>(*renderer);
        }
        throw std::runtime_error("No card of " + monster.sku());
    };
    // Team members carry the outline, whichever team they belong to.
    EXPECT_TRUE(cardOf(*leafy).outlineShown());
    EXPECT_TRUE(cardOf(*flame).outlineShown());
    EXPECT_FALSE(cardOf(*wave).outlineShown()) << "the start mark comes from the monster's teams alone";

    // Selecting a place does two things the tap below depends on: it remembers place 2 as the
    // target and it slides the drawer in.
    screen.team().onSelected.execute(2);
    advance(500);
    ASSERT_TRUE(drawer.touchable()) << "the drawer takes touches once it has slid in";
    support::tap(support::centerOf(cardOf(*flame)));
    EXPECT_EQ(place(screen, 2), flame.get());
    // opening() turns false with the tap itself, while visible() stays true until the slide out
    // has ended, hence the wait in between.
    EXPECT_FALSE(drawer.opening()) << "a tapped card closes the drawer";
    advance(500);
    EXPECT_FALSE(drawer.visible());

    // The shared filter column: one element at a time, in collection order; tapping the selection changes nothing.
    auto& filter = *drawer.filter();
    // An empty optional stands for the entry that shows all elements.
    const auto toggle = [&filter](std::optional<kernel::ElementE> element) -> FilterEntry& {
        for (const auto& entry : filter.entries()) {
            if (entry->filter == element) return *entry;
        }
        throw std::runtime_error("No such filter");
    };
    int refills = 0;
    drawer.onData.add(unowned([&refills] { ++refills; }));
    // select() moves the selection and tells whether it changed, but the list is refilled through
    // onChange, which the test fires itself as a tap would.
    EXPECT_TRUE(filter.select(toggle(kernel::ElementE::FIRE)));
    filter.onChange.execute();
    ASSERT_EQ(drawer.shown().size(), 1U);
    EXPECT_EQ(dynamic_cast<CollectionEntry&>(*drawer.shown().front()).monster, flame);
    EXPECT_FALSE(filter.select(toggle(kernel::ElementE::FIRE)));
    EXPECT_TRUE(filter.select(toggle(std::nullopt)));
    filter.onChange.execute();
    EXPECT_EQ(drawer.shown().size(), 3U);
    // Two changes, two refills: to fire and back to all. The repeated choice of fire in between
    // returned false and added none.
    EXPECT_EQ(refills, 2);
}

TEST_F(GroupingTest, ANewlyReachedOpponentUnlocksOverItsCardAndIsShownAtThePeak) {
    auto& screen = open();
    advance(1500);
    auto& opponents = screen.opponents();
    int starts = 0;
    int peaks = 0;
    opponents.onUnlockStart.add(unowned([&starts] { ++starts; }));
    opponents.onUnlockComplete.add(unowned([&peaks] { ++peaks; }));
    // Called with no entry to unlock, which must be harmless since the screen may ask at any time.
    opponents.checkUnlockAnimation();
    EXPECT_EQ(starts, 0) << "nothing is pending";

    // An unlocking opponent starts out hidden as well, so its card keeps the monster back until
    // the animation uncovers it.
    const auto entryOf = [](kernel::MonsterVO& monster, bool unlock) {
        auto entry = make<GroupingOpponentEntry>();
        entry->monster = &monster;
        entry->hidden = unlock;
        entry->unlock = unlock;
        entry->stars = 2;
        return entry;
    };
    // Setting the entries prepares the animation but does not play it; playing takes the explicit
    // call further down.
    opponents.setMonsters({entryOf(*flame, false), entryOf(*wave, true)});
    advance(50);
    auto* animation = opponents.unlockAnimation();
    ASSERT_NE(animation, nullptr);
    // Held here, since the last checks look at it after it has gone from the screen.
    const Ref<LocationMonsterUnlockAnimation> held = animation;
    EXPECT_FALSE(animation->visible()) << "it waits for the screen's call";
    opponents.checkUnlockAnimation();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(animation->visible());
    // It stands over the second card: the lower one of two.
    auto& card = dynamic_cast<MonsterProvider&>(opponents.cards()->providerAt(1));
    const auto middle = support::centerOf(*animation);
    const auto cardMiddle = support::centerOf(*card.parts().background());
    EXPECT_NEAR(middle.x, cardMiddle.x, 1);
    EXPECT_NEAR(middle.y, cardMiddle.y, 1);

    // The whole animation fits into the two waits of 800 ms: the peak falls into the first, the
    // end and the removal into the second.
    advance(800);
    EXPECT_EQ(peaks, 1);
    // Asked again while the animation is still on the screen, where a missing guard would start it
    // a second time.
    opponents.checkUnlockAnimation();
    EXPECT_EQ(starts, 1) << "one unlock plays once";
    advance(800);
    EXPECT_EQ(opponents.unlockAnimation(), nullptr);
    // Being forgotten by the panel is not enough; the animation also has to be taken out of the
    // display tree, or it would go on covering the card.
    EXPECT_EQ(animation->parent(), nullptr);
}

TEST_F(GroupingTest, TheRouletteTurnsUntilItLightsTheDrawnTeam) {
    auto& screen = open();
    advance(1500);
    auto& opponents = screen.opponents();
    const auto entryOf = [](kernel::MonsterVO& monster) {
        auto entry = make<GroupingOpponentEntry>();
        entry->monster = &monster;
        return entry;
    };
    opponents.setMonsters({entryOf(*flame), entryOf(*wave)});
    opponents.setShowMark(true);
    // Two teams can be drawn, which is what gives the roulette something to choose between.
    opponents.setAvailableTeams(2);
    advance(50);
    opponents.initCombat();
    ASSERT_TRUE(opponents.rouletteRunning());
    advance(3000);
    EXPECT_TRUE(opponents.rouletteRunning()) << "it turns for as long as the draw is unknown";

    // The draw names a monster, not a line. The wave monster is the second entry, so the light has
    // to stop on "slot2".
    opponents.setCombatTeamIDs({wave->id()});
    opponents.setShowMark(false);
    // The roulette does not stop the moment the draw is known; it is given time to run out on the
    // right line.
    advance(1500);
    EXPECT_FALSE(opponents.rouletteRunning());
    EXPECT_TRUE(opponents.net()->line("slot2")->highlight()) << "the drawn team's line stays lit";
    EXPECT_FALSE(opponents.net()->line("slot1")->highlight());
    EXPECT_FALSE(opponents.questionMarkShown());
}

// A team's chance beside its cards placed the per-cent sign itself and read "35%" in German and French, where every
// other percentage reads "35 %": it goes through the language's percent text.
TEST_F(GroupingTest, ATeamsChanceIsWrittenAsThePlayersLanguageWritesAPercentage) {
    auto& screen = open();
    advance(1500);
    auto& opponents = screen.opponents();
    // The entries stay in the test's hands because the chances are written into them, where the
    // last checks read the text.
    std::vector<Ref<GroupingOpponentEntry>> entries;
    for (const auto& monster : {leafy, flame}) {
        entries.push_back(make<GroupingOpponentEntry>());
        entries.back()->monster = monster;
    }
    opponents.setMonsters(entries);
    auto& resources = kernel::ResourceManager::getInstance();
    for (const char* locale : {"de_DE", "fr_FR", "tr_TR"}) {
        SCOPED_TRACE(locale);
        // The language's texts have to be loaded before the chain names it; "en_US" stays behind
        // it for whatever the language lacks.
        support::addBuiltTexts(locale, "generic");
        resources.setLocaleChain({locale, "en_US"});
        // The teams follow the order of the entries and hold the same monsters: 35 belongs to the
        // first card, 65 to the second.
        auto first = teamOf("wild", {"m1"});
        first->lastCalculatedChance = 35;
        auto second = teamOf("wild", {"m2"});
        second->lastCalculatedChance = 65;
        messages->sendKernel(KernelNotifications::RESPONSE_STAGE_CHANCES, kernel::TeamChances{{first, second}, {}});
        advance(50);
        const std::string percent = kernel::localized("generic", "percent", {"35"});
        // Makes sure the language really writes the sign differently. If its text were missing or
        // equal to "35%", the comparison below could pass with a sign fixed in the code.
        ASSERT_NE(percent, "35%");
        EXPECT_EQ(entries[0]->info, percent);
        EXPECT_EQ(entries[1]->info, kernel::localized("generic", "percent", {"65"}));
    }
    // The resource manager is shared by the whole process, so the chain is put back for the tests
    // that run after this one.
    resources.setLocaleChain({"en_US"});
}

TEST_F(GroupingTest, ALongTitleIsDrawnSmallerRatherThanCoverTheNearestOpponents) {
    // Added before the screen opens, so the title is built with the long text from the start.
    addTexts("continent_1_1", "title_stage_1_1_1=The Meadow Where Every Path Begins");
    auto& screen = open();
    advance(1500);
    auto entry = make<GroupingOpponentEntry>();
    entry->monster = flame;
    auto other = make<GroupingOpponentEntry>();
    other->monster = wave;
    screen.opponents().setMonsters({entry, other});
    advance(50);
    const Label* title = titleOf(screen);
    ASSERT_NE(title, nullptr);
    auto& upper = dynamic_cast<MonsterProvider&>(screen.opponents().cards()->providerAt(0));
    // The label's parent is the banner behind it. All boxes are taken in the same outer space,
    // since banner and card sit in different panels and their own coordinates could not be
    // compared.
    const auto banner = title->parent()->boundsIn(nullptr);
    const auto text = title->boundsIn(nullptr);
    EXPECT_LT(banner.x + banner.width, upper.parts().background()->boundsIn(nullptr).x);
    EXPECT_GT(text.x, banner.x);
    EXPECT_LT(text.x + text.width, banner.x + banner.width);
    // At a width of 446 the banner gets 446 / 2 - 90 = 133. The check works in both directions: a
    // wider banner would reach the cards, a narrower one would shrink the text without need.
    EXPECT_NEAR(banner.width, screen.width() / 2 - 90, 1) << "no smaller than it must";
}

TEST_F(GroupingTest, AConfirmedHealMakesThatMonstersPlaceTheStartOfItsReward) {
    // Gives the two monsters whose cards play a reward an empty description in the package.
    for (const auto* sku : {"Leafy", "Wave"}) {
        writePackageFile(std::string("data/xml/monsters/") + sku + ".xml", "<monster/>");
    }
    // Kept in a local for the whole test, because both rewards are played through it and the
    // screen only tells it where to start.
    const auto animator = make<RewardAnimator>(layers->interactionLayer());
    auto& screen = open();
    advance(1500);
    const auto placeOf = [&screen](int slot) -> MonsterProvider& {
        return dynamic_cast<MonsterProvider&>(screen.team().slotList()->providerAt(slot - 1));
    };
    ASSERT_EQ(place(screen, 3), wave.get());

    // The message carries the healed monster, and the screen finds the place from it: the wave
    // monster sits in place 3, provider index 2.
    messages->sendKernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_PROCEED, wave.get());
    animator->animate(kernel::AnimatedRewardE::FREE, -12, nullptr);
    EXPECT_TRUE(placeOf(3).rewardingInProgress()) << "the healed monster's card plays the reward";
    EXPECT_FALSE(placeOf(1).rewardingInProgress());

    // The next heal moves the start to its own monster's card.
    advance(5000);
    messages->sendKernel(KernelNotifications::HEAL_MONSTER_INSTANTLY_PROCEED, leafy.get());
    animator->animate(kernel::AnimatedRewardE::FREE, -12, nullptr);
    EXPECT_TRUE(placeOf(1).rewardingInProgress());
    EXPECT_FALSE(placeOf(3).rewardingInProgress());
}

TEST_F(GroupingTest, TheItemDropDownsListPricedOffersBySortingAndCountWhatThePlayerHolds) {
    // Not through open(), whose empty product reply would be the one that counts and leave the
    // drop-downs without offers.
    module->send(GUINotifications::SHOW_GROUPING_SCREEN, {stage});
    advance(100);
    auto& screen = *find<GroupingScreen>();
    kernel::ProductMap products;
    // sku, first item, held, sorting, priced
    for (const auto& [sku, item, held, sorting, priced] :
         std::vector<std::tuple<std::string, std::string, int, int, bool>>{{"small", "Convert_small", 3, 1, true},
                                                                           {"big", "Convert_big", 5, 2, true},
                                                                           {"free", "Convert_free", 7, 3, false},
                                                                           {"heal", "MediPack_small", 2, 1, true},
                                                                           {"book", "Book_small", 9, 1, true}}) {
        auto product = make<kernel::ProductVO>(sku);
        const auto first = make<kernel::ProductItemVO>("functionalitem", item, 1, user.get());
        // The amount held is set on the item, not on the product; the drop-down's count adds up
        // these amounts.
        first->setCurrentAmount(held);
        product->addItem(*first);
        product->sorting = sorting;
        if (priced) product->setPrice(make<kernel::BalanceVO>(kernel::CurrencyE::FREE, 10));
        products.set(sku, product);
    }
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, products);
    const auto skus = [](DropDownLayerList& dropDown) {
        std::vector<std::string> listed;
        for (const auto& vo : dropDown.list().data()) listed.push_back(dynamic_cast<kernel::ProductVO&>(*vo).sku());
        return listed;
    };
    EXPECT_EQ(skus(screen.converts()), (std::vector<std::string>{"big", "small"})) << "highest sorting first";
    // 3 of the small and 5 of the big make 8. The 7 of the unpriced offer would have made it 15.
    EXPECT_EQ(screen.converts().count(), 8) << "an offer without a price is not listed nor counted";
    // The medi packs get their own list, and the book appears in neither of the two.
    EXPECT_EQ(skus(screen.mediPacks()), std::vector<std::string>{"heal"});
    EXPECT_EQ(screen.mediPacks().count(), 2);
}

TEST_F(GroupingTest, ACooldownOffersItsSkipAtAFallingPriceAndGivesWayToTheFightAtItsEnd) {
    writePackageFile("data/" + stage->presentation3d(), "arena");
    // Set before the screen opens, so it starts out locked with 90 seconds to go.
    stage->setWait(90);
    int unlocked = 0;
    auto& screen = open();
    // Added after open() without missing anything, since the wait still has most of its 90 seconds
    // left.
    screen.onUnlocked.add(unowned([&unlocked] { ++unlocked; }));
    advance(1500);
    // Reads 0 when the button carries no price tag, so a missing price fails as a wrong number
    // instead of ending in an access to an empty list.
    const auto skipPrice = [&screen] {
        const auto tags = screen.skipButton().tags();
        return tags.empty() ? 0.0 : tags.front()->amount();
    };
    EXPECT_TRUE(screen.skipButton().visible());
    EXPECT_FALSE(screen.fightButton().visible());
    EXPECT_TRUE(screen.cooldownShown());
    // 1.6 seconds have passed, so 88.4 are left, more than a minute.
    EXPECT_EQ(skipPrice(), 12);
    advance(31000);
    // 31 seconds later 57.4 are left, and the price has dropped with the minute.
    EXPECT_EQ(skipPrice(), 10) << "a minute or less left";
    // Runs 2.6 seconds past the end of the wait, so the change to the fight button has to come
    // from the clock, with no message or touch.
    advance(60000);
    EXPECT_FALSE(screen.skipButton().visible());
    EXPECT_TRUE(screen.fightButton().visible());
    EXPECT_FALSE(screen.cooldownShown());
    EXPECT_EQ(unlocked, 1);
}

/// A 4:3 screen, narrower than the panels' cards were laid out for.
class NarrowGroupingTest : public GroupingTest {
protected:
    NarrowGroupingTest() : GroupingTest(333) {}
};

TEST_F(NarrowGroupingTest, ANarrowScreenDrawsThePanelsSmallerRatherThanCutOffTheOuterCards) {
    addTexts("continent_1_1", "title_stage_1_1_1=Landing Meadow");
    auto& screen = open();
    advance(1500);
    // Four cards are the fullest case used here. The fixture has three monsters, so the first one
    // stands in twice, and the last two entries are hidden because a concealed card takes up room
    // as well.
    std::vector<Ref<GroupingOpponentEntry>> entries;
    for (const auto& monster : {leafy, flame, wave, leafy}) {
        entries.push_back(make<GroupingOpponentEntry>());
        entries.back()->monster = monster;
    }
    entries[2]->hidden = entries[3]->hidden = true;
    screen.opponents().setMonsters(entries);
    advance(50);

    // Tests the drawn box after all scaling, against the screen's own width and height, on all
    // four sides.
    const auto inside = [&screen](const DisplayObject& part) {
        const auto box = part.boundsIn(nullptr);
        return box.x >= 0 && box.x + box.width <= screen.width() && box.y >= 0 && box.y + box.height <= screen.height();
    };
    for (int index = 0; index < 4; ++index) {
        auto& card = dynamic_cast<MonsterProvider&>(screen.opponents().cards()->providerAt(index));
        EXPECT_TRUE(inside(*card.parts().background())) << "opponent card " << index + 1;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        auto& card = dynamic_cast<MonsterProvider&>(screen.team().slotList()->providerAt(slot - 1));
        EXPECT_TRUE(inside(*card.parts().background())) << "team place " << slot;
    }
    // Drawing the panels smaller must not narrow the halves themselves, or a gap would open beside
    // them.
    EXPECT_NEAR(screen.team().width() + screen.opponents().width(), screen.width(), 0.5) << "each still fills a half";

    // The title keeps its proportions inside its banner, which stays clear of the nearest cards.
    const Label* title = titleOf(screen);
    ASSERT_NE(title, nullptr);
    const auto banner = title->parent()->boundsIn(nullptr);
    const auto text = title->boundsIn(nullptr);
    EXPECT_GT(text.x, banner.x);
    EXPECT_LT(text.x + text.width, banner.x + banner.width);
    // Staying inside the banner alone would also hold for a title shrunk to a speck, so its height
    // needs a lower limit too.
    EXPECT_GT(text.height, banner.height / 3) << "the title is not shrunk to nothing";
    auto& upper = dynamic_cast<MonsterProvider&>(screen.opponents().cards()->providerAt(0));
    EXPECT_LT(banner.x + banner.width, upper.parts().background()->boundsIn(nullptr).x);
}

/// Where the screen is wide enough, the question mark stands where the lines meet.
TEST_F(GroupingTest, TheQuestionMarkStandsAtTheLinesJunction) {
    auto& screen = open();
    showTwoTeams(screen);
    ASSERT_NE(screen.opponents().net()->line("all"), nullptr);
    // The line's last point is where it meets the others. It is given in the panel's own
    // coordinates, which is why the mark is measured relative to the panel and not to the stage.
    const Point junction = screen.opponents().net()->line("all")->points().back();
    const Rect mark = screen.opponents().questionMark()->boundsIn(&screen.opponents());
    EXPECT_NEAR(mark.x + mark.width / 2, junction.x, 0.5);
}

TEST_F(NarrowGroupingTest, TheQuestionMarkLeavesTheStagesNumberInSight) {
    auto& screen = open();
    showTwoTeams(screen);
    ASSERT_TRUE(screen.opponents().questionMarkShown());
    // The stage icon is not part of the opponents' panel, so it is searched for on its own, and
    // both boxes are measured in the shared outer space.
    auto* icon = find<StagePreviewIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->numberBadge(), nullptr);
    const Rect number = icon->numberBadge()->boundsIn(nullptr);
    const Rect mark = screen.opponents().questionMark()->boundsIn(nullptr);
    // Here the mark may leave the junction that the wide screen holds it to; keeping the number
    // readable comes first.
    EXPECT_FALSE(mark.intersects(number)) << "the mark spans " << mark.x << " to " << mark.right() << ", the number "
                                          << number.x << " to " << number.right();
    screenshot("grouping-question-mark-4x3");
}

}  // namespace
}  // namespace gui
