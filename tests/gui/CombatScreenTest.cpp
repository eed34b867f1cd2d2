/*
 * Drives the combat GUI from both ends: kernel notifications are sent in through `messages`, taps
 * and drops act on the components, and the checks read the components or the notifications that
 * come back out. The fixtures put the view on the screen layer, attach its mediator and hold one
 * mutable fight object that is announced by pointer. A combat screen test therefore gives the
 * monsters their actions first, then calls publish(), then letChoose() before a choice can leave
 * as a turn; turns that leave are recorded and read through attacks(). The status panel tests use
 * a separate fixture that starts, fills and places the opponent's panel in its constructor. Time
 * moves only when a test advances it, so the figures passed to advance() are part of what is
 * checked.
 */
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/common/RewardCounter.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/generic/combat/ActionComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/view/combat/CombatScreenMediator.h"
#include "gui/view/combat/monsterStatus/MonsterStatusMediators.h"
#include "gui/view/combat/popups/CombatMonsterPopupMediator.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/QuestionVO.h"
#include "kernel/vo/user/UserVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/core/numbers.h"
#include "platform/mvc/Route.h"
#include "platform/runtime/Json.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::ActionVO;
using kernel::CombatActionTypeE;
using kernel::CombatMonsterVO;
using kernel::OwnershipE;

// Builds a monster at full health. The id is passed for both leading arguments of the record, so
// two calls with "wild" give two distinct objects of the same kind, which the tests on a second
// wild monster depend on.
Ref<CombatMonsterVO> fighter(const std::string& id, OwnershipE owner) {
    const auto record = make<kernel::MonsterVO>(id, id, owner);
    // Health is filled before the combat monster is built from the record. Tests on health
    // preconditions and on the bar count on this full start.
    record->setHP(record->MAXHP());
    const auto monster = make<CombatMonsterVO>(*record);
    monster->clean(true);
    // The slot follows the owner alone: a USER monster gets the player's slot name even when the
    // test then puts it in the reserve, and any other owner gets the opponent's.
    monster->presentation = owner == OwnershipE::USER ? CombatMonsterVO::PLAYER_SLOT : CombatMonsterVO::OPPONENT_SLOT;
    return monster;
}

// Appends a skill to the monster's actions and returns it, so a test can still change it, for
// instance by adding a precondition. The slot counts from zero, while the names of the bar's
// places count from one: slot 2 is found as COMBAT_ACTION_PROVIDER_3.
Ref<ActionVO> skill(CombatMonsterVO& owner, const std::string& uid, int slot) {
    auto action = make<ActionVO>();
    action->uid = uid;
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = uid, .owner = &owner, .sortIndex = slot});
    // Several tests choose the same skill twice, so its supply must not run out after the first
    // turn.
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    owner.actions.push_back(action);
    return action;
}

// Gives the monster the action by which it enters the fight. It sits in the same list as the
// skills but is marked as not listed, so it takes none of the four places in the bar. Its uid is
// built from the owner, "swap_p2" for p2.
Ref<ActionVO> swap(CombatMonsterVO& owner) {
    auto action = make<ActionVO>(CombatActionTypeE::SWAP_MONSTER);
    action->uid = "swap_" + owner.id();
    action->listedInFight = false;
    owner.actions.push_back(action);
    return action;
}

/// The combat screen on the stage with its mediator, and a fight of one monster a side.
class CombatScreenTest : public support::GuiFixture {
protected:
    // The members declared further down are initialised before this body runs, so the fight, the
    // monsters and the screen can be used here. The fight is deliberately left unpublished: a test
    // first adds the skills it needs.
    explicit CombatScreenTest(double width = 446) : GuiFixture(width, 250) {
        messages->watch(KernelNotifications::REQUEST_COMBAT_DATA);
        fight->playerTeam = make<kernel::CombatMonsterTeamVO>();
        fight->opponentTeam = make<kernel::CombatMonsterTeamVO>();
        fight->playerTeam->setActive(player);
        fight->opponentTeam->setActive(opponent);
        layers->screenLayer().addChild(*screen);
        module->mediate<CombatScreenMediator>(*screen);
        advance(100);
    }

    // Runs before the members and the base fixture are destroyed, so the mediator is detached
    // while the screen, the fight and the messages still exist.
    ~CombatScreenTest() override { module->unmediate(*screen); }

    // Sends the address of the one shared fight, so a test that changes a team calls this again to
    // have the screen take up the new state.
    void publish() { messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, fight.get()); }
    // Opens the screen for a choice: selection is allowed first, then the fight reports ready. A
    // second call plays the part of the next round and also releases a choice that was queued in
    // between.
    void letChoose() {
        messages->sendKernel(KernelNotifications::COMBAT_USER_CAN_SELECT, true);
        messages->sendKernel(KernelNotifications::COMBAT_READY);
        advance(100);
    }
    /// What the requested turns were, as they went out.
    struct Attack {
        // Copied out of the turn while it is being delivered, so a record stays readable after the
        // notification is over.
        std::string uid;
        CombatActionTypeE type;
        // Not owned. Tests compare it by address with the fixture's monsters, which tells apart
        // two monsters that share an id.
        CombatMonsterVO* performer;
    };
    const std::vector<Attack>& attacks() const { return attacks_; }

    // Searches the whole layer tree breadth first and returns the match nearest the root, or null
    // when there is none. Visibility plays no part, so hidden objects are found too and a test has
    // to check visible() itself.
    display::DisplayObject* named(const std::string& name) const {
        std::vector<display::DisplayObject*> open{layers.get()};
        // Walks by index because the vector grows inside the loop; iterators would be invalidated
        // whenever push_back reallocates.
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (open[next]->name() == name) return open[next];
            if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return nullptr;
    }

    Ref<kernel::CombatDataVO> fight = make<kernel::CombatDataVO>(nullptr);
    Ref<CombatMonsterVO> player = fighter("p1", OwnershipE::USER);
    Ref<CombatMonsterVO> opponent = fighter("wild", OwnershipE::FREE);
    Ref<CombatScreen> screen = make<CombatScreen>();

