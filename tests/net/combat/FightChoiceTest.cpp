// How the computer chooses for a monster, and in which order a round's turns are played.

#include "kernel/messages/KernelNotifications.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "net/controller/combat/RoundCommands.h"
#include "net/controller/combat/TurnRequestCommands.h"
#include "net/model/combat/CombatLogProxy.h"
#include "net/model/combat/CombatProxy.h"
#include "net/model/combat/RoundProxy.h"
#include "net/model/combat/TurnProxy.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

using kernel::ActionVO;
using kernel::CombatActionTypeE;
using kernel::CombatMonsterVO;
using kernel::KernelNotifications;
using kernel::OwnershipE;
using kernel::TurnActionResultVO;
using net::ActionSelection;

namespace {

// The slot follows the owner: USER takes the player's, any other owner the opponent's.
Ref<CombatMonsterVO> monsterOf(const std::string& id, OwnershipE owner) {
    const auto monster = make<CombatMonsterVO>(*make<kernel::MonsterVO>(id, id, owner));
    monster->presentation = owner == OwnershipE::USER ? CombatMonsterVO::PLAYER_SLOT : CombatMonsterVO::OPPONENT_SLOT;
    return monster;
}

// Appends an action with unlimited uses, so each test spoils just the property it is about. The
// returned reference is the one in the owner's list, so changes made afterwards are seen by the
// choice.
Ref<ActionVO> skill(CombatMonsterVO& owner, const std::string& uid, const std::string& rating = {}) {
    auto action = make<ActionVO>();
    action->uid = uid;
    action->totalCount = ActionVO::UNLIMITED;
    action->maxCooldown = -1;
    action->sortingFormula = rating;
    owner.actions.push_back(action);
    return action;
}

// A fight with one active monster a side. The members initialise in their declared order before
// the constructor's body runs: combat needs fight to exist, and the body can already use the
// monsters that are declared last.
class FightChoice : public support::KernelFixture {
protected:
    FightChoice() {
        fight->playerTeam = make<kernel::CombatMonsterTeamVO>();
        fight->opponentTeam = make<kernel::CombatMonsterTeamVO>();
        fight->playerTeam->setActive(player);
        fight->opponentTeam->setActive(opponent);
    }

    ActionSelection choose() { return combat->makeSelection(*opponent, false); }

