/*
 * Covers the commands for fights between players: looking for an opponent, entering the arena, and
 * the lists of combat and news messages. Each test first calls startWith() with the rules it
 * wants, replaces the server's answer if it needs a special one, sends a message and lets the work
 * settle. The opponent search runs in two steps, a check of level and price and then the request
 * itself, and it either aborts, offers an opponent or answers with none. Besides the results, the
 * tests watch that the loader is released on refusals and errors too, since a screen may be held
 * by it.
 */
#include <optional>

#include "domain/proto/account.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/pvp.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/common/InboxMessages.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/controller/pvp/PvpCommands.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/world/StartCombatProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using K = KernelNotifications;

// The values the tests lean on are the level 5 needed to take part, the price of 20 for the next
// opponent and bronze as the only league.
constexpr auto PVP = R"(<pvp enabled="5" fightDuration="90">
    <opponents watchDuration="30"><opponent amount="1"><price amount="20" currency="free"/></opponent></opponents>
    <leagues><league id="bronze"><rankings min="0" max="999"/></league></leagues></pvp>)";

class PvpCommandsTest : public support::NetStateFixture {
protected:
    // Does the work other fixtures do in their constructor, because the rules differ from test to
    // test. It has to be the first call of a test: before it, neither the proxies nor the commands
    // are mapped.
    void startWith(const std::string& pvp) {
        // An empty text means that no rules file is written at all, which is how the missing
        // configuration is tried.
        if (!pvp.empty()) writeXml("pvp", pvp);
        // The order n1, n2, n3 and the different pictures let the news test tell sorting and
        // lookup apart.
        writeXml("news", R"(<news><item id="n1" pic="a"/><item id="n2" pic="b"/><item id="n3" pic="c"/></news>)");
        start();
        // These proxies are not part of the started state and are mapped here, ahead of the
        // commands.
        net->mapProxy<PvpConfigLoaderProxy>();
        net->mapProxy<StartCombatProxy>();
        fakeServer();
        mapPvpCommands(*net);
        messages->watch(K::REQUEST_PVP_OPPONENT_PROCEED, K::SHOW_NEED_MORE_CASH, K::ABORT_PVP_OPPONENT,
                        K::RESPONSE_PVP_OPPONENT, K::RELEASE_LOADER, K::RESPONSE_COMBAT_MESSAGES,
                        K::RESPONSE_NEWS_MESSAGES, K::RESPONSE_PVP_ENTER, K::AUTO_LOGOUT);
    }

    void check() {
        messages->sendKernel(K::REQUEST_PVP_OPPONENT_CHECK, PvpOpponentRequest{});
        settle();
    }
};

// The three rounds go through the conditions in order: level 4 is below the needed 5, then 19 is
// below the price of 20, then both are just met.
TEST_F(PvpCommandsTest, TheOpponentCheckAbortsBelowTheLevelAndOtherwiseAsksTheNextOpponentsPrice) {
    startWith(PVP);
    person->setLevel(4);
    check();
    // Below the level the abort is the only message, so the price is not even shown.
    EXPECT_EQ(messages->names(), std::vector<std::string>{"ABORT_PVP_OPPONENT"});

    // Without clearing, the abort of the first round would stay in the record of the later ones.
    messages->clear();
    person->setLevel(5);
    user->getBalance(CurrencyE::FREE).setAmount(19);
    check();
    ASSERT_EQ(messages->count(K::SHOW_NEED_MORE_CASH), 1);
    // Cancelling the dialog leads to the same message as a failed check, so the asking screen
    // needs only one way back.
    EXPECT_EQ(messages->last(K::SHOW_NEED_MORE_CASH).abort->noteName(), "ABORT_PVP_OPPONENT");

    user->getBalance(CurrencyE::FREE).setAmount(20);
    check();
    EXPECT_EQ(messages->count(K::REQUEST_PVP_OPPONENT_PROCEED), 1);
}

TEST_F(PvpCommandsTest, WithoutAPriceForTheNextOpponentTheCheckAborts) {
    startWith(R"(<pvp enabled="1"><opponents watchDuration="30"/></pvp>)");
    // The missing price is also logged as an error, and that entry is announced here as expected.
    // Level 1 is enough for these rules, so the level cannot be what aborts the check.
    log.expect("no price for the next opponent");
    person->setLevel(1);
    check();
    EXPECT_EQ(messages->names(), std::vector<std::string>{"ABORT_PVP_OPPONENT"});
}

