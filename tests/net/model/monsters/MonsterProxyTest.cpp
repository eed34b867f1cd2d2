/*
 * Checks how wild, owned and rival monsters are loaded, equipped, put into teams and drawn for a
 * fight. The fixture writes a small set of XML files, starts the net state on them and builds a
 * stage with two star levels. A test then makes a request, calls settle() so that pending loads
 * end, and reads the answer from the last message or from a bound callback. Records are shared
 * between requests, so a reference taken early shows what later requests did to it. The seed is
 * one shared generator, and the tests that draw a team set it first.
 */
#include "domain/proto/inventory.pb.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combat/Seed.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "support/net/NetStateFixture.h"

namespace net {
namespace {

using namespace kernel;
using testing::ElementsAre;
using K = KernelNotifications;

// A chance of 0 marks a team without a chance of its own; it gets a share of what the other teams
// leave. Each level is stored under the sku, next to the slot that names it.
Ref<MonsterTeamVO> team(const std::string& name, int chance, const std::vector<std::pair<std::string, int>>& members) {
    auto vo = make<MonsterTeamVO>("stage");
    vo->name = name;
    vo->chance = chance;
    for (const auto& [sku, level] : members) {
        vo->addSlot(sku);
        vo->addMonsterLevel(sku, level);
    }
    return vo;
}

// Keeps the order of the list, so that the tests can compare the order of the teams as well as
// their presence.
std::vector<std::string> names(const TeamChances& list) {
    std::vector<std::string> found;
    for (const auto& vo : list.teams) found.push_back(vo->name);
    return found;
}

class MonsterProxyTest : public support::NetStateFixture {
protected:
    MonsterProxyTest() {
        writeMonster("Cindercub", "fire", "rare");
        writeMonster("Sproutle", "earth", "common", "dragon", 5);
        // The sortKey puts Sproutle (1) before Cindercub (3), but the collection test expects the
        // owned Sproutle after Cindercub, because an owned monster sorts by its own file. Hidden
        // is there for its role alone: a player's collection must leave it out.
        writeXml("monsters/monsters", R"(<monsters>
            <monster id="Cindercub" element="fire" rarity="rare" sortKey="3" continent="1" power="10;2"/>
            <monster id="Sproutle" element="earth" rarity="common" type="dragon" sortKey="1" continent="1"/>
            <monster id="Hidden" element="air" rarity="epic" sortKey="2" role="admin"/></monsters>)");
        // Tackle stands only in this shared list, so a Cindercub that carries it has it from here.
        // Ember stands in both lists with different levels, 1 here and 2 in the monster's own
        // list, which shows which entry counts.
        writeXml("accesses/all", R"(<accesses><access type="monsterskill" id="Tackle" minLevel="1" index="0"/>
            <access type="monsterskill" id="Ember" minLevel="1" index="0"/></accesses>)");
        // The monster's own list wins over "all" for Ember.
        writeXml("accesses/Cindercub", R"(<accesses><access type="monsterskill" id="Ember" minLevel="2" index="1"/>
            <access type="monsterskill" id="Blaze" minLevel="3" index="2"/>
            <access type="monsterskill" id="Scorch" minLevel="3" index="5"/>
            <access type="monsterskill" id="Spark" minLevel="2" index="9"/>
            <access type="monsterskill" id="Inferno" minLevel="9" index="3"/>
            <access type="monsterskill" id="Uninstalled" minLevel="1" index="8"/>
            <access type="monstertalent" id="Warmth" minLevel="1" index="0"/>
            <access type="monstertalent" id="Glow" minLevel="4" index="0"/></accesses>)");
        // Uninstalled is in the access list above but gets no file here; the first test relies on
        // that gap. A maxcharges of 0 is read as no limit, which the action test checks on Tackle.
        for (const auto* skill : {"Tackle", "Blaze", "Scorch", "Spark", "Inferno"}) {
            writeXml(std::string("monsterskills/") + skill, R"(<skill damage="10" maxcharges="0" cooldown="2"/>)");
        }
        // The one skill with limited charges, a sorting formula, a precondition and masteries.
        // Ember_a with minLevel 0 is open as soon as the skill is.
        writeXml("monsterskills/Ember", R"(<skill damage="12" maxcharges="3" cooldown="1" kind="unique">
            <combat><sorting>0.7</sorting><preconditions><param attr="hpPercentBelow=50"/></preconditions></combat>
            <masteries><mastery id="Ember_a" minLevel="0" damage="20"/><mastery id="Ember_b" minLevel="1" damage=""/>
            </masteries></skill>)");
        writeXml("monstertalents/Warmth", R"(<talent element="fire"/>)");
        writeXml("monstertalents/Glow", R"(<talent/>)");
        // No access list names this talent. It reaches the actions of a wild monster all the same,
        // as a passive one, so its file has to exist.
        writeXml("monstertalents/Evil_Talent", R"(<talent id="Evil_Talent" rarity="epic"/>)");
        writePackageFile("data/assets/animations/empty.json", "{}");
        // The files above are written before the start, so whatever reads the package from here on
        // finds the full set.
        start();

        auto continent = make<ContinentVO>(nullptr, "1_1");
        stage = make<StageVO>(*continent, "1_1_1");
        // The keys of teams are star levels. Cindercub is in both teams, at level 5 here and at
        // level 4 in the next, so that a test can tell which team set its level.
        stage->teams[0] = {team("stage 1_1_1 | star 0", 0, {{"Cindercub", 5}})};
        // With 60 here and 0 for the other team, the ranges at one star are 0 to 59 for this team
        // and 60 to 100 for the team of star 0.
        stage->teams[1] = {team("stage 1_1_1 | star 1", 60, {{"Sproutle", 3}, {"Cindercub", 4}})};
        messages->watch(K::RESPONSE_STAGE_MONSTERS, K::RESPONSE_MONSTER_COLLECTION, K::ADD_NEW_FLAG);
    }

