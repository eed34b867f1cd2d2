/*
 * Plays fights against a game server held in the test's own process, and checks both its replies
 * and the player stored behind them. Each test begins with startAs and then sends combat logs as
 * protobuf text: a start entry, what happened in the rounds, and an end entry. The server keeps
 * the open fight between uploads, so one fight may span several calls, whose order matters. A
 * refused upload throws and so fails the test, while a log that is answered but not believed comes
 * back as INVALID.
 */
#include "devserver/GameFixture.h"
#include "kernel/combat/Seed.h"
#include "platform/core/numbers.h"

using namespace domain;
namespace players = devserver::players;

namespace {

constexpr auto UPLOAD = "CombatService/transferCombatLog";
const std::string ORB = R"(actions { type: USE_FUNCTIONAL_ITEM source: SELF id: "Convert_Small" })";
const std::string OPPONENT_ACTS = R"(actions { type: USE_SKILL source: OPPONENT id: "Tackle" })";
const std::string WON = R"(actions { type: END_STAGE id: "opponentDefeated" })";

// Doubled braces are fmt's escape for single ones. The id is put between quotes as it is, so it
// must hold no quote or backslash.
std::string entry(const std::string& type, const std::string& id, const std::string& source = "SELF") {
    return fmt::format(R"(actions {{ type: {} id: "{}" source: {} }})", type, id, source);
}

// The opponent loses 5 in each round; only the player's side varies. Entries can be joined with +,
// because each one adds another element to the repeated field `actions`.
std::string roundEnd(int ownDelta) {
    return fmt::format(
        "actions {{ type: ROUND_END hp_deltas {{ side: SELF hp_delta: {} }} hp_deltas {{ side: OPPONENT hp_delta: -5 "
        "}} }}",
        ownDelta);
}

class FightsTest : public GameFixture {
protected:
    CombatLogResponse upload(const std::string& log) { return call<CombatLogRequest, CombatLogResponse>(UPLOAD, log); }
    CombatLogResponse start(const std::string& stage) { return upload(entry("START_STAGE", stage)); }