    Ref<kernel::CombatDataVO> fight = make<kernel::CombatDataVO>(nullptr);
    Ref<net::CombatProxy> combat = make<net::CombatProxy>(*fight);
    Ref<CombatMonsterVO> player = monsterOf("p1", OwnershipE::USER);
    Ref<CombatMonsterVO> opponent = monsterOf("o1", OwnershipE::FREE);
};

TEST_F(FightChoice, BlockedOrHelplessMonstersSkip) {
    struct Case {
        const char* name;
        bool frozen, disabled, confused, withAction, withReserve;
        const char* reason;
    };
    // The first two cases carry two states at once to fix their rank: freezing and disabling are
    // reported ahead of confusion, even with an action at hand. The last two have no action: the
    // one with a reserve gives ONLY_ACTION, the one without gives NO_ACTIONS.
    const Case cases[] = {
        {"frozen and confused", true, false, true, true, false, ActionSelection::FROZEN},
        {"disabled and confused", false, true, true, true, false, ActionSelection::DISABLED},
        {"confused, nothing to use, a reserve", false, false, true, false, true, ActionSelection::ONLY_ACTION},
        {"nothing to use, no reserve", false, false, false, false, false, ActionSelection::NO_ACTIONS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh monster for each case, since states and actions added to the last one would
        // carry over.
        opponent = monsterOf("o1", OwnershipE::FREE);
        fight->opponentTeam->setActive(opponent);
        fight->opponentTeam->rest.clear();
        if (c.frozen) opponent->addFrozen("ice");
        if (c.disabled) opponent->addDisabled("stun");
        if (c.confused) opponent->addConfused("fog");
        if (c.withAction) skill(*opponent, "bite");
        if (c.withReserve) fight->opponentTeam->rest.push_back(monsterOf("o2", OwnershipE::FREE));

        const ActionSelection selection = choose();
        EXPECT_EQ(selection.action->uid, ActionVO::EMPTY);
        EXPECT_EQ(selection.reason, c.reason);
    }
}

TEST_F(FightChoice, PassiveSpentAndUnlistedActionsAreNeverChosen) {
    // Each of the three is ruled out by one property alone. They are gone before the reason is
    // decided: with four actions listed, the bite counts as the only one.
    skill(*opponent, "passive")->isPassive = true;
    skill(*opponent, "spent")->totalCount = 0;
    skill(*opponent, "swap")->listedInFight = false;
    skill(*opponent, "bite");

    const ActionSelection selection = choose();
    EXPECT_EQ(selection.action->uid, "bite");
    EXPECT_EQ(selection.reason, ActionSelection::ONLY_ACTION);
}

TEST_F(FightChoice, TheBestRatedActionWinsAndRatingsSeeTheSituation) {
    skill(*opponent, "weak", "0.2");
    // Rated by the level gap and the round: 0.1 + 0.05 * 4 + 0.1 * 3 = 0.6 at level 5 against 1 in round 3.
    skill(*opponent, "judged", "0.1 + 0.05 * g_ld + 0.1 * g_r");
    // Without the level gap and the round the formula would give 0.1 and lose to the 0.2 of the
    // other action, so the win depends on these values reaching it.
    opponent->monster->setLevel(5);
    player->monster->setLevel(1);
    fight->roundIndex = 3;

    const ActionSelection selection = choose();
    EXPECT_EQ(selection.action->uid, "judged");
    EXPECT_THAT(selection.reason, testing::StartsWith("took first action from sorted list, due to formula: "));
}

TEST_F(FightChoice, AnActionThatAsksToGoOnIsTakenAmongEquals) {
    skill(*opponent, "first", "0.7");
    // The added term is multiplied by 0, so both actions rate 0.7 and the rating cannot favour
    // either. Asking for s_lu == 1 is the difference: last used in round 2, the action was used
    // one round ago in round 3.
    const auto again = skill(*opponent, "again", "0.7 + 0 * (s_lu == 1)");
    again->lastUsed = 2;
    fight->roundIndex = 3;

    // Repeated because a random pick between equals would pass a single try half the time; five in
    // a row would pass by luck once in 32.
    for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(choose().action->uid, "again");
}

TEST_F(FightChoice, RatingsBeyondTheRangeAreClampedAndTie) {
    // Unclamped, 9 would beat 7 each time. Clamped to the same limit the two are equals and the
    // pick between them is random, so both turn up within 40 tries; with even chances one would be
    // missing about once in 2 to the 39th runs.
    skill(*opponent, "high", "7");
    skill(*opponent, "higher", "9");
    std::set<std::string> chosen;
    for (int attempt = 0; attempt < 40; ++attempt) chosen.insert(choose().action->uid);
    EXPECT_EQ(chosen, (std::set<std::string>{"high", "higher"}));
}

TEST_F(FightChoice, ARatingThatIsNotANumberGoesBelowEveryOther) {
    // The square root of -1 is NaN, which compares false with every number, so a plain sort by
    // rating could leave it anywhere. It stands first in the list, which must not help it.
    skill(*opponent, "broken", "(0 - 1) pow 0.5");
    skill(*opponent, "rated", "0.2");
    skill(*opponent, "zero", "0");
    for (int attempt = 0; attempt < 10; ++attempt) EXPECT_EQ(choose().action->uid, "rated");
}

/// The round's end decides who leads the next one.
class FightLead : public FightChoice {
protected:
    // The command run through messages finds the same proxy object that the tests set up and read.
    FightLead() { messages->mapProxyAs<net::CombatProxy>(*combat); }

    int leaderAfterRound() {
        messages->run<net::RoundCompleteCommand>();
        return combat->roundStartBy;
    }

    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
};

TEST_F(FightLead, BlockedMonstersGiveTheLeadAwayAndLuckDecidesOtherwise) {
    struct Case {
        const char* name;
        std::function<void(CombatMonsterVO& player, CombatMonsterVO& opponent)> situation;
        int leader;
    };
    // Being frozen or disabled costs the lead, being confused does not, and when both sides are
    // blocked nobody leads. Otherwise luck decides by its whole part: 5.9 against 5.1 is 5 against
    // 5, so nobody leads, while 7 against 6.5 is 7 against 6 and the player does. A caught
    // opponent leaves the lead as it was, even with the player frozen.
    const Case cases[] = {
        {"player frozen, opponent confused",
         [](auto& p, auto& o) {
             p.addFrozen("ice");
             o.addConfused("fog");
         },
         net::CombatProxy::OPPONENT_LEADS},
        {"opponent disabled", [](auto&, auto& o) { o.addDisabled("stun"); }, net::CombatProxy::PLAYER_LEADS},
        {"both disabled",
         [](auto& p, auto& o) {
             p.addDisabled("stun");
             o.addDisabled("stun");
         },
         net::CombatProxy::NOBODY_LEADS},
        {"luck of the same whole part",
         [](auto& p, auto& o) {
             p.updateModifierValue(kernel::ModifiersE::LUCK, 5.9);
             o.updateModifierValue(kernel::ModifiersE::LUCK, 5.1);
         },
         net::CombatProxy::NOBODY_LEADS},
        {"the player luckier",
         [](auto& p, auto& o) {
             p.updateModifierValue(kernel::ModifiersE::LUCK, 7);
             o.updateModifierValue(kernel::ModifiersE::LUCK, 6.5);
         },
         net::CombatProxy::PLAYER_LEADS},
        {"the opponent caught: the lead stays",
         [](auto& p, auto& o) {
             p.addFrozen("ice");
             o.isCaught = true;
         },
         42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player = monsterOf("p1", OwnershipE::USER);
        opponent = monsterOf("o1", OwnershipE::FREE);
        fight->playerTeam->setActive(player);
        fight->opponentTeam->setActive(opponent);
        // A marker value: the case of the caught opponent expects it back unchanged.
        combat->roundStartBy = 42;
        c.situation(*player, *opponent);
        EXPECT_EQ(leaderAfterRound(), c.leader);
    }
}

TEST_F(FightLead, WhenBothSidesAreOutThePlayerHasWon) {
    // A second recorder does the watching while the command runs on messages; COMBAT_OVER reaches
    // it all the same.
    const auto outcome = make<support::MessageRecorder>();
    outcome->watch(KernelNotifications::COMBAT_OVER);
    messages->mapProxyAs<net::CombatLogProxy>(*make<net::CombatLogProxy>());
    messages->mapProxyAs<net::TurnProxy>(*make<net::TurnProxy>());
    messages->mapProxyAs<net::RoundProxy>(*make<net::RoundProxy>());
    player->setHealthPointsAndClearDelta(0);
    player->isDead = true;
    opponent->setHealthPointsAndClearDelta(0);
    opponent->isDead = true;
    messages->run<net::RequestTurnCommand>();
    EXPECT_THAT(outcome->payloads(KernelNotifications::COMBAT_OVER), testing::ElementsAre("opponentDefeated"));
}

TEST_F(FightChoice, AFightAgainstAPlayerEndsWhenItsTimeIsUp) {
    const auto person = make<kernel::PersonVO>("9", "Rival", runtime::Xml{});
    // The fixture's combat was made for the earlier data, so the test maps a proxy of its own for
    // this fight. The last argument is the time limit in seconds: not up after 2.5, up after 3.5.
    fight = make<kernel::CombatDataVO>(
        nullptr, make<kernel::PvpOpponentVO>(*person, nullptr, nullptr, kernel::MonsterList{}), 3);
    const auto messages = make<support::MessageRecorder>();
    messages->watch(KernelNotifications::COMBAT_COUNTDOWN_STARTED, KernelNotifications::TRY_COMBAT_OVER);
    auto& timed = messages->mapProxy<net::CombatProxy>(*fight);

    timed.startCountDown();
    // A second start must neither announce the countdown again nor lead to a second
    // TRY_COMBAT_OVER.
    timed.startCountDown();
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_COUNTDOWN_STARTED), 1);
    advance(2500);
    EXPECT_FALSE(timed.pvpTimesUp());
    advance(1000);
    EXPECT_TRUE(timed.pvpTimesUp());
    EXPECT_THAT(messages->payloads(KernelNotifications::TRY_COMBAT_OVER), testing::ElementsAre("countdown"));
}

class FightRound : public support::KernelFixture {
protected:
    FightRound() {
        messages->watch(KernelNotifications::ROUND_ACTIONS_COLLECTED, KernelNotifications::REQUEST_TURN);
        messages->mapProxyAs<net::RoundProxy>(*round);
    }

