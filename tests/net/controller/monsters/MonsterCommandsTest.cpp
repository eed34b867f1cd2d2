/*
 * Follows the monster commands from a message to the server call and back: instant healing,
 * training, filling up teams and handing out monsters and training points. Healing and training
 * have a check message, which goes on to the proceeding one only when the conditions are met; some
 * tests send the proceeding message directly to look at the answer alone. Monsters are put into
 * the inventory as the server would deliver them, and the commands work on those same objects.
 * Results are read from the watched messages, the recorded requests and the monsters themselves.
 */
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "kernel/analysis/AnalysisHook.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/trellisk.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/DialogRecords.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/user/UserBalanceVO.h"
#include "net/controller/monsters/MonsterCommands.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "platform/native/desktop/desktop.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;

// Keeps a single configured kind of monster; the tests own one or more of it under different ids.
class MonsterCommandsTest : public support::NetStateFixture {
protected:
    MonsterCommandsTest() {
        writeMonster("Sproutle", "earth", "common");
        start();
        fakeServer();
        mapMonsterCommands(*net);
        // Both the check's own results and the messages of the later steps are watched, so a test
        // can tell how far a command got.
        messages->watch(K::HEAL_MONSTER_INSTANTLY_PROCEED, K::SHOW_NEED_MORE_CASH, K::UPGRADE_MONSTER_PROCEED,
                        K::UPGRADE_MONSTER_SUCCESS, K::RELEASE_LOADER, K::RESPONSE_USER_MONSTERS,
                        K::RESPONSE_TRAINING_POINTS, K::ADD_ACTIVE_HINT);
    }

    InventoryProxy& inventory() const { return get<InventoryProxy>(); }

    // Puts a monster into the inventory and returns the inventory's own object, so changes made by
    // the commands show up in the returned reference.
    MonsterVO& own(const std::string& id, int level = 1) {
        inventory().addMonster(dto(id, "Sproutle", level), false);
        return *inventory().monsters().get(id);
    }

    void setFree(int amount) const { user->getBalance(CurrencyE::FREE).setAmount(amount); }
};

TEST_F(MonsterCommandsTest, AHealIsOfferedAtAPriceOfTheTimeLeftAndNeedsTheWholePrice) {
    // The hook is put in before anything is healed, because the end of the test reads the report
    // of the heal.
    Dudiz::screwHook(trellisk::ACCESS, *make<AnalysisHook>());
    domain::Monster hurt = dto("a_Sproutle", "Sproutle", 1, 50);
    hurt.set_max_health(100);
    // Half of the health is missing and the server gives 600 seconds until it is full; price and
    // request both follow from this time.
    hurt.set_seconds_to_max_health(600);
    inventory().addMonster(hurt, false);
    MonsterVO& monster = *inventory().monsters().get("a_Sproutle");
    // The time left is read back from the monster instead of taking the 600, and the price is
    // worked out by the same helper from that value. The test thus holds for whatever the monster
    // reports, as long as time and price are above zero.
    const int rest = monster.healthRegeneration().timeToMax();
    ASSERT_GT(rest, 0);
    const int price = BalanceUtils::calculateSkipTimeFreeAmount(rest);
    ASSERT_GT(price, 0);

    // One coin too few has to stop the heal, with the full price in the dialog and not just the
    // missing coin.
    setFree(price - 1);
    messages->sendKernel(K::HEAL_MONSTER_INSTANTLY_CHECK, &monster);
    EXPECT_EQ(messages->count(K::HEAL_MONSTER_INSTANTLY_PROCEED), 0);
    EXPECT_EQ(messages->last(K::SHOW_NEED_MORE_CASH).price->amount(), price);

    setFree(price);
    messages->sendKernel(K::HEAL_MONSTER_INSTANTLY_CHECK, &monster);
    EXPECT_EQ(messages->count(K::HEAL_MONSTER_INSTANTLY_PROCEED), 1);
    const auto heals = requestsTo<domain::InstantHealRequest>("MonsterService/instantHeal");
    ASSERT_EQ(heals.size(), 1u);
    // The seconds paid for go along in the request, and they must be the ones the price was based
    // on.
    EXPECT_EQ(static_cast<int>(heals[0].rest()), rest);
    EXPECT_EQ(monster.HP(), monster.MAXHP());
    const auto& reports = native::desktop().analytics->reports();
    ASSERT_FALSE(reports.empty());
    ASSERT_EQ(reports.back()["event"].text(), Dudiz::MONSTER_HEAL);
    const runtime::Json& report = reports.back()["parameters"];
    // The report counts the health gained: the monster began at 50, so it is the maximum minus 50.
    EXPECT_EQ(report["hpReceived"].number(), monster.MAXHP() - 50);
    EXPECT_TRUE(report.has("freeLeft") && report.has("premiumLeft")) << "it was paid for";
    EXPECT_FALSE(report.has("itemId")) << "no item was used";
}