    MonsterProxy& monsters() const { return get<MonsterProxy>(); }

    // Waits for the loads and returns the map of the latest response. Two calls return two maps,
    // but the records in them are the same objects.
    MonsterMap requestStage(ComplexityE complexity) {
        monsters().requestStageMonsters(complexity, *stage);
        settle();
        return messages->last(K::RESPONSE_STAGE_MONSTERS);
    }

    // The result follows the order of the skill map, not that of the slots, so callers should
    // compare it without regard to order.
    static std::vector<std::string> equippedSkills(const MonsterVO& monster) {
        std::vector<std::string> skus;
        for (const auto& [sku, skill] : monster.skills()) {
            if (skill->equipped()) skus.push_back(sku);
        }
        return skus;
    }

    Ref<StageVO> stage;
};

TEST_F(MonsterProxyTest, ALocationRequestConfiguresItsWildMonstersStageByStage) {
    const MonsterMap low = requestStage(ComplexityE::LOW);
    ASSERT_THAT(low.keys(), ElementsAre("Cindercub", "Sproutle"));
    // This reference stays good for the whole test, and the later request changes the record
    // behind it. That is why the checks after the HIGH request still go through cub.
    MonsterVO& cub = *low.get("Cindercub");
    EXPECT_EQ(cub.complexity(), ComplexityE::LOW);
    EXPECT_EQ(cub.rarity(), RarityE::RARE);
    // The power attribute "10;2" is split at the semicolon and kept as text.
    EXPECT_THAT(cub.powerFallback, ElementsAre("10", "2"));
    EXPECT_EQ(cub.side(), UserSideE::EVOLUTION);

    const MonsterMap high = requestStage(ComplexityE::HIGH);
    // One record per sku, shared by every team and every request.
    EXPECT_EQ(high.get("Cindercub").get(), &cub);
    // The record was raised from LOW in place; a second record at HIGH would leave this one
    // behind.
    EXPECT_EQ(cub.complexity(), ComplexityE::HIGH);
    // The last team that names it decides its level.
    EXPECT_EQ(cub.level(), 4);
    EXPECT_EQ(cub.HP(), cub.MAXHP());
    // The shared list says 1 and the monster's own list says 2.
    EXPECT_EQ(cub.skills().get("Ember")->minLevel(), 2);
    EXPECT_FALSE(cub.skills().contains("Uninstalled")) << "equipment without its file is left out";
    // The highest unlocked first, and of two with the same level the one of higher index: Inferno is locked.
    EXPECT_THAT(equippedSkills(cub), testing::UnorderedElementsAre("Scorch", "Blaze", "Ember", "Spark"));
    // Both talents are open at level 4, since a minLevel equal to the level is enough, but only
    // the one with the higher minLevel is equipped.
    EXPECT_TRUE(cub.talents().get("Glow")->equipped());
    EXPECT_FALSE(cub.talents().get("Warmth")->equipped());
    // Wild monsters never get "new" marks.
    EXPECT_EQ(messages->count(K::ADD_NEW_FLAG), 0);

    bool answered = false;
    monsters().requestStageMonsters(ComplexityE::HIGH, *stage,
                                    bind(messages.get(), [&](const MonsterMap&) { answered = true; }));
    EXPECT_TRUE(answered) << "with nothing to load, the answer comes within the call";
}

TEST_F(MonsterProxyTest, TheSkillFileGivesActionsTheirChargesRatingsAndConditions) {
    auto opponents = make<DungeonVO>(*make<ContinentVO>(nullptr, "1_1"), "1_1_1");
    opponents->teams[0] = {team("dungeon 1_1_1", 0, {{"Cindercub", 2}})};
    // The combat team is built from the monsters' records, so they have to be loaded with their
    // equipment before createLocationCombatTeam is called.
    monsters().requestDungeonMonsters(ComplexityE::HIGH, *opponents);
    settle();
    // The dungeon has a single team, whose range is the whole hundred, so the number drawn does
    // not affect the outcome. The seed is set only to start from a known state.
    Seed::instance().setSeed(1);
    const auto combatTeam = monsters().createLocationCombatTeam(*opponents);
    ASSERT_TRUE(combatTeam);
    const CombatMonsterVO& cub = *combatTeam->active();
    EXPECT_EQ(cub.monster->level(), 2);

    std::vector<std::string> uids;
    for (const auto& action : cub.actions) uids.push_back(action->uid);
    // At level 2 only Tackle, Ember and Spark are open; a wild monster carries the Evil_Talent, and the swap comes
    // last.
    EXPECT_THAT(uids, ElementsAre("Tackle", "Ember", "Spark", "Warmth", "Evil_Talent", "Cindercub"));
    // The indexes here and below rest on the order just checked: 0 is Tackle, 1 Ember, 4 the
    // Evil_Talent and 5 the swap, whose uid reads Cindercub.
    const ActionVO& ember = *cub.actions[1];
    EXPECT_EQ(ember.totalCount, 3);
    EXPECT_EQ(cub.actions[0]->totalCount, ActionVO::UNLIMITED);
    EXPECT_EQ(ember.sortingFormula, "0.7");
    // The file holds "hpPercentBelow=50" in one attribute; the part before the equals sign becomes
    // the key and the rest a number.
    EXPECT_EQ(ember.preconditions.keys(), std::vector<std::string>{"hpPercentBelow"});
    EXPECT_EQ(ember.preconditions.get("hpPercentBelow"), 50);
    EXPECT_TRUE(cub.actions[4]->isPassive);
    EXPECT_EQ(cub.actions[5]->logType, CombatActionTypeE::SWAP_MONSTER);
    // The swap is one of the monster's actions, yet it is marked as not listed in the fight, so
    // code that shows actions has to look at this mark.
    EXPECT_FALSE(cub.actions[5]->listedInFight);
}

TEST_F(MonsterProxyTest, ChancesPutTheTeamsWithoutOneLastAndShareWhatIsLeft) {
    struct Case {
        std::vector<int> chances;
        // The lower end of each range, in the order of the resulting list. Teams without a chance
        // stand last there, wherever they stood in the input.
        std::vector<double> starts;
    };
    // In the first case 50 and 30 leave 20, so the two teams without a chance get 10 each and
    // start at 80 and 90. In the second, a third of 100 is cut to 33, giving 0, 33 and 66. In the
    // third, 60 and 40 use up everything, and the team without a chance starts at 100.
    const Case cases[] = {
        {{50, 30, 0, 0}, {0, 50, 80, 90}},
        {{0, 0, 0}, {0, 33, 66}},
        {{0, 60, 40}, {0, 60, 100}},
    };
    for (const auto& [chances, starts] : cases) {
        auto dungeon = make<DungeonVO>(*make<ContinentVO>(nullptr, "1_1"), "1_1_1");
        // Each team goes under a key of its own. A dungeon counts the teams of all these keys,
        // whereas a stage stops at its star level.
        for (int i = 0; i < static_cast<int>(chances.size()); ++i) {
            dungeon->teams[i] = {team(std::to_string(i), chances[i], {{"Cindercub", 1}})};
        }
        EXPECT_EQ(MonsterProxy::calculateCombatLocationTeamChances(*dungeon).chances, starts);
    }

    // A stage lists the teams of the reached star level first, and none of the levels above.
    stage->teams[0] = {team("C", 40, {{"Cindercub", 1}})};
    stage->teams[1] = {team("A", 60, {{"Cindercub", 1}}), team("B", 0, {{"Sproutle", 1}})};
    // No stars are set yet, so only the team under key 0 is listed.
    EXPECT_THAT(names(MonsterProxy::calculateStageTeamChances(*stage)), ElementsAre("C"));
    stage->setStars(1);
    const TeamChances list = MonsterProxy::calculateStageTeamChances(*stage);
    // B belongs to the reached star level but has no chance, so it falls behind C from the level
    // below. The chances 60 and 40 fill the hundred, which leaves B to start at 100.
    EXPECT_THAT(names(list), ElementsAre("A", "C", "B"));
    EXPECT_EQ(list.chances, (std::vector<double>{0, 60, 100}));
}

TEST_F(MonsterProxyTest, TheTeamIsDrawnWithOneRoundedNumberOfTheSeed) {
    requestStage(ComplexityE::HIGH);
    stage->setStars(1);
    std::vector<std::string> lines;
    BattleLog::instance().addCallback(bind(messages.get(), [&](const std::string& line) {
        // The prefix has no colon, so it catches both kinds of line: the list of candidates,
        // "from: ...", and the result of the draw.
        if (line.starts_with("createLocationCombatTeam")) lines.push_back(line);
    }));

    // The team whose range holds 100 times the seed's next number, rounded halves up.
    for (const int seed : {1, 40, 777}) {
        // A second generator with the same seed foretells the number that the draw will get,
        // without taking one from the shared generator.
        Seed probe;
        probe.setSeed(seed);
        const double roll = numbers::round(100 * probe.random());
        Seed::instance().setSeed(seed);
        // The probe is new and stands at its start, but the shared generator may have moved on in
        // an earlier round or test, so its position is put back too.
        Seed::instance().setIterator(0);
        const auto drawn = monsters().createLocationCombatTeam(*stage);
        // One draw too many would shift every later number that the fight takes from this seed.
        EXPECT_EQ(Seed::instance().iterator(), 1u) << "exactly one draw";
        // Rounding comes before the comparison: 59.4 becomes 59 and draws the team of star 1,
        // while 59.5 becomes 60 and draws the team of star 0.
        EXPECT_EQ(drawn->name, roll < 60 ? "stage 1_1_1 | star 1" : "stage 1_1_1 | star 0") << seed;
    }
    ASSERT_GE(lines.size(), 2u);
    // The first line lists the candidates. A range ends one below the next start, so a start at 60
    // gives 0 - 59, and the last range runs to 100.
    EXPECT_EQ(lines[0],
              "createLocationCombatTeam from: stage 1_1_1 | star 1 | chances 0 - 59, "
              "stage 1_1_1 | star 0 | chances 60 - 100");
    EXPECT_THAT(lines[1], testing::HasSubstr("; team: "));
}

TEST_F(MonsterProxyTest, TheDrawsLogLineNamesTheRollItsRangeTheTeamAndItsMonsters) {
    requestStage(ComplexityE::HIGH);
    stage->setStars(1);
    std::vector<std::string> lines;
    BattleLog::instance().addCallback(bind(messages.get(), [&](const std::string& line) {
        // With the colon and the blank, only the line about the result matches; the list of
        // candidates, which goes on with "from", is left out.
        if (line.starts_with("createLocationCombatTeam: ")) lines.push_back(line);
    }));
    // Counts how often the first range was hit, so that the test can show at the end that its
    // seeds covered both branches.
    int belowSixty = 0;
    for (const int seed : {1, 40, 777, 2024}) {
        Seed probe;
        probe.setSeed(seed);
        const double roll = numbers::round(100 * probe.random());
        Seed::instance().setSeed(seed);
        Seed::instance().setIterator(0);
        ASSERT_TRUE(monsters().createLocationCombatTeam(*stage));
        belowSixty += roll < 60 ? 1 : 0;
        // The monsters are named in the order of the team's slots, joined by a comma without a
        // blank.
        const std::string range = roll < 60 ? "0 and 59; team: stage 1_1_1 | star 1; monster: Sproutle,Cindercub"
                                            : "60 and 100; team: stage 1_1_1 | star 0; monster: Cindercub";
        ASSERT_FALSE(lines.empty());
        // The lines of all rounds pile up in one list, so the last one belongs to this round's
        // draw.
        EXPECT_EQ(lines.back(), "createLocationCombatTeam: chance " + numbers::toText(roll) + " is between " + range)
            << seed;
        // The seed moves on by the draw alone: setting up the team's monsters and actions takes no number of it.
        const double next = probe.random();
        EXPECT_EQ(Seed::instance().random(), next) << seed;
    }
    EXPECT_TRUE(belowSixty > 0 && belowSixty < 4) << "the seeds draw both teams";
}

TEST_F(MonsterProxyTest, FreeMonstersComeOncePerSkuAndInRequestOrder) {
    MonsterList answer;
    monsters().requestFreeMonsters(ComplexityE::MEDIUM, {"Sproutle", "Cindercub", "Sproutle"},
                                   bind(messages.get(), [&](const MonsterList& list) { answer = list; }), false);
    settle();
    ASSERT_EQ(answer.size(), 3u);
    // Both places hold the same record, since there is one per sku; a change made through the
    // first shows in the third.
    EXPECT_EQ(answer[0], answer[2]);
    EXPECT_EQ(answer[1]->sku(), "Cindercub");
    // No team names a level for these monsters, so they have level 1.
    EXPECT_EQ(answer[0]->level(), 1);
    EXPECT_EQ(answer[0]->complexity(), ComplexityE::MEDIUM);
    EXPECT_EQ(answer[0]->side(), UserSideE::EVOLUTION);
}

TEST_F(MonsterProxyTest, TheCollectionHoldsOwnedMonstersAndTheKindsThePlayerLacks) {
    get<InventoryProxy>().addMonster(dto("m1_Sproutle", "Sproutle", 3), false);
    monsters().requestMonsterCollection(true);
    settle();
    // The ids tell the two sorts apart: a kind that the player lacks shows under its sku, an owned
    // monster under the id from the inventory.
    std::vector<std::string> ids;
    for (const auto& monster : messages->last(K::RESPONSE_MONSTER_COLLECTION)) ids.push_back(monster->id());
    // The admin's monster is not shown to a player; the owned kind shows as the owned monster, at MEDIUM.
    EXPECT_THAT(ids, ElementsAre("Cindercub", "m1_Sproutle")) << "by sorting, which the owned one has from its file";
    EXPECT_EQ(monsters().getMonster("m1_Sproutle")->complexity(), ComplexityE::MEDIUM);
}

TEST_F(MonsterProxyTest, SegmentationTurnsTheShownWildRecordIntoTheNewMonster) {
    requestStage(ComplexityE::MEDIUM);
    // Held as a Ref, because the record leaves its place under the sku during the conversion and
    // the checks below still read it.
    const Ref<MonsterVO> wild = monsters().getMonster("Sproutle");
    MonsterVO* converted = nullptr;
    monsters().segmentMonster(dto("m9_Sproutle", "Sproutle", 7), OwnershipE::USER,
                              bind(messages.get(), [&](MonsterVO* record) { converted = record; }));
    settle();
    // The callback hands back the very object that was on show as the wild monster, so whoever
    // holds that record now sees the player's monster.
    ASSERT_EQ(converted, wild.get());
    EXPECT_EQ(wild->id(), "m9_Sproutle");
    EXPECT_EQ(wild->ownership, OwnershipE::USER);
    EXPECT_EQ(wild->level(), 7);
    // Wild monsters stand on the EVOLUTION side; becoming the player's moves the record to PRIME.
    EXPECT_EQ(wild->side(), UserSideE::PRIME);
    MonsterVO* fresh = monsters().getMonster("Sproutle");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, wild.get());
    // A new wild record takes the free place under the sku, loaded as far as the old one was.
    EXPECT_EQ(fresh->complexity(), ComplexityE::MEDIUM);