private:
    std::vector<Attack> attacks_;
    // Records each REQUEST_ATTACK in the order sent. It is declared after attacks_ and so
    // destroyed before it, which keeps the vector its callback writes to alive for as long as the
    // fixture holds the route.
    Ref<mvc::Route> attackRoute_ =
        make<mvc::Route>(*messages, mvc::KERNEL_SCOPE, KernelNotifications::REQUEST_ATTACK,
                         Callback<mvc::Parcel>(unowned([this](const mvc::Parcel& parcel) {
                             const auto* turn = parcel.open<kernel::TurnActionVO*>();
                             attacks_.push_back({turn->action->uid, turn->action->logType, turn->performedBy});
                         })));
};

// Tackle has index 0 and Ember index 2, so places 1 and 3 are filled with SKIP actions that carry
// their own place as sort index. The swap is in the monster's list as well, yet must not show up
// in either gap.
TEST_F(CombatScreenTest, FillsFourSlotsWithTheSkillsByTheirPlaceAndSkipsForTheRest) {
    skill(*player, "Tackle", 0);
    skill(*player, "Ember", 2);
    swap(*player);
    publish();
    ASSERT_EQ(screen->actions().size(), 4u);
    EXPECT_EQ(screen->actions()[0]->uid, "Tackle");
    EXPECT_EQ(screen->actions()[2]->uid, "Ember");
    for (int empty : {1, 3}) {
        EXPECT_EQ(screen->actions()[empty]->logType, CombatActionTypeE::SKIP);
        EXPECT_EQ(screen->actions()[empty]->sortIndex(), empty);
    }
}

// Follows the flight on a timeline that starts when the monster's place arrives. The third button
// sets off at 0.2 s, the bar begins to fade in at 0.45 s and is full a quarter second later, at
// 0.7 s. The checks fall at 150, 400, 550, 650 and 750 ms.
TEST_F(CombatScreenTest, NewSkillsFlyFromThePlayersMonsterIntoTheBarOneAfterTheOther) {
    skill(*player, "Tackle", 0);
    skill(*player, "Ember", 2);
    publish();
    advance(0);
    EXPECT_TRUE(screen->flyInWaiting()) << "until the monster's place is known";
    const auto& buttons = screen->flyingButtons();
    // The buttons exist already but are not on the display list, as there is no point yet from
    // which they could start.
    EXPECT_EQ(buttons[0]->parent(), nullptr);

    messages->sendKernel(
        KernelNotifications::RESPONSE_MONSTER_2D_POINT,
        kernel::MonsterScreenPositionVO{.screenName = CombatMonsterVO::PLAYER_SLOT, .point = {120, 90}});
    EXPECT_FALSE(screen->flyInWaiting());
    EXPECT_EQ(buttons[0]->parent(), screen.get());
    EXPECT_EQ(buttons[1]->parent(), nullptr) << "an empty slot has nothing to fly";
    EXPECT_EQ(buttons[2]->parent(), screen.get());
    // The monster's place is given in stage pixels, while the button is laid out in points, hence
    // the division by the content scale.
    EXPECT_NEAR(buttons[2]->x(), 120 / (*stage).contentScale(), 1e-9)
        << "it starts where the monster stands, in points";
    const auto* slot = named("COMBAT_ACTION_PROVIDER_3");
    ASSERT_NE(slot, nullptr);
    // Taken in the screen's coordinates, because the flying buttons are children of the screen and
    // their x and y are compared with it directly.
    const display::Rect target = slot->boundsIn(screen.get());

    const auto& bar = *screen->actionBar();
    EXPECT_EQ(bar.alpha(), 0);
    advance(150);
    EXPECT_GT(buttons[0]->alpha(), 0);
    EXPECT_EQ(buttons[2]->alpha(), 0) << "the third slot's button waits 0.2 s";
    advance(250);
    EXPECT_EQ(bar.alpha(), 0) << "the bar fades in over the last quarter second of the last flight, from 0.45 s";
    advance(150);
    EXPECT_GT(bar.alpha(), 0);
    EXPECT_LT(bar.alpha(), 1);
    advance(100);
    // At 650 ms the button is still about 50 ms short of landing, so its position is compared with
    // a tolerance of 1.
    EXPECT_NEAR(buttons[2]->x(), target.x, 1);
    EXPECT_NEAR(buttons[2]->y(), target.y, 1);
    advance(100);
    EXPECT_EQ(bar.alpha(), 1);
    EXPECT_EQ(buttons[2]->parent(), nullptr) << "landed in the bar";
}