TEST_F(MonsterCommandsTest, AnUpgradeIsOfferedOnlyOnceTheTrainingIsComplete) {
    MonsterVO& monster = own("a_Sproutle", 2);
    // The training progress is asked for below, so the monster goes through the proxy's request
    // before its points are set.
    get<MonsterProxy>().requestUserMonsters(ComplexityE::LOW);
    settle();
    // Plenty of money, so the refused check can only be due to the missing training.
    setFree(1000);
    // The training needs 20 points at level 2: 19 leave the progress below 1, and the next one
    // completes it.
    inventory().updateTrainingPoints("Sproutle", 19, false);
    ASSERT_LT(monster.trainingProgress(), 1);
    messages->sendKernel(K::UPGRADE_MONSTER_CHECK, &monster);
    EXPECT_EQ(messages->count(K::UPGRADE_MONSTER_PROCEED), 0);

    inventory().updateTrainingPoints("Sproutle", 20, false);
    messages->sendKernel(K::UPGRADE_MONSTER_CHECK, &monster);
    EXPECT_EQ(messages->count(K::UPGRADE_MONSTER_PROCEED), 1);
    // The check that passes leads straight on to the proceeding step, so one message from the test
    // ends in one call, one success and one release of the loader.
    EXPECT_EQ(requestsTo<domain::IdRequest>("MonsterService/train").size(), 1u);
    EXPECT_THAT(messages->payloads(K::UPGRADE_MONSTER_SUCCESS), ElementsAre("a_Sproutle"));
    EXPECT_THAT(messages->payloads(K::RELEASE_LOADER), ElementsAre("monster-train-service"));
}

TEST_F(MonsterCommandsTest, ARefusedTrainingReleasesTheLoadingScreenAndReportsNoSuccess) {
    MonsterVO& monster = own("a_Sproutle");
    // The server answers, but with an error as its result. That has to end the loading like a
    // success does, or the screen would stay blocked.
    answer = [](const std::string&) {
        domain::ResultResponse refused;
        refused.set_result(domain::ResultResponse::ERROR);
        return domain::Reply::of(refused);
    };
    // Sent directly, past the check, so neither training points nor money need to be set up.
    messages->sendKernel(K::UPGRADE_MONSTER_PROCEED, &monster);
    EXPECT_THAT(messages->payloads(K::RELEASE_LOADER), ElementsAre("monster-train-service"));
    EXPECT_EQ(messages->count(K::UPGRADE_MONSTER_SUCCESS), 0);
}

TEST_F(MonsterCommandsTest, TrainingHintsAtTheEquipmentThatTheNewLevelUnlocks) {
    MonsterVO& monster = own("a_Sproutle", 3);
    monster.setComplexity(ComplexityE::HIGH);
    // New and Glow ask for level 3, the level this monster is given, and are not equipped. Old
    // asks for level 1 and is equipped already, so it must not be hinted at.
    for (const auto& [sku, level, equipped] : {std::tuple{"New", 3, false}, std::tuple{"Old", 1, true}}) {
        auto skill = make<MonsterSkillVO>(sku, &monster);
        skill->setMinLevel(level);
        skill->setEquipped(equipped);
        monster.skills().set(sku, skill);
    }
    auto talent = make<MonsterTalentVO>("Glow", &monster);
    talent->setMinLevel(3);
    monster.talents().set("Glow", talent);

    messages->sendKernel(K::UPGRADE_MONSTER_PROCEED, &monster);
    EXPECT_TRUE(monster.equipmentHint());
    // Skills are listed before talents, divided by a bar; the hint itself is filed under the
    // monster's sku and not its id.
    EXPECT_EQ(monster.equipmentHintData, "New|Glow");
    EXPECT_EQ(messages->last(K::ADD_ACTIVE_HINT).id, "Sproutle");
}

