/*
 * Exercises small records whose values change with time, texts or other records: bonuses, sales,
 * restrictions, fight messages, start parameters and experience. The tests build a record, then
 * move the fixture's clock or set a member, and read the result again. Where a record announces
 * changes, a listener appends the state it sees to a list, so both the order and the number of
 * announcements are checked.
 */
#include "kernel/time/TimerVO.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "kernel/vo/common/InboxMessages.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/SaleVO.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

using CommonRecordsTest = support::KernelFixture;

// The title is empty until the text exists and is filled in afterwards on the same record, so a
// record must not keep the first answer. The 3 selects the key title_3 and also replaces {0}, and
// <br> turns into a line break.
TEST_F(CommonRecordsTest, TitlesAreLookedUpAtEveryRead) {
    const auto bonus = make<BonusRewardsVO>("bonus/days/third", 3, RewardList());
    EXPECT_EQ(bonus->texture(), "days/third");
    EXPECT_EQ(bonus->title(), "");
    addTexts("dailyBonus", "title_3=Day {0}<br>Come back!\ndescription_3=Gold");
    EXPECT_EQ(bonus->title(), "Day 3\nCome back!");
    EXPECT_EQ(bonus->description(), "Gold");

    addTexts("news", "title=News");
    EXPECT_EQ(make<NewsMessageVO>("", "")->title(), "News");
}