// The turn must name the player's active monster as performer, and sending it must close the
// screen to further choices straight away, before any time has passed.
TEST_F(CombatScreenTest, ATappedSkillGoesOutAsTheTurnOnceTheFightIsReady) {
    skill(*player, "Tackle", 0);
    publish();
    letChoose();
    ASSERT_TRUE(screen->enabled());
    screenshot("combat-screen");

    tapOn(*named("COMBAT_ACTION_PROVIDER_1"));
    ASSERT_EQ(attacks().size(), 1u);
    EXPECT_EQ(attacks()[0].uid, "Tackle");
    EXPECT_EQ(attacks()[0].performer, player.get());
    EXPECT_FALSE(screen->enabled());
}

// The first tap leaves the screen busy, and only the next letChoose() opens it again. The second
// tap is neither lost nor sent at once: attacks stay at 1 with one action queued, and become 2 at
// the next ready.
TEST_F(CombatScreenTest, AChoiceMadeWhileTheFightIsBusyWaitsForTheNextReady) {
    skill(*player, "Tackle", 0);
    publish();
    letChoose();
    tapOn(*named("COMBAT_ACTION_PROVIDER_1"));
    ASSERT_EQ(attacks().size(), 1u);

    tapOn(*named("COMBAT_ACTION_PROVIDER_1"));
    EXPECT_EQ(attacks().size(), 1u);
    EXPECT_EQ(screen->queuedActions(), 1);
    letChoose();
    EXPECT_EQ(attacks().size(), 2u);
}

// A health share of 1.0 is not below 0.5, so the one skill is refused. With no attack possible the
// skip button has to appear, and tapping it must send a turn of type SKIP, otherwise the player
// would be stuck.
TEST_F(CombatScreenTest, SkillsThatTheirPreconditionsRefuseLeaveTheSkipAsTheTurn) {
    // Full health, and the only skill waits for less than half of it.
    skill(*player, "Mend", 0)->preconditions["hpPercentBelow"] = 0.5;
    publish();
    letChoose();
    ASSERT_FALSE(screen->actions()[0]->allowedByPreconditions());
    EXPECT_FALSE(screen->attackPossible());

    auto* skipButton = named("COMBAT_SKIP_BUTTON");
    ASSERT_NE(skipButton, nullptr);
    // An object can be marked visible inside a hidden container, so the container two levels up is
    // checked along with the button.
    EXPECT_TRUE(skipButton->visible() && skipButton->parent()->parent()->visible());
    tapOn(*skipButton);
    ASSERT_EQ(attacks().size(), 1u);
    EXPECT_EQ(attacks()[0].type, CombatActionTypeE::SKIP);
}

// The expected height is (300 + 10) * 0.75 = 232.5. It is not multiplied by the number of cards,
// so three reserves make the list no taller than one.
TEST_F(CombatScreenTest, ThePlayersReserveListIsAsTallAsItsCardsAtTheirScale) {
    for (const auto& id : {"p2", "p3", "p4"}) fight->playerTeam->rest.push_back(fighter(id, OwnershipE::USER));
    publish();
    advance(0);
    EXPECT_DOUBLE_EQ(screen->userReserveList()->height(), (300 + 10) * 0.75);
}

// Both opponents have the id "wild". The screen has to tell them apart as objects; if it compared
// ids, it would take the second for the first and keep showing the old one.
TEST_F(CombatScreenTest, ASecondWildMonsterOfTheSameKindBecomesTheOpponent) {
    skill(*player, "Tackle", 0);
    publish();
    ASSERT_EQ(screen->opponentMonster(), opponent);

    const auto second = fighter("wild", OwnershipE::FREE);
    fight->opponentTeam->setActive(second);
    publish();
    EXPECT_EQ(screen->opponentMonster(), second);
}

// Three monsters rest on the opponent's side, but the dead one is left out, which gives two
// entries in the order of the team. An entry can be caught only if its kind is not among those the
// user owns.
TEST_F(CombatScreenTest, TheOpponentsBenchListsWhoCanStillFightAndWhetherItCanBeCaught) {
    skill(*player, "Tackle", 0);
    const auto known = fighter("p1", OwnershipE::FREE);
    const auto unknown = fighter("Mossling", OwnershipE::FREE);
    const auto beaten = fighter("Zapkit", OwnershipE::FREE);
    beaten->isDead = true;
    fight->opponentTeam->rest = {known, unknown, beaten};
    // The user is said to own the kind "p1", the id of the first bench monster.
    messages->sendKernel(KernelNotifications::RESPONSE_USER_MONSTER_SKUS, std::vector<std::string>{"p1"});
    publish();
    const auto& bench = screen->opponentMonsters();
    ASSERT_EQ(bench.size(), 2u);
    EXPECT_EQ(bench[0]->combatMonster, known);
    EXPECT_EQ(bench[0]->catchable, false) << "the player owns one of its kind";
    EXPECT_EQ(bench[1]->combatMonster, unknown);
    EXPECT_EQ(bench[1]->catchable, true);
}