    bool none = false;
    // The callback still comes, with null and within the call, so a caller has to check the
    // pointer before using it.
    monsters().segmentMonster(dto("m9_Sproutle", "Sproutle"), OwnershipE::USER,
                              bind(messages.get(), [&](MonsterVO* record) { none = !record; }));
    EXPECT_TRUE(none) << "an id that is known already turns nothing";
}

TEST_F(MonsterProxyTest, ThePlayersUnlockedEquipmentIsNewUntilSeenAndWhatItCarriesCountsAsSeen) {
    fakeServer();
    answer = [](const std::string& name) {
        domain::MonsterEquipmentInventoryResponse carried;
        // Only the equipment call gets a filled slot. Other calls are answered with the same
        // message left empty.
        if (name == "InventoryService/getMonsterEquipment") {
            auto& slot = *carried.add_slots();
            slot.set_type(domain::EquipmentSlot::SKILL);
            slot.set_index(0);
            slot.set_value("Tackle");
        }
        return domain::Reply::of(carried);
    };
    // The key is the sku, a tilde and the equipment's sku, the same form that ADD_NEW_FLAG
    // carries.
    get<SharedObjectProxy>().addNewSeen("Cindercub~Spark");
    // At level 2 Tackle, Ember and Spark are open, and Blaze, from level 3, is not.
    get<InventoryProxy>().addMonster(dto("m_Cindercub", "Cindercub", 2), false);
    monsters().requestUserMonsters(ComplexityE::HIGH);
    settle();

    const MonsterVO& cub = *monsters().getMonster("m_Cindercub");
    ASSERT_EQ(cub.complexity(), ComplexityE::HIGH);
    // The message goes out for the carried Tackle, to record it as seen. Ember, which is still
    // new, sends none.
    EXPECT_THAT(messages->payloads(K::ADD_NEW_FLAG), ElementsAre("Cindercub~Tackle"));
    EXPECT_FALSE(cub.skills().get("Tackle")->newUnseen()) << "it is carried";
    EXPECT_TRUE(cub.skills().get("Ember")->newUnseen());
    EXPECT_FALSE(cub.skills().get("Spark")->newUnseen()) << "seen before";
    EXPECT_FALSE(cub.skills().get("Blaze")->newUnseen()) << "still locked";
    EXPECT_TRUE(cub.skills().get("Ember")->masteries.get("Ember_a")->newUnseen()) << "it opens with its skill";
    // Warmth opens at level 1 and is not carried, so it is new; Glow needs level 4 and cannot be
    // new yet.
    EXPECT_TRUE(cub.talents().get("Warmth")->newUnseen());
    EXPECT_FALSE(cub.talents().get("Glow")->newUnseen());
}

TEST_F(MonsterProxyTest, AnotherPlayersMonstersAreConfiguredOnThatPlayersSide) {
    // The records come back in the order of the input, which the indexes below rely on.
    const MonsterList entered =
        monsters().addPvpMonsters({dto("r_Sproutle", "Sproutle", 6), dto("r_Cindercub", "Cindercub")});
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0]->ownership, OwnershipE::OTHER);
    auto rivalTeam = make<MonsterTeamVO>("pvp");
    rivalTeam->addSlot("r_Sproutle");
    auto rival = make<PersonVO>("r", "Rival", runtime::Xml{});
    rival->setSide(UserSideE::EVOLUTION);

    MonsterMap answer;
    const auto keep = bind(messages.get(), [&](const MonsterMap& map) { answer = map; });
    monsters().requestPvpMonster(*rivalTeam, *rival, ComplexityE::LOW, keep);
    // Only the monster that the team names is in the map, although r_Cindercub was added as well.
    EXPECT_EQ(answer.keys(), std::vector<std::string>{"r_Sproutle"}) << "at LOW at once, as it is";
    EXPECT_EQ(entered[0]->complexity(), ComplexityE::LOW);
    monsters().requestPvpMonster(*rivalTeam, *rival, ComplexityE::MEDIUM, keep);
    settle();
    EXPECT_EQ(entered[0]->complexity(), ComplexityE::MEDIUM);
    EXPECT_EQ(entered[0]->side(), UserSideE::EVOLUTION);
    EXPECT_EQ(entered[0]->level(), 6);

    // The low-health marks go to the player's monsters or to all the others.
    get<InventoryProxy>().addMonster(dto("m_Sproutle", "Sproutle", 1, 5), false);
    monsters().requestUserMonsters(ComplexityE::LOW);
    settle();
    // The flag picks the group: false marks the monsters that are not the player's, true the
    // player's own.
    monsters().setTutorialLowHpBorder(false, 200);
    EXPECT_TRUE(entered[0]->tutorialLowHp());
    EXPECT_FALSE(monsters().getMonster("m_Sproutle")->tutorialLowHp());
    monsters().setTutorialLowHpBorder(true, 10);
    // Marking the player's monsters also takes the mark from the rival's.
    EXPECT_FALSE(entered[0]->tutorialLowHp());
    EXPECT_TRUE(monsters().getMonster("m_Sproutle")->tutorialLowHp());
}

