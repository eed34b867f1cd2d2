/*
 * Tests a single reward card apart from the opening screen: its title, picture, gain and the count
 * that runs after it is laid open. The fixture places one card on the stage with a user, a table
 * of levels and a map of monsters; each show call gives it a new reward and starts its animation.
 * The tests read the start values at once, then advance the clock and read the end values.
 */
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/chest/RewardCardComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/core/text.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

class ChestRewardCardTest : public support::GuiFixture {
protected:
    ChestRewardCardTest() {
        addTexts("ui", "currencyLabel_1=gems\nlevel=Level {0}");
        // The side decides which picture a monster's card takes, so it is set before the card gets
        // its user.
        person->setSide(kernel::UserSideE::EVOLUTION);
        card->setUser(user);
        card->setLevels(levels);
        stage->addChild(*card);
        card->validate();
    }

    /// Lays the card face up, as the chest-opening screen does once it has landed.
    void show(int amount, const std::string& type, const std::string& subType, int upperAmount) {
        reward = make<kernel::RewardVO>(amount, type, subType, upperAmount);
        // The card gets the address of the fixture's map, so the map has to stay alive while the
        // card uses it. It is handed over before the reward, whose subtype is the key of a monster
        // in it.
        card->setMonsters(&monsters);
        card->setReward(reward);
        card->animate();
    }

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    // The table's single level asks for 200 points, which turns amounts into progress: 120 of 200
    // is 0.6.
    Ref<kernel::MonsterLevelingVO> levels =
        make<kernel::MonsterLevelingVO>(runtime::Xml::parse(R"(<levels><level id="1" tpBase="200"/></levels>)"));
    kernel::MonsterMap monsters;
    Ref<kernel::RewardVO> reward;
    Ref<ChestRewardComponent> card = make<ChestRewardComponent>();
};

TEST_F(ChestRewardCardTest, ACurrencyCountsUpOnTheBalanceAndTheFaceShowsTheGain) {
    show(120, "currency", "premium", 170);
    EXPECT_EQ(card->title(), "gems");
    EXPECT_EQ(card->amount(), "") << "no amount beside the balance";
    EXPECT_EQ(card->balanceText(), "120");
    EXPECT_EQ(card->picture(), "hud/icons/icon_gold");
    EXPECT_EQ(card->face().back(), "hud/bkg/mf_gre_back");
    EXPECT_EQ(card->gain(), "+50");
    advance(900);
    EXPECT_EQ(card->balanceText(), "120") << "the count waits a second";
    // At 1600 ms the count has had about 600 ms after its initial wait, enough for the steps 130,
    // 140, 150, 160 and 170.
    advance(700);
    EXPECT_EQ(card->balanceText(), "170");
    EXPECT_EQ(card->face().highlightId(), RewardCardComponent::HIGHLIGHT_ID);
}

// The gems' card was titled "gems" beside the cards "Orb" and "Medi-Pack": a currency's card bears a title as an
// item's does, in every language.
TEST_F(ChestRewardCardTest, ACurrencysCardIsTitledAsAnItemsIsInEveryLanguage) {
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        for (const char* currency : {"premium", "free"}) {
            show(10, "currency", currency, 20);
            // Compares code points and not bytes, since the first letter of a Greek title, for
            // one, takes two bytes in UTF-8.
            const std::u32string title = text::toCodePoints(card->title());
            // Has to stop the test here, as front() on an empty string is undefined.
            ASSERT_FALSE(title.empty()) << currency;
            EXPECT_EQ(title.front(), text::toCodePoints(text::toUpper(card->title())).front())
                << currency << ": " << card->title();
        }
    }
}

TEST_F(ChestRewardCardTest, ATrainingBookFillsTheMonstersBarAndAFullOneShowsTheUpgradeArrow) {
    auto monster = make<kernel::MonsterVO>("Cindercub", "Cindercub", kernel::OwnershipE::USER);
    monsters.set("Cindercub", monster);
    // Matches the reward's end, 180 of 200. The bar still starts from 0.6, so the card has to
    // force the earlier progress over the monster's own.
    monster->setTrainingProgress(0.9);
    show(120, "trainingBook", "Cindercub", 180);
    EXPECT_EQ(&*card->monsterCard().monster(), monster.get());
    EXPECT_DOUBLE_EQ(card->monsterCard().forcedTrainingProgress(), 0.6);
    advance(1600);
    EXPECT_DOUBLE_EQ(card->monsterCard().forcedTrainingProgress(), 0.9);
    EXPECT_FALSE(card->arrowShown()) << "the monster is not ready for its next level";

    monster->setTrainingProgress(1);
    // Reuses the card: the bar runs from 150 of 200, or 0.75, to a full 1, and only then does the
    // arrow appear.
    show(150, "trainingBook", "Cindercub", 200);
    advance(1600);
    EXPECT_DOUBLE_EQ(card->monsterCard().forcedTrainingProgress(), 1);
    EXPECT_TRUE(card->arrowShown());
}

TEST_F(ChestRewardCardTest, AMonsterShowsItsCardForThePlayersSideAndGreyWhenNotOwned) {
    auto monster = make<kernel::MonsterVO>("Stormowl", "Stormowl", kernel::OwnershipE::FREE);
    monsters.set("Stormowl", monster);
    show(0, "monster", "Stormowl", 1);
    EXPECT_EQ(card->picture(), "monstercards/grey/Stormowl_e") << "the evolution side's picture";
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the texture name open.
    EXPECT_EQ(card->face().back().rfind("hud/bkg_grey/mf_", 0), 0u);
    EXPECT_TRUE(card->face().trainingShown());
    EXPECT_EQ(card->face().element().rfind("hud/icons/icon_element_", 0), 0u);
    EXPECT_EQ(card->amount(), "0");
    advance(1600);
    EXPECT_EQ(card->amount(), "1");
}

}  // namespace
}  // namespace gui