// The drop has to be answered with the reserve's own swap action, so the turn's performer is the
// monster coming in and not the one it replaces.
TEST_F(CombatScreenTest, AReserveMonsterDroppedOnThePlayersPanelComesInByItsSwap) {
    skill(*player, "Tackle", 0);
    const auto reserve = fighter("p2", OwnershipE::USER);
    swap(*reserve);
    fight->playerTeam->rest.push_back(reserve);
    module->mediate<UserMonsterStatusMediator>(screen->userStatus());
    publish();
    letChoose();

    const auto card = make<CombatMonsterCardComponent>();
    card->setCombatMonster(reserve);
    // The drop signal is raised directly, with the card as its payload, so no drag has to be
    // played on the stage.
    screen->userStatus().onDragDrop.emit({CombatScreen::SUBSTITUTE_FORMAT, card}, {});
    ASSERT_EQ(attacks().size(), 1u);
    EXPECT_EQ(attacks()[0].type, CombatActionTypeE::SWAP_MONSTER);
    EXPECT_EQ(attacks()[0].performer, reserve.get());
    // The fixture's destructor detaches only the screen's mediator; the one this test added for
    // the panel is detached here.
    module->unmediate(screen->userStatus());
}

// The finger rests 100 ms beyond the long press limit. Lifting it afterwards must leave the
// explanation on show and must not count as a tap, which would send Tackle as a turn.
TEST_F(CombatScreenTest, ALongPressOnASkillExplainsIt) {
    skill(*player, "Tackle", 0);
    publish();
    letChoose();
    const display::Point slot = support::centerOf(*named("COMBAT_ACTION_PROVIDER_1"));
    support::press(slot);
    advance(LayerList::longPressDuration + 100);
    support::lift(slot);
    advance(500);
    EXPECT_NE(find<CombatActivityCallout>(), nullptr);
    EXPECT_TRUE(attacks().empty());
}

TEST_F(CombatScreenTest, SurrenderAsksFirstAndConfirmsNothingOnceASideIsBeaten) {
    // The question is sent inside the module and not to the kernel, so it has to be watched there.
    messages->watchInside(*module, GUINotifications::SHOW_QUESTION_POPUP);
    skill(*player, "Tackle", 0);
    publish();
    letChoose();
    // The same exit is asked for twice, before and after COMBAT_ENDS. A question comes up both
    // times, but only the first carries a note to send on confirming, since afterwards there is
    // nothing left to surrender.
    screen->onExit.execute();
    messages->sendKernel(KernelNotifications::COMBAT_ENDS);
    screen->onExit.execute();
    const auto questions = messages->payloads(GUINotifications::SHOW_QUESTION_POPUP);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].confirmNote.has_value());
    EXPECT_FALSE(questions[1].confirmNote.has_value());
}

// The screen stack pops the screen above only once the fight has answered, be its atlases still held (a screen came
// on top before the fight's own push had settled) or taken up again.
TEST_F(CombatScreenTest, AnswersThatItIsReadyWhetherItStillHeldItsAtlasesOrNot) {
    messages->watchInside(*module, GUINotifications::SCREEN_REACTIVATED);
    // No time passes before the count is read: a screen that still holds its atlases has to answer
    // within the same call.
    module->send(GUINotifications::SCREEN_REACTIVE, std::string(CombatScreenMediator::SCREEN_ID));
    EXPECT_EQ(messages->count(GUINotifications::SCREEN_REACTIVATED), 1) << "while it still holds them";

    // Now the atlases are given up first, so the answer may come only after they are taken up
    // again, hence the advance. The count runs on from the first answer, so it reaches 2.
    module->send(GUINotifications::SCREEN_INACTIVE, std::string(CombatScreenMediator::SCREEN_ID));
    module->send(GUINotifications::SCREEN_REACTIVE, std::string(CombatScreenMediator::SCREEN_ID));
    advance(100);
    EXPECT_EQ(messages->count(GUINotifications::SCREEN_REACTIVATED), 2) << "once they are back";
}

// What one screen tells the popups class-wide must not outlast a reset: a popup opened after it, with no screen yet,
// must not take choices on the word of a screen that is gone.
TEST_F(CombatScreenTest, WhatItTellsClassWideIsForgottenWithTheOtherStaticHolders) {
    std::vector<bool> busy;
    const auto listen = [&busy] {
        CombatScreen::onActionProcessing.add(unowned([&busy](bool processing) { busy.push_back(processing); }));
    };
    publish();
    letChoose();
    listen();
    // Three requests are made but only two answers are recorded. This one is answered by the open
    // screen with false. The one right after the reset reaches no listener, because the reset
    // dropped it. The last, heard by a fresh listener, is answered with true: without a screen the
    // answer is busy.
    CombatScreen::requestActionProcessing();
    core::resetStatics();
    CombatScreen::requestActionProcessing();
    listen();
    CombatScreen::requestActionProcessing();
    EXPECT_THAT(busy, testing::ElementsAre(false, true)) << "heard from the screen, then from no screen at all";
}

/// An effect that only needs to be shown.
/// A tablet's view, 4:3 and narrower than the bar with the buttons in both corners.
class CombatScreenOnTabletTest : public CombatScreenTest {
protected:
    // 250 * 4 / 3 is about 333.3, rounded up here to 334.
    CombatScreenOnTabletTest() : CombatScreenTest(334) {
        // As large as the stage, as the screen navigator shows it.
        screen->setSize(334, 250);
    }
};