TEST_F(MonsterProxyTest, ARivalsTeamWhoseRecordsAreGoneWhenItsFilesArriveIsLeftAlone) {
    monsters().addPvpMonsters({dto("r_Sproutle", "Sproutle", 6)});
    auto rivalTeam = make<MonsterTeamVO>("pvp");
    rivalTeam->addSlot("r_Sproutle");
    auto rival = make<PersonVO>("r", "Rival", runtime::Xml{});
    // A counter and not a flag, so that an answer given twice fails the test just like a missing
    // one.
    int answers = 0;
    monsters().requestPvpMonster(*rivalTeam, *rival, ComplexityE::MEDIUM,
                                 bind(messages.get(), [&](const MonsterMap&) { ++answers; }));

    // The proxy ends, and forgets every record, while the monster files are still on their way.
    net->unmapProxy<MonsterProxy>();
    settle();
    EXPECT_EQ(answers, 1);
}

TEST_F(MonsterProxyTest, LoadsThatEndAfterTheProxyHasEndedStillAnswer) {
    // Each of them still has equipment to look up when its files arrive: the player's and a rival's monsters at
    // HIGH, and a location's opponents, which wait for the wild monsters' talent at any complexity.
    fakeServer();
    // Every call gets an empty equipment list, so the requests at HIGH can finish without carried
    // items.
    answer = [](const std::string&) { return domain::Reply::of(domain::MonsterEquipmentInventoryResponse{}); };
    get<InventoryProxy>().addMonster(dto("m_Cindercub", "Cindercub", 2), false);
    monsters().addPvpMonsters({dto("r_Sproutle", "Sproutle", 6)});
    auto rivalTeam = make<MonsterTeamVO>("pvp");
    rivalTeam->addSlot("r_Sproutle");
    auto rival = make<PersonVO>("r", "Rival", runtime::Xml{});

    std::vector<std::string> answered;
    const auto note = [&](std::string what) {
        // The text is copied into the callback, which runs long after note() has returned. The
        // list is held by reference and has to live until settle() is done.
        return bind(messages.get(), [&answered, what] { answered.push_back(what); });
    };
    monsters().requestUserMonsters(ComplexityE::HIGH, std::nullopt, note("own"));
    monsters().requestPvpMonster(*rivalTeam, *rival, ComplexityE::HIGH, note("rival"));
    monsters().requestStageMonsters(ComplexityE::LOW, *stage, note("stage low"));
    monsters().requestStageMonsters(ComplexityE::HIGH, *stage, note("stage high"));

    net->unmapProxy<MonsterProxy>();
    settle();
    // The order of the answers depends on which load ends first, so only their presence is
    // checked.
    EXPECT_THAT(answered, testing::UnorderedElementsAre("own", "rival", "stage low", "stage high"));
}