TEST_F(PvpCommandsTest, AnOfferedOpponentComesWithItsTeamAndCountdownAndNoneFoundAnswersEmpty) {
    startWith(PVP);
    answer = [](const std::string&) {
        domain::PvpOpponentResponse offer;
        offer.mutable_person()->set_id("99");
        offer.mutable_person()->set_display_name("Rook");
        offer.mutable_team()->set_type(domain::Team::DEFENSE);
        offer.mutable_team()->add_slots("m1");
        offer.mutable_team()->add_slots("m2");
        return domain::Reply::of(offer);
    };
    // Without an id in the request the player's own id, 7, is sent; an id that is given, such as
    // 42 further down, goes out unchanged.
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{.id = "", .source = "test"});
    settle();
    EXPECT_EQ(requestsTo<domain::IdRequest>("CombatService/pvpOpponent").back().id(), "7") << "the player's own id";
    ASSERT_EQ(messages->count(K::RESPONSE_PVP_OPPONENT), 1);
    PvpOpponentVO* opponent = messages->last(K::RESPONSE_PVP_OPPONENT);
    ASSERT_TRUE(opponent && opponent->team());
    EXPECT_EQ(opponent->team()->teamType, "defense");
    EXPECT_EQ(opponent->team()->name, "Rook - offense");
    EXPECT_EQ(opponent->team()->allIds(), (std::vector<std::string>{"m1", "m2"}));
    // The offer names the team's monsters by id only, so the monsters themselves are still missing
    // at this point.
    EXPECT_TRUE(opponent->monster().empty());
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "pvp-opponent");

    // Finding nobody is a normal outcome and not a failure: the same response message is sent,
    // with a null opponent, and the loader is released a second time.
    answer = [](const std::string&) {
        domain::ErrorResponse none;
        none.set_type(domain::NO_OPPONENT_FOUND);
        return domain::Reply::of(none);
    };
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{.id = "42", .source = "test"});
    settle();
    EXPECT_EQ(requestsTo<domain::IdRequest>("CombatService/pvpOpponent").back().id(), "42");
    EXPECT_EQ(messages->count(K::RESPONSE_PVP_OPPONENT), 2);
    EXPECT_EQ(messages->last(K::RESPONSE_PVP_OPPONENT), nullptr);
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 2);
}

// One row of the entry test: the reward type in the server's answer, or no reward at all, and the
// type name the player should get.
struct EntryCase {
    std::optional<domain::Reward::RewardType> type;
    const char* expected;  // null: the entry brings no reward
};
// GoogleTest finds this function by its name and prints a failing row through it; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const EntryCase& row, std::ostream* out) {
    *out << (row.type ? domain::Reward::RewardType_Name(*row.type) : "no type") << " as "
         << (row.expected ? row.expected : "nothing");
}

// The fixture already derives from the test base class, so only the parameter interface is added
// to it.
class PvpEntryTest : public PvpCommandsTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(PvpEntryTest, EnteringIsSilentBelowTheLevelAndNamesOnlyCurrencyAndItemRewards) {
    const EntryCase& c = GetParam();
    startWith(PVP);
    // The row is captured by reference, which holds because GoogleTest keeps the parameter for the
    // whole test.
    answer = [&c](const std::string&) {
        domain::PvpEnterResponse reply;
        // Leaving the reward out of the message is a case of its own, different from a reward of a
        // type that is not passed on.
        if (c.type) {
            reply.mutable_reward()->set_type(*c.type);
            reply.mutable_reward()->set_amount(3);
            reply.mutable_reward()->set_sub_type("premium");
        }
        return domain::Reply::of(reply);
    };
    person->setLevel(4);
    messages->sendKernel(K::REQUEST_PVP_ENTER, std::string("arena"));
    settle();
    // Below the level the command stops before it calls the server, and the asker hears nothing.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages->count(K::RESPONSE_PVP_ENTER), 0);