// The shrinking bar and the flight are checked together: the buttons must land in places whose
// position depends on the bar's scale. A full second is enough for all four flights to end.
TEST_F(CombatScreenOnTabletTest, TheSkillBarShrinksBetweenTheCornerButtonsAndItsButtonsLandInItsSlots) {
    for (int slot = 0; slot < 4; ++slot) skill(*player, "skill" + std::to_string(slot), slot);
    publish();
    messages->sendKernel(
        KernelNotifications::RESPONSE_MONSTER_2D_POINT,
        kernel::MonsterScreenPositionVO{.screenName = CombatMonsterVO::PLAYER_SLOT, .point = {120, 90}});
    advance(1000);
    // Measures in stage coordinates, so objects with different parents can be compared. A missing
    // object is reported with EXPECT and yields an empty box, since ASSERT cannot be used in a
    // function that returns a value.
    const auto box = [this](const std::string& name) {
        const auto* object = named(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->boundsIn(nullptr) : display::Rect{};
    };
    const auto first = box("COMBAT_ACTION_PROVIDER_1");
    const auto last = box("COMBAT_ACTION_PROVIDER_4");
    const auto flag = box("COMBAT_SURRENDER_BUTTON");
    EXPECT_GT(first.x, flag.x + flag.width) << "the first skill stays clear of the surrender button";
    auto* orbs = find<GroupedConvertsComponent>();
    ASSERT_NE(orbs, nullptr);
    EXPECT_LT(last.x + last.width, orbs->boundsIn(nullptr).x) << "and the last one clear of the orbs";
    const auto& buttons = screen->flyingButtons();
    EXPECT_EQ(buttons[3]->parent(), nullptr) << "every button has landed";
    screenshot("combat-4x3");
}

// The counterpart of the tablet case: with four skills at a width of 446 there is room enough, so
// the scale must be exactly 1.
TEST_F(CombatScreenTest, OnAWideScreenTheSkillBarKeepsItsFullSize) {
    for (int slot = 0; slot < 4; ++slot) skill(*player, "skill" + std::to_string(slot), slot);
    publish();
    advance(100);
    EXPECT_EQ(screen->actionBar()->scaleX(), 1);
}

class PlainEffect final : public kernel::ICombatEffect {
public:
    kernel::EffectTypeE getType() const override { return kernel::EffectTypeE::DEBUFF; }
    // Half way through, so the icon's shade has a size and can be found by the test that measures
    // where the icons stand.
    double progress() const override { return 0.5; }
    std::string headline() const override { return "Burning"; }
    kernel::CombatEffects sources() override { return {}; }
    std::uint32_t getEffectIndex() const override { return 0; }
    std::string atlasName() const override { return "combat/effects"; }
    std::string textureName() const override { return "damage"; }
};

/// The combat screen as above, with the monster popup's command mapped and the user at hand.
class CombatMonsterPopupTest : public CombatScreenTest {
protected:
    // The base constructor has run by now, so the player's monster exists. The actions and the
    // reserve are added before a test publishes the fight.
    CombatMonsterPopupTest() {
        mapCombatMonsterPopupCommands(*module);
        messages->watchInside(*module, GUINotifications::SWAP_MONSTER);
        skill(*player, "Tackle", 0);
        swap(*reserve);
        fight->playerTeam->rest.push_back(reserve);
    }

    // Runs before the base destructor, so the commands are unmapped first and the screen's
    // mediator is detached after them, the reverse of the setup.
    ~CombatMonsterPopupTest() override { unmapCombatMonsterPopupCommands(*module); }

    // Opens the popup by the kernel request, answers with the user and lets the animations settle.
    // Leaving the effects out differs from passing a list: only with a list does the popup get an
    // effects section. The returned popup is borrowed and must not be used once it has closed.
    CombatMonsterPopup& open(CombatMonsterVO& monster,
                             std::optional<std::vector<Ref<kernel::ICombatEffect>>> effects = std::nullopt) {
        messages->sendKernel(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP, {&monster, std::move(effects)});
        advance(500);
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        settle();
        auto* popup = find<CombatMonsterPopup>();
        // A missing popup is thrown, because a function that returns a reference cannot leave
        // through ASSERT; GoogleTest reports the exception as a failure of the test.
        if (!popup) throw std::logic_error("no monster popup");
        return *popup;
    }

    Ref<CombatMonsterVO> reserve = fighter("p2", OwnershipE::USER);
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    // Built from the person, so it has to stay declared below it: members are initialised in the
    // order of their declaration.
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
};

TEST_F(CombatMonsterPopupTest, OnlyARestingOwnMonsterCanBeSentInAndOnlyWhileTheScreenTakesChoices) {
    publish();
    letChoose();
    // The two expectations on the button are separate. The player's active monster has a labelled
    // but disabled button, the resting one a labelled and enabled one, and the opponent's has no
    // label at all.
    struct Case {
        CombatMonsterVO* monster;
        bool labelled;
        bool enabled;
        const char* ownerCallout;
    };
    for (const Case& each : {Case{player.get(), true, false, "combatOwnMonster_active"},
                             Case{reserve.get(), true, true, "combatOwnMonster_rest"},
                             Case{opponent.get(), false, false, "combatFreeMonster_active"}}) {
        SCOPED_TRACE(each.monster->id());
        auto& popup = open(*each.monster);
        EXPECT_EQ(!popup.actionLabel().empty(), each.labelled);
        EXPECT_EQ(popup.actionEnabled(), each.enabled);
        EXPECT_EQ(popup.ownerCallout(), localized("callouts", each.ownerCallout, {each.monster->monster->title()}));
        // Closed before the next round, so that the search in open() cannot return the previous
        // monster's popup.
        popup.goBack();
        settle();
    }

    // While a turn plays the button waits, and comes back when the screen takes choices again.
    auto& popup = open(*reserve);
    screen->setEnabled(false);
    EXPECT_FALSE(popup.actionEnabled());
    screen->setEnabled(true);
    ASSERT_TRUE(popup.actionEnabled());
    // The monster dies after the button was enabled. Pressing it must check again: the popup
    // closes, but no swap goes out.
    reserve->isDead = true;
    popup.onAction.execute();
    settle();
    EXPECT_EQ(messages->count(GUINotifications::SWAP_MONSTER), 0);
    EXPECT_EQ(find<CombatMonsterPopup>(), nullptr);

    // The same press on a living monster, through a newly opened popup since the last one has
    // closed. This time exactly one swap leaves, performed by the reserve.
    reserve->isDead = false;
    open(*reserve).onAction.execute();
    ASSERT_EQ(attacks().size(), 1u);
    EXPECT_EQ(attacks()[0].type, CombatActionTypeE::SWAP_MONSTER);
    EXPECT_EQ(attacks()[0].performer, reserve.get());
}

// The ready that comes while the popup is open must not release the queued choice, so attacks stay
// at 1. Closing the popup is enough to send it, without another ready, which brings them to 2.
TEST_F(CombatMonsterPopupTest, AChoiceQueuedWhileThePopupIsOpenWaitsUntilItCloses) {
    publish();
    letChoose();
    tapOn(*named("COMBAT_ACTION_PROVIDER_1"));
    ASSERT_EQ(attacks().size(), 1u);
    tapOn(*named("COMBAT_ACTION_PROVIDER_1"));
    auto& popup = open(*player);
    letChoose();
    EXPECT_EQ(attacks().size(), 1u);
    popup.goBack();
    settle();
    EXPECT_EQ(attacks().size(), 2u);
}

TEST_F(CombatMonsterPopupTest, ShowsEffectsFirstOnlyWhenGivenAndNoSkillsWhereAllArePassive) {
    // The reserve now has a passive skill and an unlisted swap. Neither counts as a skill to show,
    // so its popup is left with the attributes alone.
    skill(*reserve, "Thorns", 1)->isPassive = true;
    publish();
    letChoose();
    auto& fromList = open(*reserve);
    EXPECT_EQ(fromList.sections(), (std::vector<std::string>{"attributes"}));
    fromList.goBack();
    settle();

    std::vector<Ref<kernel::ICombatEffect>> effects;
    for (int i = 0; i < 3; ++i) effects.push_back(make<PlainEffect>());
    auto& fromPanel = open(*player, effects);
    // The order matters as well as the content: effects come first, and the actions appear because
    // the player's monster has Tackle, which is not passive.
    EXPECT_EQ(fromPanel.sections(), (std::vector<std::string>{"effects", "attributes", "actions"}));
    EXPECT_EQ(fromPanel.effectsList()->width(), 100);
    screenshot("combat-monster-popup");
}

TEST_F(CombatMonsterPopupTest, AnAttributeTileShowsItsValueInTheFightAndTellsHowTheFightChangedIt) {
    const auto attribute = make<kernel::MonsterAttributeVO>(kernel::MonsterAttributeVO::DAMAGE);
    auto& damage = *attribute;
    // The fractions show that values are cut and not rounded: 40.7 is displayed as 40. A fight
    // value of 40.7 equals the calculated one and needs no explanation, while 52.2 is shown as 52
    // and explained as a change from 40 to 52.
    damage.calculated = 40.7;
    struct Case {
        double combat;
        const char* counter;
        bool explained;
    };
    for (const Case& each : {Case{40.7, "40", false}, Case{52.2, "52", true}}) {
        SCOPED_TRACE(each.counter);
        damage.combat = each.combat;
        CombatAttributeProvider tile;
        tile.setVo(&damage);
        const auto top = tile.createContent(3);
        EXPECT_EQ(tile.counter()->amount(), std::stoi(each.counter));
        // The callout is expected as the first child of the tile's content. The cast to a
        // reference throws if the content is no container, while the pointer cast gives null,
        // which the next check reports.
        const auto* callout = dynamic_cast<LayoutGroupCallout*>(&dynamic_cast<display::Container&>(*top).childAt(0));
        ASSERT_NE(callout, nullptr);
        const std::string modification = localized("callouts", "attributeCombatModifications", {40, 52});
        EXPECT_EQ(callout->callout().find(modification) != std::string::npos, each.explained);
    }
}

/// The opponent's panel, started and placed.
class MonsterStatusTest : public support::GuiFixture {
protected:
    // The panel shows only once the combat has started and its monster has a place, so all three
    // notifications are sent here, and the advance lets it appear. Each test begins with a visible
    // panel for the monster held in `first`.
    MonsterStatusTest() {
        fight->playerTeam = make<kernel::CombatMonsterTeamVO>();
        fight->opponentTeam = make<kernel::CombatMonsterTeamVO>();
        fight->playerTeam->setActive(fighter("p1", OwnershipE::USER));
        fight->opponentTeam->setActive(first);
        layers->screenLayer().addChild(*panel);
        module->mediate<OpponentMonsterStatusMediator>(*panel);
        messages->sendKernel(KernelNotifications::COMBAT_START);
        messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, fight.get());
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
                             {CombatMonsterVO::OPPONENT_SLOT, {300, 100}, {300, 100}, {300, 200}});
        advance(500);
    }

    Ref<kernel::CombatDataVO> fight = make<kernel::CombatDataVO>(nullptr);
    Ref<CombatMonsterVO> first = fighter("wild", OwnershipE::FREE);
    Ref<OpponentMonsterStatusComponent> panel = make<OpponentMonsterStatusComponent>();
};