TEST_F(MonsterProxyTest, TeamChangesMoveTheTeamMarksOfConfiguredMonsters) {
    auto& inventory = get<InventoryProxy>();
    for (const auto* id : {"a_Sproutle", "b_Cindercub", "c_Sproutle"}) {
        // The sku is the part after the underscore, so a_Sproutle and c_Sproutle are two monsters
        // of one kind.
        inventory.addMonster(dto(id, text::split(id, "_").back()), false);
    }
    monsters().requestUserMonsters(ComplexityE::LOW);
    settle();
    // Both teams are given in full in one call, each with the list of ids it should hold
    // afterwards.
    monsters().changeTeam(*user->offenseTeam, {"a_Sproutle", "b_Cindercub"}, *user->defenseTeam, {"c_Sproutle"});
    // A monster missing from the new lists leaves its team: a_Sproutle drops out of the offense,
    // and the empty list clears the defense.
    monsters().changeTeam(*user->offenseTeam, {"b_Cindercub"}, *user->defenseTeam, {});
    EXPECT_THAT(user->offenseTeam->allIds(), ElementsAre("b_Cindercub"));
    EXPECT_TRUE(user->defenseTeam->allIds().empty());
    EXPECT_FALSE(monsters().getMonster("a_Sproutle")->hasTeam());
    EXPECT_FALSE(monsters().getMonster("c_Sproutle")->hasTeam());
    EXPECT_TRUE(monsters().getMonster("b_Cindercub")->isInTeam(MonsterTeamVO::OFFENSE));
}

}  // namespace
}  // namespace net