    person->setLevel(5);
    messages->sendKernel(K::REQUEST_PVP_ENTER, std::string("arena"));
    settle();
    ASSERT_EQ(messages->count(K::RESPONSE_PVP_ENTER), 1);
    RewardVO* reward = messages->last(K::RESPONSE_PVP_ENTER);
    // The entry is still answered when there is no reward to show: the message comes, with a null
    // reward.
    if (!c.expected) {
        EXPECT_EQ(reward, nullptr);
        return;
    }
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->type(), c.expected);
    EXPECT_EQ(reward->amount(), 3);
    EXPECT_EQ(reward->subType(), "premium");
}

// Currency and items are passed on. Experience is a reward the server can name but the entry does
// not show, so it ends like an answer without any reward.
INSTANTIATE_TEST_SUITE_P(Rewards, PvpEntryTest,
                         testing::Values(EntryCase{domain::Reward::CURRENCY, "currency"},
                                         EntryCase{domain::Reward::FUNCTIONAL_ITEM, "fi"},
                                         EntryCase{domain::Reward::XP, nullptr}, EntryCase{std::nullopt, nullptr}));

TEST_F(PvpCommandsTest, AnInventoryErrorOnTheOpponentRequestLogsOutAndStillReleasesTheLoader) {
    startWith(PVP);
    answer = [](const std::string&) {
        domain::ErrorResponse error;
        // Unlike a search that finds nobody, this error means that the player has to log in again:
        // no opponent response is sent, and the server's reason goes along with the logout.
        error.set_type(domain::INVENTORY_ITEM);
        error.set_reason("stale");
        return domain::Reply::of(error);
    };
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{.id = "42", .source = "test"});
    settle();
    ASSERT_EQ(messages->count(K::AUTO_LOGOUT), 1);
    EXPECT_EQ(messages->last(K::AUTO_LOGOUT).reason, "stale");
    EXPECT_EQ(messages->count(K::RESPONSE_PVP_OPPONENT), 0);
    // The release must not depend on a usable answer, so it is checked on this path as well.
    EXPECT_EQ(messages->last(K::RELEASE_LOADER), "pvp-opponent");
}

TEST_F(PvpCommandsTest, AnOverlongRivalsNameAndTheTextsOfARefusalArriveCutAtTheEndOfACharacter) {
    startWith(PVP);
    // Two bytes a character, with one more byte, so that a cut by bytes would end inside a character.
    const std::string overlong = "x" + text::replaceAll(std::string(4096, '.'), ".", "ż");
    // Gives the expected text for a limit counted in characters: the x and characters - 1 letters
    // of two bytes. A limit of 3 gives 3 characters in 5 bytes. The letters start out as dots
    // because the string constructor can repeat only a single char.
    const auto cut = [&](std::size_t characters) {
        return "x" + text::replaceAll(std::string(characters - 1, '.'), ".", "ż");
    };
    answer = [&](const std::string&) {
        domain::PvpOpponentResponse offer;
        offer.mutable_person()->set_id("99");
        offer.mutable_person()->set_display_name(overlong);
        offer.mutable_team()->set_type(domain::Team::DEFENSE);
        return domain::Reply::of(offer);
    };
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{.id = "", .source = "test"});
    settle();
    PvpOpponentVO* opponent = messages->last(K::RESPONSE_PVP_OPPONENT);
    ASSERT_TRUE(opponent && opponent->team());
    EXPECT_EQ(opponent->person().name(), cut(TextLimits::PLAYER_NAME));
    // The name is cut before the ending is added, so the ending survives however long the name
    // was.
    EXPECT_EQ(opponent->team()->name, cut(TextLimits::PLAYER_NAME) + " - offense");

    answer = [&](const std::string&) {
        domain::ErrorResponse error;
        error.set_type(domain::CONFIGURATION);
        error.set_reason(overlong);
        // Reason and data arrive as the reason and the message of the logout, and each is cut to a
        // limit of its own.
        error.set_data(overlong);
        return domain::Reply::of(error);
    };
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{.id = "42", .source = "test"});
    settle();
    ASSERT_EQ(messages->count(K::AUTO_LOGOUT), 1);
    EXPECT_EQ(messages->last(K::AUTO_LOGOUT).reason, cut(TextLimits::ERROR_REASON));
    EXPECT_EQ(messages->last(K::AUTO_LOGOUT).message, cut(TextLimits::ERROR_MESSAGE));
}