TEST_F(MonsterStatusTest, ShowsOverItsMonsterOnceStartedAndPlaced) {
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->hidden());
    EXPECT_DOUBLE_EQ(panel->max(), first->lastMaxHp());
}

// The first monster is beaten and replaced by another with the same id. The bar must move on to
// the second one's health instead of staying at 0, and the value from which health animations run
// must start at the new monster's current health.
TEST_F(MonsterStatusTest, ASecondWildMonsterOfTheSameKindGetsItsOwnBarAndBaseline) {
    first->monster->setHP(0);
    first->isDead = true;
    const auto second = fighter("wild", OwnershipE::FREE);
    fight->opponentTeam->setActive(second);
    messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, fight.get());
    EXPECT_DOUBLE_EQ(panel->current(), second->lastHp());
    EXPECT_DOUBLE_EQ(second->lastAnimationHp, second->getCurrentHP());
}

// Both messages carry the id "wild", and only the slot differs, so the id alone must not be
// enough. The one for the player's slot changes nothing; the one for the opponent's takes 10 from
// the 50 it names and gives 40.
TEST_F(MonsterStatusTest, RunsTheBarOnlyForItsOwnMonster) {
    const double before = panel->current();
    messages->sendKernel(KernelNotifications::UPDATE_HEALTH_BAR,
                         {CombatMonsterVO::PLAYER_SLOT, "wild", -10, numbers::toInt32(before), 100});
    EXPECT_DOUBLE_EQ(panel->current(), before);
    messages->sendKernel(KernelNotifications::UPDATE_HEALTH_BAR,
                         {CombatMonsterVO::OPPONENT_SLOT, "wild", -10, 50, 100});
    EXPECT_DOUBLE_EQ(panel->current(), 40);
}

