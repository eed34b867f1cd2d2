/*
 * Plays the client's part against the development server: each test signs in as a prepared player,
 * sends requests written in protobuf text format by service and method name, and checks the
 * answer, the balance or a fresh bootstrap(). call() is for requests that get a normal response
 * and refused() for those that end in an ErrorResponse. Time and chance stand still unless a test
 * moves them through game, and editPlayer() changes the stored player directly to set up a case.
 * Steps within a test build on each other, so balances carry over from line to line.
 */
#include "devserver/GameFixture.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/pvp.pb.h"
#include "domain/proto/quest.pb.h"
#include "kernel/utils/PlayerName.h"

using namespace domain;
using devserver::Player;
using testing::ElementsAre;
namespace players = devserver::players;

namespace {

class CallsTest : public GameFixture {
protected:
    // Also checks for SUCCESS, so a bare call with its result ignored is still an assertion.
    // Further fields of the request go into more, in text format.
    BackPack byId(const std::string& name, const std::string& id, const std::string& more = {}) {
        const auto response = call<IdRequest>(name, fmt::format(R"(id: "{}" {})", id, more));
        EXPECT_TRUE(response.has_result() && response.result() == ResultResponse::SUCCESS);
        return response.back_pack();
    }

    ErrorResponse refusedId(const std::string& name, const std::string& id, const std::string& more = {}) {
        return refused<IdRequest>(name, fmt::format(R"(id: "{}" {})", id, more));
    }
};

TEST_F(CallsTest, AChestIsStartedThenCollectedOrPaidFor) {
    constexpr auto OPEN = "UserService/openChest";
    startAs(players::veteran);
    game.setChance([] { return 0; });

    EXPECT_EQ(byId(OPEN, "0").chamber(0).cooldown(), 60u);
    game.advanceClock(20);
    const ErrorResponse early = refusedId(OPEN, "0");
    // 20 of the 60 seconds have passed, and the refusal carries the 40 that remain.
    EXPECT_EQ(early.type(), LIMIT_EXCEEDED);
    EXPECT_EQ(early.data(), "40");

    // While another chest unlocks, the whole wait is paid: 4 for ten minutes. The chest gives 2 back.
    byId(OPEN, "1");
    EXPECT_EQ(balance("premium"), 2'000 - 4 + 2);

    // Now the full 60 seconds are over, so the same call collects instead of being refused, and
    // the premium balance stays at 1,998.
    game.advanceClock(40);
    const BackPack collected = byId(OPEN, "0");
    EXPECT_FALSE(collected.chamber(0).has_rarity());
    EXPECT_EQ(collected.user_balances(0).value(), balance("free"));
    EXPECT_EQ(collected.training_points_size(), 1);
    EXPECT_EQ(balance("premium"), 1'998);

    // No other chest is unlocking by now, so the first call only starts this one. The second gives
    // the rest of the wait and pays 11 to skip it; the chest returns 8. After that chest 2 is
    // empty and is refused like an id that is no chest at all.
    byId(OPEN, "2");
    byId(OPEN, "2", "rest: 1800");
    EXPECT_EQ(balance("premium"), 1'998 - 11 + 8);
    for (const char* empty : {"2", "x", "-1"}) EXPECT_EQ(refusedId(OPEN, empty).type(), INVALID_ARGUMENT);
}

TEST_F(CallsTest, TheDailyBonusComesOnceADayAndAStreakBreaks) {
    startAs(players::afterTutorial);
    // Today's bonus has already been given to this player.
    refused<NoOpRequest>("UserService/claimDailyBonus");

    // Twelve hours on, a new day has just begun, as the full 86400 seconds to the next one show.
    game.advanceClock(devserver::Seconds{12} * 3600);
    const BackPack secondDay = call<NoOpRequest>("UserService/claimDailyBonus").back_pack();
    EXPECT_EQ(secondDay.daily_bonus().ShortDebugString(),
              "login_count_row: 2 delta_next_day: 86400 days_played: 2 supplied: true");
    EXPECT_EQ(game.player().items.at("Convert_Medium"), 3);

    // Two days on, one day has passed without a login: the row falls back to 1, while days_played
    // counts only the days with one and goes from 2 to 3. The new bonus is not yet claimed, so
    // supplied is false.
    game.advanceClock(devserver::Seconds{2} * 86400);
    EXPECT_EQ(bootstrap().daily_bonus().ShortDebugString(),
              "login_count_row: 1 delta_next_day: 86400 days_played: 3 supplied: false");
}

TEST_F(CallsTest, StoriesAndTutorialsAreRememberedAndPayOnce) {
    startAs(players::newcomer);
    EXPECT_FALSE(call<StoryStepRequest>("QuestService/setStoryStep", R"(id: "Intro" step: 3)").has_back_pack());
    // A step of -1 keeps the story out of the list: "Rift" is absent below, while "Intro" appears
    // with its step as "Intro_3".
    call<StoryStepRequest>("QuestService/setStoryStep", R"(id: "Rift" step: -1)");
    call<MarkTutorialRequest>("QuestService/markMiniGame", R"(id: "timing" done: true)");
    EXPECT_EQ(byId("QuestService/payoutTutorial", "SettingOut").items_size(), 2);
    // Asking again succeeds but brings no items, so a repeated request is harmless.
    EXPECT_EQ(byId("QuestService/payoutTutorial", "SettingOut").items_size(), 0);
    EXPECT_TRUE(bootstrap().daily_bonus().supplied());

    // For the tutorial, step -1 marks its end. Until then the daily bonus is reported as supplied;
    // this answer is the first to offer it.
    const auto last = call<TutorialStepRequest>("QuestService/setTutorialStep", R"(id: "SettingOut" step: -1)");
    EXPECT_TRUE(last.back_pack().has_daily_bonus() && !last.back_pack().daily_bonus().supplied());
    const User user = bootstrap().user();
    EXPECT_THAT(user.stories(), ElementsAre("Dawn_0", "Hollow_0", "Intro_3"));
    EXPECT_EQ(user.mini_games_size(), 3);
    EXPECT_TRUE(user.initial_tutorial_completed());
}

TEST_F(CallsTest, TrainingCostsPointsAndCoinsAndPremiumCoversAShortfall) {
    constexpr auto TRAIN = "MonsterService/train";
    startAs(players::veteran);
    // The price is 540 coins; with 40 in hand 500 are missing, which premium covers for 44. The
    // free balance ends at 0, not below.
    game.editPlayer([](Player& player) { player.balances["free"] = 40; });

    // A rare monster of level 12 costs 1.5 x 360, and 500 missing coins cost 44.
    const BackPack trained = byId(TRAIN, "1_Stormowl");
    EXPECT_EQ(trained.monster(0).level(), 13u);
    EXPECT_EQ(trained.training_points(0).points(), 80u);
    EXPECT_EQ(balance("free"), 0);
    EXPECT_EQ(balance("premium"), 2'000 - 44);

    EXPECT_EQ(refusedId(TRAIN, "1_Stormowl").type(), INSUFFICIENT_TRAINING_POINTS);
    EXPECT_EQ(refusedId(TRAIN, "2_Zapkit").type(), INVALID_ARGUMENT);
    // The training above used up the coins, so with premium at 0 as well nothing can pay for
    // Zapkit.
    game.editPlayer([](Player& player) { player.balances["premium"] = 0; });
    EXPECT_EQ(refusedId(TRAIN, "1_Zapkit").type(), INSUFFICIENT_BALANCE);
}

TEST_F(CallsTest, MonstersRecoverWithTimeOrForCoins) {
    startAs(players::afterTutorial);
    game.editPlayer([](Player& player) { player.monsters["Cindercub"].health = 0; });
    game.advanceClock(30);
    const Monster resting = bootstrap().monsters(0);
    // Health grows evenly from 0 to the maximum over seconds_to_max_health, so after 30 seconds it
    // is 30 shares of it.
    EXPECT_DOUBLE_EQ(resting.current_health(), 30.0 * resting.max_health() / resting.seconds_to_max_health());

    // The request states how long the client believes is left. Five seconds is too little, so the
    // server refuses and returns the true rest, the whole time less 30; 90 is enough and costs 12
    // coins.
    const auto tooCheap =
        refused<InstantHealRequest>("MonsterService/instantHeal", R"(monster_id: "1_Cindercub" rest: 5)");
    EXPECT_NEAR(std::stoi(tooCheap.data()), resting.seconds_to_max_health() - 30, 1);
    const auto healed = call<InstantHealRequest>("MonsterService/instantHeal", R"(monster_id: "1_Cindercub" rest: 90)");
    EXPECT_EQ(healed.back_pack().monster(0).current_health(), resting.max_health());
    EXPECT_EQ(balance("free"), 500 - 12);
}

TEST_F(CallsTest, EquipmentChangesSlotBySlotWithinWhatIsUnlocked) {
    constexpr auto CHANGE = "MonsterService/changeEquipment";
    const std::string cindercub = R"(monster_id: "1_Cindercub" )";
    startAs(players::veteran);
    // A request without slots is accepted and changes nothing.
    call<MonsterEquipmentChangeRequest>(CHANGE, cindercub);
    // Only the slots named here change. Skill 1 comes without a value and is emptied, so the list
    // below jumps from 0 to 2, while skills 2 and 3 keep what the veteran had. An index left out,
    // as for the talent, counts as 0.
    call<MonsterEquipmentChangeRequest>(CHANGE, cindercub + R"(
        slots { type: SKILL index: 0 value: "Ember" } slots { type: SKILL index: 1 }
        slots { type: MASTERY index: 0 value: "Power" } slots { type: TALENT value: "Nimble" })");

    std::vector<std::string> slots;
    const auto equipment = call<MonsterEquipmentInventoryRequest, MonsterEquipmentInventoryResponse>(
        "InventoryService/getMonsterEquipment", cindercub);
    for (const EquipmentSlot& slot : equipment.slots())
        slots.push_back(fmt::format("{} {}", slot.index(), slot.value()));
    EXPECT_THAT(slots, ElementsAre("0 Ember", "2 Screech", "3 MeteorSlam", "0 Power", "0 Nimble"));

    // Sent one at a time, so that one bad slot cannot hide that another would have been accepted.
    for (const char* slot :
         {R"(type: SKILL value: "Splash")", R"(type: SKILL index: 4)", R"(type: TALENT value: "SecondWind")",
          R"(type: MASTERY index: 3 value: "Power")", R"(type: MASTERY index: 1 value: "Power")"})
        EXPECT_EQ(refused<MonsterEquipmentChangeRequest>(CHANGE, cindercub + "slots {" + slot + "}").type(),
                  INVENTORY_ITEM)
            << slot;
}

TEST_F(CallsTest, TeamsHoldUpToThreeOwnMonstersOnceEach) {
    constexpr auto CHANGE = "MonsterService/changeTeam";
    startAs(players::veteran);
    call<ChangeTeamRequest>(CHANGE, R"(offense_ids: ["1_Zapkit", "1_Cindercub"] defense_ids: "1_Zapkit")");
    EXPECT_THAT(bootstrap().user().team(0).slots(), ElementsAre("1_Zapkit", "1_Cindercub"));

    // Each list breaks one rule: the same monster twice, a monster that the player does not own,
    // and four where three fit.
    for (const char* ids :
         {R"("1_Zapkit", "1_Zapkit")", R"("1_Tidewyrm")", R"("1_Zapkit", "1_Sproutle", "1_Pyrowing", "1_Stormowl")"})
        refused<ChangeTeamRequest>(CHANGE, fmt::format("offense_ids: [{}]", ids));
}

TEST_F(CallsTest, AHarvestedSpotWaitsInMinutesAndIsRefusedInSeconds) {
    constexpr auto HARVEST = "UniverseService/harvestSpot";
    startAs(players::veteran);
    // The answer to a harvest gives the wait in minutes, 5. The refusal and the continent give
    // seconds: 300 less the 100 that passed is 200. A caller must not mix the two.
    EXPECT_EQ(byId(HARVEST, "1_1_1").spots(0).wait(), 5);
    EXPECT_THAT(balance("free") - 20'000, testing::AllOf(testing::Ge(60), testing::Le(120)));

    game.advanceClock(100);
    EXPECT_EQ(refusedId(HARVEST, "1_1_1").data(), "200");
    EXPECT_EQ(bootstrap().continent().spots(0).wait(), 200);
    EXPECT_EQ(refusedId(HARVEST, "1_2_2").type(), INVALID_ARGUMENT);
}

// The pin over a spot shows the amount that the continent reports, and a harvest pays that, however the dice fall.
TEST_F(CallsTest, ASpotPaysWhatItsPinShows) {
    startAs(players::veteran);
    for (const double chance : {0.0, 0.5, 0.99}) {
        game.setChance([chance] { return chance; });
        // Makes the spot ready again; otherwise the harvest of the round before would still hold
        // it back.
        game.editPlayer([](Player& player) { player.spotsReadyAt.clear(); });
        const int shown = bootstrap().continent().spots(0).amount();
        EXPECT_EQ(shown, 60) << chance;
        const int before = balance("free");
        byId("UniverseService/harvestSpot", "1_1_1");
        EXPECT_EQ(balance("free") - before, shown) << chance;
    }
}

TEST_F(CallsTest, TheShopChargesSalePricesAndKeepsItsLimits) {
    constexpr auto BUY = "ShopService/buy";
    startAs(players::afterTutorial);
    EXPECT_THAT(bootstrap().sales(0).targets(), ElementsAre("bundle_StarterKit"));
    // On sale the kit costs 24 of the 50 premium.
    byId(BUY, "StarterKit");
    EXPECT_EQ(balance("premium"), 50 - 24);
    EXPECT_EQ(byId(BUY, "AdoptZapkit").monster(0).sku(), "Zapkit");

    // Raised so that the refusals below come from the shop's limits and not from an empty purse.
    game.editPlayer([](Player& player) { player.balances["premium"] = 1'000; });
    for (const char* sku : {"StarterKit", "AdoptZapkit", "AdoptStormowl", "TutorialOrb"})
        EXPECT_EQ(refusedId(BUY, sku).type(), SHOP_RESTRICTION) << sku;
    // Amounts are listed by type: AdoptZapkit was bought too, but does not appear among the
    // bundles.
    const auto bought =
        call<ProductAmountsRequest, ProductAmountsResponse>("ShopService/getBoughtAmounts", R"(type: "bundle")");
    EXPECT_EQ(bought.ShortDebugString(), R"(back_pack { } amounts { sku: "StarterKit" amount: 1 })");
}

TEST_F(CallsTest, AStorePurchaseIsCreditedOncePerTransaction) {
    constexpr auto VALIDATE = "UserService/validatePurchase";
    startAs(players::afterTutorial);
    // The repeated "a" is answered like a success, so a client may safely send a purchase again,
    // but it adds nothing: two credits of 550, not three.
    for (const char* transaction : {"a", "a", "b"})
        call<PurchaseRequest>(VALIDATE, fmt::format(R"(sku: "app.premium.550" transaction_id: "{}")", transaction));
    EXPECT_EQ(balance("premium"), 50 + 2 * 550);
    refused<PurchaseRequest>(VALIDATE, R"(sku: "app.premium.999999" transaction_id: "c")");
}

TEST_F(CallsTest, AchievementsPayByThemselvesOrWhenCollected) {
    constexpr auto COLLECT = "QuestService/collectAchievementReward";
    startAs(players::afterTutorial);
    game.editPlayer([](Player& player) { player.balances["free"] = 600; });
    byId("ShopService/buy", "AdoptZapkit");
    // The second adoption completes an achievement that pays by itself: its reward already counts
    // as collected in the answer to the purchase, and premium rises from 50 to 60.
    EXPECT_EQ(byId("ShopService/buy", "AdoptPuddlefin").achievements(0).rewards_collected(), 1u);
    EXPECT_EQ(balance("premium"), 60);

    // This reward has to be asked for, and a second request for it is refused.
    call<CollectRewardRequest, CollectAchievementRewardResponse>(COLLECT, R"(source_id: "veteran")");
    EXPECT_EQ(balance("free"), 100);
    EXPECT_EQ(refused<CollectRewardRequest>(COLLECT, R"(source_id: "veteran")").type(), ACHIEVEMENT);
}

TEST_F(CallsTest, AccountSettingsStickAndTheThirdChangeOfSideCosts) {
    startAs(players::veteran);
    // The first two changes are free and the third takes 500 of the 2,000 premium.
    for (const char* side : {"side: EVOLUTION", "side: PRIME", "side: EVOLUTION"})
        call<SelectSideRequest>("UserService/selectSide", side);
    call<SetLanguageRequest>("UserService/setLanguage", R"(language: "lt")");
    // Reported as ERROR in a normal response, not as a refusal, hence call() and not refused().
    EXPECT_EQ(call<IdRequest>("UserService/setName", R"(id: " x ")").result(), ResultResponse::ERROR);

    // Signing in with another language does not replace the one that the player chose.
    game.signIn({.identifier = "tester", .language = "fr"});
    EXPECT_EQ(bootstrap().user().locale(), "lt");
    EXPECT_EQ(bootstrap().person().side(), Person::EVOLUTION);
    EXPECT_EQ(balance("premium"), 1'500);
}

// The change-name popup counts a name in the same way, so that it never sends one that is refused.
TEST_F(CallsTest, ANameIsCountedInCodePointsWithoutTheBlanksAroundItAndKeptWithoutThem) {
    startAs(players::veteran);
    // One code point in four bytes. Counting bytes would accept a single dragon, which is too
    // short, and refuse MAXIMUM of them, which still fit.
    const std::string dragon = "\xF0\x9F\x90\x89";
    std::string most;
    for (std::size_t i = 0; i < kernel::PlayerName::MAXIMUM; ++i) most += dragon;
    // As written in the request, and the name kept, if any.
    const std::pair<std::string, std::optional<std::string>> names[] = {{" x ", std::nullopt},
                                                                        {dragon, std::nullopt},
                                                                        {" \\t" + dragon + "x ", dragon + "x"},
                                                                        {" " + most + " ", most},
                                                                        {most + dragon, std::nullopt}};
    // The doubled backslash leaves an escape for the text format to read, so the server receives a
    // real tab before the name and must strip it like a space. A refused name leaves the one
    // before in place.
    for (const auto& [written, kept] : names) {
        const std::string before = game.player().name;
        const auto result = call<IdRequest>("UserService/setName", fmt::format(R"(id: "{}")", written)).result();
        EXPECT_EQ(result, kept ? ResultResponse::SUCCESS : ResultResponse::ERROR) << written;
        EXPECT_EQ(game.player().name, kept.value_or(before)) << written;
    }
}

TEST_F(CallsTest, RivalsFillTheLeaderboardAndCanBeInspected) {
    startAs(players::veteran);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((call<NoOpRequest, LeaderboardResponse>("UserService/leaderboard").entry(2).id()), "1");

    const auto offer = call<IdRequest, PvpOpponentResponse>("CombatService/pvpOpponent", R"(id: "1")");
    // The monster's id comes from the offer, so the call that lists one's own equipment also has
    // to know the opponent's monsters.
    const auto equipment = call<MonsterEquipmentInventoryRequest, MonsterEquipmentInventoryResponse>(
        "InventoryService/getMonsterEquipment", fmt::format(R"(monster_id: "{}")", offer.team().slots(0)));
    EXPECT_GT(equipment.slots_size(), 0);
    EXPECT_EQ(refusedId("CombatService/pvpOpponent", "nobody").type(), NO_OPPONENT_FOUND);
}

}  // namespace