// The answer names only the player's own side. The opponent and the opponent's team are left
// unset, and the message must still give an object that can be shown, without null pointers.
TEST_F(PvpCommandsTest, ACombatMessageWithoutOpponentOrTheirTeamShowsAnUnknownRivalWithNobody) {
    startWith(PVP);
    answer = [](const std::string&) {
        domain::CombatMessageResponse reply;
        auto& entry = *reply.add_messages();
        entry.set_type(domain::PVP_DEFENSE);
        entry.set_result(domain::CombatMessage::WIN);
        entry.mutable_own_team()->set_type(domain::Team::DEFENSE);
        entry.set_seconds_since_combat(0);
        entry.mutable_own()->set_id("7");
        entry.mutable_own()->set_display_name("Kira");
        return domain::Reply::of(reply);
    };
    messages->sendKernel(K::REQUEST_COMBAT_MESSAGES, MessageTypeE(MessageTypeE::PVP_DEFENSE));
    settle();
    ASSERT_EQ(messages->count(K::RESPONSE_COMBAT_MESSAGES), 1);
    const auto list = messages->last(K::RESPONSE_COMBAT_MESSAGES);
    ASSERT_EQ(list.size(), 1u);
    const auto& fight = list[0]->fight();
    EXPECT_TRUE(fight.won);
    // Placeholder id and name stand in for the missing opponent, and the league falls back to the
    // only configured one.
    EXPECT_EQ(fight.opponent->person().id(), "-1");
    EXPECT_EQ(fight.opponent->person().name(), "???");
    EXPECT_EQ(fight.opponentLeagueId, "bronze");
    // The team exists but has no slots, so code that walks through it needs no special case.
    EXPECT_TRUE(fight.opponent->team()->slots.empty());
    EXPECT_TRUE(fight.opponent->monster().empty());
    EXPECT_EQ(fight.own->id(), "7|0");
    EXPECT_EQ(fight.ownTeamType, "defense");
    EXPECT_EQ(list[0]->age(), 4294967295u);
}

TEST_F(PvpCommandsTest, WithoutTheRulesFileNothingOpensAndTheMessageListIsEmpty) {
    startWith("");
    log.expect("pvp configuration is missing");
    // Level 50 would pass any check of the level, so the abort comes from the missing rules alone.
    person->setLevel(50);
    check();
    EXPECT_EQ(messages->names(), std::vector<std::string>{"ABORT_PVP_OPPONENT"});
    // The list is answered empty and not left out, and it takes no server call to do so.
    messages->sendKernel(K::REQUEST_COMBAT_MESSAGES, MessageTypeE(MessageTypeE::STAGE));
    settle();
    ASSERT_EQ(messages->count(K::RESPONSE_COMBAT_MESSAGES), 1);
    EXPECT_TRUE(messages->last(K::RESPONSE_COMBAT_MESSAGES).empty());
    // The command cannot look for an opponent without rules, but the loader was taken before it
    // ran and has to be given back.
    messages->sendKernel(K::REQUEST_PVP_OPPONENT_PROCEED, PvpOpponentRequest{});
    settle();
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 1) << "no holder is left held";
    EXPECT_TRUE(calls.empty());
}

TEST_F(PvpCommandsTest, NewsFollowTheConfiguredOrderAndDropUnknownIds) {
    startWith(PVP);
    answer = [](const std::string&) {
        domain::NewsMessageResponse reply;
        // The answer is out of order and holds an id that is not configured. The result follows
        // the file, so n1 comes before n3; "gone" is dropped, and n2 is missing because the server
        // did not name it.
        reply.add_messages("n3");
        reply.add_messages("gone");
        reply.add_messages("n1");
        return domain::Reply::of(reply);
    };
    messages->sendKernel(K::REQUEST_NEWS_MESSAGES);
    settle();
    const auto news = messages->last(K::RESPONSE_NEWS_MESSAGES);
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0]->id(), "n1");
    EXPECT_EQ(news[1]->id(), "n3");
    // The server sends ids only; the picture comes from the configured entry of n3.
    EXPECT_EQ(news[1]->presentation(), "c");
}

}  // namespace
}  // namespace net