    // Returns the reply to the victory alone. A refused start throws before the victory is sent.
    CombatLogResponse win(const std::string& stage) {
        start(stage);
        return upload(WON);
    }
};

TEST_F(FightsTest, TheTutorialFightBringsAMonsterAStarALevelAndAChest) {
    startAs(players::newcomer);
    const CombatLogResponse started = upload(entry("START_TUTORIAL", "1_1_1"));
    EXPECT_GE(started.back_pack().seed(), 1u);
    EXPECT_TRUE(started.back_pack().has_seed_index());
    EXPECT_EQ(started.results_size(), 0);

    const CombatLogResponse thrown = upload(roundEnd(-12) + entry("USE_FUNCTIONAL_ITEM", "Convert_Tutorial"));
    EXPECT_EQ(thrown.results(0).type(), CombatResult::CONTINUE);
    // A used-up item is listed with amount 0 rather than left out of the reply.
    EXPECT_EQ(thrown.back_pack().items(0).amount(), 0u);

    const CombatLogResponse ended = upload(roundEnd(-12) + entry("END_TUTORIAL", "opponentDefeated"));
    const BackPack& gains = ended.back_pack();
    EXPECT_EQ(ended.results(0).type(), CombatResult::OVER_VICTORY);
    EXPECT_EQ(ended.results(0).stage().stars(), 1);
    EXPECT_EQ(ended.results(0).stage().progress(), 30 + 40 + 40 - 60);
    // Both logs above report -12, yet the expected loss is 12 in all, not 24.
    EXPECT_EQ(gains.monster(0).current_health(), gains.monster(0).max_health() - 12);
    EXPECT_EQ(gains.monster(1).sku(), "Sproutle");
    EXPECT_EQ(gains.user_level(), 2u);
    EXPECT_EQ(gains.user_balances(0).value(), 300 + 45);
    EXPECT_EQ(gains.chamber(0).id(), 0);
    EXPECT_FALSE(gains.chamber(0).has_cooldown());
}

TEST_F(FightsTest, AnOrbCatchesOnlyAnOpponentThatDoesNotActAgain) {
    startAs(players::afterTutorial);
    // Marks 1_1_3 as defeated so that 1_1_4 is open without playing the stages before it.
    game.editPlayer([](devserver::Player& player) {
        player.level = 4;
        player.locations["1_1_3"].defeated = true;
    });

    start("1_1_4");
    upload(ORB);
    // The opponent's skill comes first, so it follows the orb of the previous upload and makes
    // that one fail. The second orb is thrown after the swap to Zapkit, and the opponent does
    // nothing more before the victory.
    upload(OPPONENT_ACTS + entry("SWAP_FORCED", "Zapkit", "OPPONENT") + ORB);
    upload(WON);

    EXPECT_FALSE(game.player().monsters.contains("Shellsurge"));
    EXPECT_EQ(game.player().monsters.at("Zapkit").level, 2);
    EXPECT_EQ(game.player().items.at("Convert_Small"), 3);
}

TEST_F(FightsTest, TheWildTeamIsTheOneThatTheClientDrawsFromTheSeed) {
    startAs(players::afterTutorial);
    std::set<std::string> met;
    // None of these fights is ended; each start takes the place of the fight left open before it.
    for (int fight = 0; fight < 20; ++fight) {
        // Repeats the client's draw: the seed from the reply feeds a new generator, whose first
        // roll picks the team. A roll of 0.31 gives 31, hence Zapkit; 0.72 gives 72, hence
        // Sproutle.
        kernel::Seed seed;
        seed.setSeed(static_cast<int>(start("1_1_1").back_pack().seed()));
        // With one star, the team of that star takes the rolls below 50.
        EXPECT_EQ(game.player().fight->opponent, numbers::round(100 * seed.random()) < 50 ? "Zapkit" : "Sproutle");
        met.insert(game.player().fight->opponent);
    }
    // Without this, the loop could pass with every roll on the same side of 50. The fixed chance
    // seed in startAs keeps the twenty draws the same from run to run.
    EXPECT_EQ(met.size(), 2u);
}

TEST_F(FightsTest, ADefeatLeavesEachMonsterWithItsOwnWoundsAndNoReward) {
    startAs(players::afterTutorial);
    const double sproutleHealth = game.player().monsters.at("Sproutle").health;
    start("1_1_2");
    // The order of entries decides who is hurt: -30 falls on Cindercub, which fights until the
    // forced swap, and -7 on Sproutle.
    const CombatLogResponse ended =
        upload(roundEnd(-30) + entry("SWAP_FORCED", "Sproutle") + roundEnd(-7) + entry("END_STAGE", "surrender"));

    EXPECT_EQ(ended.results(0).type(), CombatResult::OVER_DEFEAT);
    EXPECT_EQ(ended.results(0).stage().id(), "1_1_2");
    EXPECT_EQ(game.player().monsters.at("Cindercub").health, 0);
    EXPECT_EQ(game.player().monsters.at("Sproutle").health, sproutleHealth - 7);
    // Sizes are not negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(ended.back_pack().chamber_size() + ended.back_pack().user_balances_size(), 0);
}

TEST_F(FightsTest, AChestThatFindsTheChamberFullWaitsOutsideUntilTheNextFight) {
    startAs(players::veteran);
    // Slots count from 0, so id 3 is the fourth and last one. The next chest gets -1, which stands
    // for outside the chamber.
    EXPECT_EQ(win("1_1_1").back_pack().chamber(0).id(), 3);
    EXPECT_EQ(win("1_1_1").back_pack().chamber(0).id(), -1);
    EXPECT_TRUE(win("1_1_1").back_pack().chamber(0).has_rarity());

    // The id -1 opens the chest outside. Four are left afterwards, so the third win did not put a
    // second chest beside the one already waiting.
    call<IdRequest>("UserService/openChest", R"(id: "-1" rest: 60)");
    EXPECT_EQ(balance("premium"), 1'999);
    EXPECT_EQ(game.player().chests.size(), 4u);
}

TEST_F(FightsTest, WinningEachLocationOnceOpensTheNext) {
    startAs(players::newcomer);
    refused<CombatLogRequest>(UPLOAD, entry("START_STAGE", "1_1_2"));
    // A refused start would throw, so these loops also check that each stage is open when its turn
    // comes.
    for (const char* stage : {"1_1_1", "1_1_2", "1_1_3", "1_1_4"}) win(stage);

    upload(entry("START_DUNGEON", "1_1_1"));
    EXPECT_EQ(upload(entry("END_DUNGEON", "opponentDefeated")).results(0).dungeon().wait(), 600);
    // The dungeon has just been beaten and its wait of 600 is still running, so it cannot be
    // started again yet.
    refused<CombatLogRequest>(UPLOAD, entry("START_DUNGEON", "1_1_1"));
    for (const char* stage : {"1_1_5", "1_1_6", "1_1_7", "1_1_8"}) win(stage);

    upload(entry("START_BOSS", "1_1_1"));
    EXPECT_TRUE(upload(entry("END_BOSS", "opponentDefeated")).results(0).boss().defeated());
    refused<CombatLogRequest>(UPLOAD, entry("START_BOSS", "1_1_1"));
    for (const char* stage : {"1_2_1", "1_2_2", "1_2_3", "1_2_4"}) win(stage);

    const BootstrapResponse next = bootstrap();
    EXPECT_EQ(next.user().last_stage(), "1_2_4");
    EXPECT_EQ(next.continent().dungeons(0).active(), -2 * 3600);
}

TEST_F(FightsTest, ACooldownIsSkippedAtThePriceOfItsTrueLength) {
    startAs(players::veteran);
    upload(entry("START_DUNGEON", "1_1_1"));
    upload(entry("END_DUNGEON", "opponentDefeated"));
    game.advanceClock(540);
    const int coins = balance("free");

    // Of the wait of 600, 540 has passed, which leaves 60. A request that claims 10 is refused and
    // told the true rest; one that says 60 is accepted and costs 10 coins.
    EXPECT_EQ(refused<PayToSkipRequest>("UniverseService/payToSkip", R"(stage_id: "d1_1_1" rest: 10)").data(), "60");
    call<PayToSkipRequest>("UniverseService/payToSkip", R"(stage_id: "d1_1_1" rest: 60)");
    EXPECT_EQ(balance("free"), coins - 10);
    // Needs no expectation: it would throw if the dungeon were still closed.
    upload(entry("START_DUNGEON", "1_1_1"));
}

TEST_F(FightsTest, ALogThatCannotBeTrueIsInvalid) {
    startAs(players::afterTutorial);
    // No fight is open yet, so even a plain victory is INVALID. That is an ordinary reply, since
    // upload would throw on a refusal.
    EXPECT_EQ(upload(WON).results(0).type(), CombatResult::INVALID);
    for (const std::string& lie : {entry("USE_FUNCTIONAL_ITEM", "Convert_Large"), entry("SWAP_MONSTER", "Tidewyrm"),
                                   entry("SWAP_FORCED", "Tidewyrm", "OPPONENT")}) {
        // A new fight for each lie, so that INVALID cannot come merely from having no fight open.
        start("1_1_1");
        EXPECT_EQ(upload(lie + WON).results(0).type(), CombatResult::INVALID) << lie;
    }
    EXPECT_THAT(game.player().chests, testing::IsEmpty());
}

TEST_F(FightsTest, TheNextStartSettlesAnInterruptedFight) {
    startAs(players::afterTutorial);
    start("1_1_1");
    // The bootstrap request can carry combat entries too. The loss of 40 is applied before the
    // reply is made, and the open fight is then gone.
    const Monster wounded = bootstrap(roundEnd(-40)).monsters(0);
    EXPECT_EQ(wounded.current_health(), wounded.max_health() - 40);
    EXPECT_FALSE(game.player().fight);

    // An entry that cannot be played must not keep the player from starting: bootstrap throws if
    // it is refused.
    EXPECT_EQ(bootstrap(entry("START_STAGE", "nowhere")).person().level(), 2u);
}

TEST_F(FightsTest, APvpVictoryBringsRatingAndLoot) {
    startAs(players::veteran);
    upload(entry("START_PVP", "rival3"));
    EXPECT_EQ(upload(entry("END_PVP", "opponentDefeated")).user_rating(), 115u);
    EXPECT_EQ(balance("pvp"), 10);
}

}  // namespace