TEST_F(MonsterStatusTest, FadesForItsMonstersJumpsWinsLossesAndWalksAndComesBackWhenTheyEnd) {
    messages->watch(KernelNotifications::REQUEST_MONSTER_2D_POINT);
    Ref<CombatMonsterVO> player = fight->playerTeam->active();
    const auto turn = make<kernel::TurnActionResultVO>();
    // The player's monster is the source and the panel's monster the destination, so in the tree
    // below SELF is the player's and OTHER is the one this panel belongs to.
    turn->sources.emplace_back(player);
    turn->destinations.emplace_back(first);
    turn->animationTree =
        libraries::AnimationTreeVO::getObject(turn.get(), libraries::AnimationTreeVO::ACTION_NAME, "");
    turn->animationTree->buildTree(runtime::Json::parse(R"({"next": [
        {"type": "3D", "target": "SELF", "animationSet": "lose_0"},
        {"type": "3D", "target": "OTHER", "animationSet": "jump_0"},
        {"type": "mover", "target": "OTHER", "destination": "home"},
        {"type": "3D", "target": "OTHER", "animationSet": "Big_WIN"}]})")
                                       .value(),
                                   unowned([] {}));
    const auto nodes = turn->animationTree->root();
    ASSERT_EQ(nodes.size(), 4u);
    // Each step is followed by 300 ms, so that a fade it sets off has ended before visible() is
    // read.
    const auto receive = [this](libraries::AnimationNodeVO& node) {
        messages->sendKernel(KernelNotifications::ANIMATION_NODE_RECEIVED, &node);
        advance(300);
    };
    const auto complete = [this](libraries::AnimationNodeVO& node) {
        messages->sendKernel(KernelNotifications::ANIMATION_NODE_COMPLETE, &node);
        advance(300);
    };

    receive(*nodes[1]);
    EXPECT_TRUE(panel->visible()) << "only nodes of the turn that has begun count";
    messages->sendKernel(KernelNotifications::TURN_ANIMATION_START, turn.get());
    receive(*nodes[0]);
    EXPECT_TRUE(panel->visible()) << "the other monster's loss";
    receive(*nodes[1]);
    EXPECT_FALSE(panel->visible()) << "its own jump";
    complete(*nodes[2]);
    EXPECT_FALSE(panel->visible()) << "a walk home while the jump still runs";
    complete(*nodes[1]);
    EXPECT_TRUE(panel->visible());
    // By the time the panel is back, one request for the monster's place has gone out since the
    // watch began, so it can stand where the monster is after the jump.
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_MONSTER_2D_POINT), 1);

    receive(*nodes[3]);
    EXPECT_FALSE(panel->visible()) << "a win in capitals";
    // The win node is never reported complete. The end of the turn has to bring the panel back by
    // itself, or one missing completion would keep it hidden.
    messages->sendKernel(KernelNotifications::TURN_ANIMATION_COMPLETE);
    advance(300);
    EXPECT_TRUE(panel->visible()) << "the end of the turn shows it whatever came before";
}

// The request must carry both the panel's monster and its list of effects, since that list is what
// gives the popup its effects section.
TEST_F(MonsterStatusTest, ATapOpensTheMonstersPopupWithTheEffectsThePanelShows) {
    messages->watch(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP);
    const std::vector<Ref<kernel::ICombatEffect>> effects{make<PlainEffect>(), make<PlainEffect>()};
    panel->setCombatEffects(effects);
    panel->onTapped.execute();
    const auto requests = messages->payloads(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].monster, first);
    ASSERT_TRUE(requests[0].effects);
    EXPECT_EQ(*requests[0].effects, effects);
}