TEST_F(MonsterCommandsTest, FillingUpTakesNoMonsterThatIsInATeamAlready) {
    // Four monsters for teams of three: the offense takes the first three by id, which leaves only
    // d for the defense.
    for (const auto* id : {"a_Sproutle", "b_Sproutle", "c_Sproutle", "d_Sproutle"}) own(id);
    messages->sendKernel(K::FILL_UP_TEAM, std::string(MonsterTeamVO::OFFENSE));
    // None of them is configured, so none carries a team mark: the teams themselves are asked.
    messages->sendKernel(K::FILL_UP_TEAM, std::string(MonsterTeamVO::DEFENSE));
    EXPECT_THAT(user->offenseTeam->allIds(), ElementsAre("a_Sproutle", "b_Sproutle", "c_Sproutle"));
    EXPECT_THAT(user->defenseTeam->allIds(), ElementsAre("d_Sproutle"));

    // The defense still has room, but every monster is in a team by now. Nothing changes, so no
    // third request is made.
    messages->sendKernel(K::FILL_UP_TEAM, std::string(MonsterTeamVO::DEFENSE));
    const auto changes = requestsTo<domain::ChangeTeamRequest>("MonsterService/changeTeam");
    ASSERT_EQ(changes.size(), 2u) << "nobody is left to fill up with";
    EXPECT_THAT(changes[1].defense_ids(), ElementsAre("d_Sproutle"));
}

TEST_F(MonsterCommandsTest, RequestsForThePlayersMonstersAndTheirPoints) {
    own("a_Sproutle");
    own("b_Sproutle");
    // One request object serves twice: first with a list of ids, then with no source at all, which
    // asks for all monsters.
    RequestMonstersVO request;
    request.source = std::vector<std::string>{"b_Sproutle"};
    messages->sendKernel(K::REQUEST_USER_MONSTERS, request);
    request.source = std::monostate{};
    messages->sendKernel(K::REQUEST_USER_MONSTERS, request);
    // Both requests are sent before the answers are waited for, so this also shows that they are
    // answered separately and in order.
    settle();
    const auto answers = messages->payloads(K::RESPONSE_USER_MONSTERS);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].size(), 1u);
    EXPECT_EQ(answers[1].size(), 2u) << "any source but ids means all";

    inventory().updateTrainingPoints("Sproutle", 7, false);
    // Points are kept by sku and do not need an owned monster: none of this kind is in the
    // inventory.
    inventory().updateTrainingPoints("Zapkit", 2, false);
    messages->sendKernel(K::REQUEST_TRAINING_POINTS, std::string("Sproutle"));
    // A sku without points is still answered, with an empty map, so the asker is not left waiting.
    // The request after it names no sku and gets the points of all.
    messages->sendKernel(K::REQUEST_TRAINING_POINTS, std::string("Puddlefin"));
    messages->sendKernel(K::REQUEST_TRAINING_POINTS, std::string());
    const auto points = messages->payloads(K::RESPONSE_TRAINING_POINTS);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].keys(), std::vector<std::string>{"Sproutle"});
    EXPECT_TRUE(points[1].empty());
    EXPECT_EQ(points[2].keys(), (std::vector<std::string>{"Sproutle", "Zapkit"}));
}

// Ids alone do not say which player the monsters belong to, and at high complexity their equipment
// would have to be asked for. The command therefore drops the request, with or without a callback.
TEST_F(MonsterCommandsTest, AnotherPlayersMonstersAskedForByIdAloneAreNotAnswered) {
    own("a_Sproutle");
    messages->watch(K::RESPONSE_PVP_MONSTERS);
    bool answered = false;
    RequestMonstersVO request;
    request.source = std::vector<std::string>{"a_Sproutle"};
    request.complexity = ComplexityE::HIGH;
    messages->sendKernel(K::REQUEST_PVP_MONSTERS, request);
    // The callback writes to a local variable by reference, which is still alive when settle()
    // runs any late answer.
    request.mapCallback = bind(messages.get(), [&answered](const MonsterMap&) { answered = true; });
    messages->sendKernel(K::REQUEST_PVP_MONSTERS, request);
    settle();
    EXPECT_EQ(messages->count(K::RESPONSE_PVP_MONSTERS), 0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(calls.empty()) << "whose equipment it would be is unknown";
}

}  // namespace
}  // namespace net