// The sale is active by 2.1 seconds and over by 6.1, with one announcement for each change.
TEST_F(CommonRecordsTest, ASaleAnnouncesItsBeginningAndItsEnd) {
    const auto sale = make<SaleVO>(2, 4, 80, std::vector<std::string>());
    std::vector<bool> states;
    sale->onChange.add(unowned([&] { states.push_back(sale->isActive()); }));
    advance(2'100);
    EXPECT_THAT(states, ElementsAre(true));
    advance(4'000);
    EXPECT_THAT(states, ElementsAre(true, false));

    sale->update(0, 10);
    TimerVO::background();
    // The skip of 20 seconds runs past the new end at 10 while in the background. The return adds
    // a single entry, false, and no true before it.
    skip(20'000);
    TimerVO::foreground();
    frames();
    EXPECT_THAT(states, ElementsAre(true, false, false));
}

// Keys match from the start of the target up to an underscore or its end, so "mon" fails although
// it is a textual prefix. The empty target must not make the empty key match.
TEST_F(CommonRecordsTest, ASaleMatchesWholePartsOfItsTargets) {
    const auto sale = make<SaleVO>(0, 0, 80, std::vector<std::string>{"monster_fire_cub", ""});
    for (const char* key : {"monster", "monster_fire", "monster_fire_cub"}) EXPECT_TRUE(sale->matchesPartial(key));
    for (const char* key : {"", "mon", "monster_fire_cub_x"}) EXPECT_FALSE(sale->matchesPartial(key));
}

TEST_F(CommonRecordsTest, ALevelRestrictionLiftsAtItsLevelAndTellsItsList) {
    const auto user = make<UserVO>(*make<PersonVO>("1", "Ada", runtime::Xml()));
    user->person().setLevel(4);
    const auto byLevel = make<RestrictionByLevel>(user, 5);
    const auto list = make<RestrictionList>(RestrictionList::OR);
    list->add(*byLevel);
    advance(1'000);
    std::vector<bool> states = {list->isRestricted()};
    // The listener is added after the first second has passed, so the leading true in the list is
    // the state read by hand and not an announcement.
    list->radio.add(unowned([&] { states.push_back(list->isRestricted()); }));

    user->person().setLevel(5);
    advance(1'000);
    byLevel->setUnlockLevel(6);
    advance(1'000);
    byLevel->setIgnore(true);
    advance(1'000);
    byLevel->setIgnore(false);
    advance(1'000);
    // The largest level that the server can send is above every unlock level.
    user->person().setLevel(4'294'967'295);
    // Read as a signed 32-bit number this level would be -1 and would restrict again, so the
    // comparison has to stay unsigned or wider.
    advance(1'000);
    EXPECT_THAT(states, ElementsAre(true, false, true, false, true, false));
}

// An empty AND list is restricted and an empty OR list is not, as with the neutral elements of the
// two operators. The amount restricts only above its limit: 3 of 3 is free, 4 of 3 is restricted.
TEST_F(CommonRecordsTest, ListsCombineRestrictions) {
    const auto all = make<RestrictionList>(RestrictionList::AND);
    const auto any = make<RestrictionList>(RestrictionList::OR);
    EXPECT_TRUE(all->isRestricted());
    EXPECT_FALSE(any->isRestricted());

    const auto byAmount = make<RestrictionByAmount>(3);
    byAmount->setCurrent(3);
    for (const auto& list : {all, any}) {
        list->add(*make<RestrictionByFlag>(true));
        // Both lists share this one restriction, while each gets a flag of its own.
        list->add(*byAmount);
    }
    EXPECT_FALSE(all->isRestricted());
    EXPECT_TRUE(any->isRestricted());
    byAmount->setCurrent(4);
    EXPECT_TRUE(all->isRestricted());
    byAmount->setLimit(RestrictionByAmount::NO_LIMIT);
    EXPECT_FALSE(all->isRestricted());
}

TEST_F(CommonRecordsTest, TheAgeOfAFightCountsUp) {
    const auto message = make<CombatMessageVO>(CombatMessageVO::Fight());
    EXPECT_EQ(message->age(), CombatMessageVO::UNKNOWN_AGE);
    message->setAge(120);
    advance(3'000);
    EXPECT_EQ(message->age(), 123u);
    // Setting the age again restarts the count from the new value: two seconds later it reads 12,
    // not 14 or 125.
    message->setAge(10);
    advance(2'000);
    EXPECT_EQ(message->age(), 12u);
}

// The path gains a closing slash, which lets later code append to it directly, and empty start
// parameters leave the locale at en_US.
TEST_F(CommonRecordsTest, StartParametersAreCompleted) {
    const auto bare = make<StartupVO>(nullptr, StartParameters{"", "http://host/api", "live", ""}, nullptr, nullptr);
    EXPECT_EQ(bare->apiPath, "http://host/api/");
    EXPECT_EQ(bare->affiliateMessage().name(), "AFFILIATE_STARTUP_KAVRO");
    EXPECT_EQ(bare->userLocale, "en_US");
    EXPECT_FALSE(bare->isMobile());
}

/// The leaderboard's experience counts the bar of every level up to and including the current one, as in the worked
/// example of a person at level 2 with 40 on the table 100, 150, 200: 290. The difference between two people is what
/// the fights' results count up, and does not follow from it.
TEST_F(CommonRecordsTest, APersonsExperienceOnTheLeaderboardCountsTheBarOfTheCurrentLevelToo) {
    const runtime::Xml table = runtime::Xml::parse(
        R"(<userlevel><level value="1" xp="100"/><level value="2" xp="150"/><level value="3" xp="200" max="1"/></userlevel>)");
    const auto newcomer = make<PersonVO>("1", "Ada", table);
    newcomer->setLevel(1);
    struct Case {
        std::uint32_t level;
        std::uint32_t xp;
        std::int64_t shown;
        std::int64_t aheadOfANewcomer;
    };
    // At level 2 with 40, the shown value is 100 + 150 + 40 = 290. The lead over the newcomer
    // counts only the bar already passed: 100 + 40 = 140, not the 190 between the two shown
    // values.
    for (const Case& each : {Case{1, 0, 100, 0}, Case{1, 60, 160, 60}, Case{2, 40, 290, 140}, Case{3, 20, 470, 270},
                             Case{3, 199, 649, 449}}) {
        SCOPED_TRACE(each.shown);
        const auto person = make<PersonVO>("2", "Bea", table);
        person->setLevel(each.level);
        person->setXp(each.xp);
        EXPECT_EQ(person->absoluteXp(), each.shown);
        EXPECT_EQ(newcomer->calculateXpDiff(*person), each.aheadOfANewcomer) << "the sum of what the results showed";
    }
}

}  // namespace
}  // namespace kernel