TEST_F(MonsterStatusTest, TheEffectIconsStandInsideThePanelOverTheRightEndOfItsBar) {
    panel->setCombatEffects({make<PlainEffect>(), make<PlainEffect>()});
    advance(100);
    // Each icon is half shaded by its effect's progress; the shades show where the icons are.
    std::vector<Rect> shades;
    // The same walk as in CombatScreenTest::named(), except that it gathers every match, as both
    // icons use one name.
    std::vector<display::DisplayObject*> open{panel.get()};
    for (std::size_t next = 0; next < open.size(); ++next) {
        if (open[next]->name() == "COMBAT_EFFECT_SHADE") shades.push_back(open[next]->boundsIn(nullptr));
        if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
    }
    ASSERT_EQ(shades.size(), 2u);
    const Rect box = panel->boundsIn(nullptr);
    for (const Rect& shade : shades) {
        EXPECT_GE(shade.x, box.x);
        EXPECT_LE(shade.x + shade.width, box.x + box.width);
    }
    // The icon further to the right is picked by its x, so the test does not depend on the order
    // in which the icons are laid out. Its right edge must lie within 5 of the panel's.
    EXPECT_GT(std::max(shades[0].x, shades[1].x) + shades[0].width, box.x + box.width - 5) << "at the right end";
}

TEST_F(MonsterStatusTest, PanelsOfMonstersStandingCloseKeepToTheirHalvesOfTheScreen) {
    const auto own = make<UserMonsterStatusComponent>();
    layers->screenLayer().addChild(*own);
    module->mediate<UserMonsterStatusMediator>(*own);
    // The player's panel was attached after the fixture had sent these, so they are repeated for
    // it.
    messages->sendKernel(KernelNotifications::COMBAT_START);
    messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, fight.get());
    // As at a fight's start, while the camera still flies in: the monsters stand 40 points apart about the middle.
    const double scale = (*stage).contentScale();
    // Takes x in points and scales it to the stage pixels the notification uses, so the checks
    // below can be written in points.
    const auto at = [scale](const char* slot, double x) {
        return kernel::MonsterScreenPositionVO{slot, {x * scale, 100}, {x * scale, 100}, {x * scale, 200}};
    };
    messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT, at(CombatMonsterVO::PLAYER_SLOT, 200));
    messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT, at(CombatMonsterVO::OPPONENT_SLOT, 240));
    advance(500);
    const Rect left = own->boundsIn(nullptr);
    const Rect right = panel->boundsIn(nullptr);
    EXPECT_LE(left.x + left.width, right.x) << "they no longer overlap";
    // 223 is the middle of a screen 446 wide. Centred over monsters at 200 and 240 the panels
    // would overlap, so each has to stop at this line on its own side.
    EXPECT_LE(left.x + left.width, 223);
    EXPECT_GE(right.x, 223);

    // Standing apart as the fight goes on, each is over its monster again.
    messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT, at(CombatMonsterVO::PLAYER_SLOT, 100));
    advance(100);
    // With its monster at 100 the panel has room again, so its centre, x plus half its width, must
    // return to 100 exactly and keep nothing of the earlier shift.
    EXPECT_NEAR(own->boundsIn(nullptr).x + own->width() / 2, 100, 1e-6);
    // The fixture knows nothing of this second panel, so the test detaches its mediator before the
    // panel goes out of scope.
    module->unmediate(*own);
}

TEST_F(MonsterStatusTest, APanelPushedToTheTopEdgeKeepsTheBadgesOfItsEffectIconsOnTheScreen) {
    messages->sendKernel(KernelNotifications::COMBAT_START);
    messages->sendKernel(KernelNotifications::RESPONSE_COMBAT_DATA, fight.get());
    // The monster's head stands so high that the panel would have to start above the screen.
    const double scale = (*stage).contentScale();
    // The head is only 10 points below the top edge. The panel has to be held at y = 2, not 0, so
    // that the badges above it still fit.
    const display::Point head{300 * scale, 10 * scale};
    messages->sendKernel(
        KernelNotifications::RESPONSE_MONSTER_2D_POINT,
        kernel::MonsterScreenPositionVO{CombatMonsterVO::OPPONENT_SLOT, head, head, {300 * scale, 200 * scale}});
    advance(100);
    EXPECT_EQ(panel->boundsIn(nullptr).y, 2) << "the badges stick out 2 above the panel";
}

TEST_F(MonsterStatusTest, ShowsThePowerInTheFightAndNamesItsChangeOnlyWhereThereIsOne) {
    struct Case {
        double modified;
        double original;
        bool visible;
        bool named;
    };
    // NaN in `original` stands for no change to name. 120 against 120 leaves it NaN, 150 against
    // 120 fills it in. A power of 0 hides the badge, yet it still differs from 120 and so is
    // named.
    for (const Case& each : {Case{120, 120, true, false}, Case{150, 120, true, true}, Case{0, 120, false, true}}) {
        SCOPED_TRACE(each.modified);
        panel->setMonsterPower(each.modified, each.original);
        auto* badge = panel->powerBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->visible(), each.visible);
        // Tested with isnan, because NaN is unequal even to itself and a plain comparison could
        // not find it.
        EXPECT_EQ(std::isnan(badge->original), !each.named);
    }
}

}  // namespace
}  // namespace gui