    // Builds a turn whose performer is also its source; destinations stay empty unless the test
    // fills them.
    Ref<TurnActionResultVO> turnOf(CombatMonsterVO& performer, CombatActionTypeE type, const std::string& uid) {
        auto action = make<ActionVO>(type);
        action->uid = uid;
        auto turn = make<TurnActionResultVO>(make<kernel::TurnActionVO>(action, &performer));
        turn->sources.push_back(&performer);
        return turn;
    }

    // Taking turns until none comes empties the round, so a test can call it again with two new
    // turns.
    std::vector<std::string> playOrder(const Ref<TurnActionResultVO>& first, const Ref<TurnActionResultVO>& second) {
        round->addTurnAction(*first);
        round->addTurnAction(*second);
        std::vector<std::string> order;
        while (const auto turn = round->getNextTurn()) order.push_back(turn->action()->uid);
        return order;
    }

    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
    Ref<net::RoundProxy> round = make<net::RoundProxy>();
    Ref<CombatMonsterVO> player = monsterOf("p1", OwnershipE::USER);
    Ref<CombatMonsterVO> opponent = monsterOf("o1", OwnershipE::FREE);
};

TEST_F(FightRound, SwapsAndItemsGoFirstThenThePlayer) {
    using T = CombatActionTypeE;
    EXPECT_EQ(playOrder(turnOf(*player, T::USE_SKILL, "bite"), turnOf(*opponent, T::SKIP, "empty")),
              (std::vector<std::string>{"bite", "empty"}));
    // Added second and by the opponent, the swap still goes first. The next case adds the
    // opponent's skill first, and the player's is played ahead of it: between two skills the order
    // of adding does not count.
    EXPECT_EQ(playOrder(turnOf(*player, T::USE_SKILL, "bite"), turnOf(*opponent, T::SWAP_MONSTER, "o2")),
              (std::vector<std::string>{"o2", "bite"}));
    EXPECT_EQ(playOrder(turnOf(*opponent, T::USE_SKILL, "claw"), turnOf(*player, T::USE_SKILL, "bite")),
              (std::vector<std::string>{"bite", "claw"}));
    EXPECT_EQ(playOrder(turnOf(*opponent, T::USE_SKILL, "claw"), turnOf(*player, T::USE_FUNCTIONAL_ITEM, "MediPack_1")),
              (std::vector<std::string>{"MediPack_1", "claw"}));
}

TEST_F(FightRound, ASingleTurnAsksForTheNextAndTwoCompleteTheRound) {
    round->addTurnAction(*turnOf(*player, CombatActionTypeE::USE_SKILL, "bite"));
    EXPECT_EQ(messages->names(), (std::vector<std::string>{"REQUEST_TURN"}));
    round->addTurnAction(*turnOf(*opponent, CombatActionTypeE::USE_SKILL, "claw"));
    EXPECT_EQ(messages->count(KernelNotifications::ROUND_ACTIONS_COLLECTED), 1);
}

TEST_F(FightRound, AKnockOutRetargetsAndDropsTheWaitingTurns) {
    const auto incoming = monsterOf("p2", OwnershipE::USER);
    const auto claw = turnOf(*opponent, CombatActionTypeE::USE_SKILL, "claw");
    claw->destinations.push_back(player);
    const auto bite = turnOf(*player, CombatActionTypeE::USE_SKILL, "bite");
    bite->action()->setStackSize(1);
    round->addTurnAction(*bite);
    round->addTurnAction(*claw);

    // The player's monster is out and incoming takes its place: first the opponent's claw, aimed
    // at the old monster, is pointed at the new one, then the old one's own bite is dropped.
    // Dropping it also takes the action's stack back from 1 to 0.
    round->bendTurns(opponent, player, incoming);
    round->removeTurnsFor(*player);

    ASSERT_EQ(round->turns().size(), 1u);
    EXPECT_EQ(round->turns().front()->getTarget(), incoming.get());
    EXPECT_EQ(bite->action()->stackSize(), 0);
}

}  // namespace
