/*
 * Checks how a chest's possible contents are shown: rewards collapse into rows of amounts and
 * chances, monsters turn into card pictures, and two icons on the bars come out equally high.
 * Small builders make the chests in memory. The row test calls a static function and compares
 * text, while the fixture tests put a component on the screen layer, hand it chests and let it
 * settle before they read it.
 */
#include "assets/AtlasImageLoader.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestRewardsComponent.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

// A caller that wants a chance must also fill the upper bound before it, hence the many -1
// arguments: reward("monster", "m1", 1, -1, 4) is one monster with no range and a chance of 4.
Ref<kernel::RewardVO> reward(const std::string& type, const std::string& subType, int amount,
                             int upper = kernel::RewardVO::NO_RANGE, double chance = numbers::NOT_SET) {
    auto line = make<kernel::RewardVO>(amount, type, subType, upper);
    line->chance = chance;
    return line;
}

Ref<kernel::ChestVO> chest(kernel::RewardList rewards, int minPoints = 0, int maxPoints = 0) {
    auto vo = make<kernel::ChestVO>();
    vo->rewards() = std::move(rewards);
    vo->setMinTrainingPoints(minPoints);
    vo->setMaxTrainingPoints(maxPoints);
    return vo;
}

// Joining the rows into one string lets a single comparison cover their number, their order and
// their figures. Amounts come before chances, lowest before highest, and a kind without a chance
// reads 0-0.
std::string describe(const std::vector<Ref<ChestRewardRowVO>>& rows) {
    std::string text;
    for (const auto& row : rows)
        text += row->kind + "/" + row->subKind + " " + std::to_string(row->minAmount) + "-" +
                std::to_string(row->maxAmount) + " " + std::to_string(row->minChance) + "-" +
                std::to_string(row->maxChance) + ";";
    return text;
}

TEST(ChestRewardRows, SumKindsPerChestAndSpanThemOverChestsInTheirFixedOrder) {
    struct Case {
        const char* name;
        std::vector<Ref<kernel::ChestVO>> chests;
        std::string rows;
    };
    // In the first case two books at 10 to 20 points give 20-40, and the two functional items add
    // up to 2 with a chance of 30 + 12.5 = 42.5, expected as 43. Across chests nothing is added:
    // free currency runs from the lower of 100 and 150 to the higher of 200 and 300.
    const std::vector<Case> cases = {
        {"one chest of every kind, listed out of order",
         {chest({reward("functionalItem", "A", 1, -1, 30), reward("trainingBook", "", 2),
                 reward("currency", "premium", 5), reward("currency", "free", 100, 200),
                 reward("functionalItem", "B", 1, -1, 12.5), reward("monster", "m1", 1, -1, 4)},
                10, 20)},
         "currency/free 100-200 0-0;currency/premium 5-5 0-0;trainingBook/trainingBook 20-40 0-0;"
         "functionalItem/functionalItem 2-2 43-43;"},
        {"two chests span amounts and chances",
         {chest({reward("currency", "free", 100, 200), reward("functionalItem", "A", 1, -1, 30)}),
          chest({reward("currency", "free", 150, 300), reward("functionalItem", "A", 1, -1, 50)})},
         "currency/free 100-300 0-0;functionalItem/functionalItem 1-1 30-50;"},
        {"an upper bound equal to the lower one or unset is the lower one",
         {chest({reward("currency", "free", 7, 7), reward("currency", "premium", 3, -1)})},
         "currency/free 7-7 0-0;currency/premium 3-3 0-0;"},
        {"monsters only make no bar", {chest({reward("monster", "m1", 1, -1, 10)})}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(ChestRewardsComponent::rowsOf(c.chests)), c.rows) << c.name;
}

class ChestMonstersTest : public support::GuiFixture {};

TEST_F(ChestMonstersTest, ShowsEachMonsterOnceForThePlayersSideOrTheNoneText) {
    addTexts("ui", "noPossibleMonster=No monster");
    auto row = make<ChestMonstersComponent>();
    layers->screenLayer().addChild(*row);
    row->setChests({chest({reward("monster", "m1", 1, -1, 3), reward("currency", "free", 5),
                           reward("monster", "m2", 1, -1, 3), reward("monster", "m1", 1, -1, 3)})});
    settle();
    EXPECT_FALSE(row->hasSomething()) << "the cards wait for the side";

    row->setUserSide(kernel::UserSideE::EVOLUTION);
    settle();
    // The chest lists m1 twice, yet it gives one picture, at its first place.
    EXPECT_EQ(row->pictures(), (std::vector<std::string>{"monstercards/default/m1_e", "monstercards/default/m2_e"}));
    EXPECT_FALSE(row->noneShown());

    row->setUserSide(kernel::UserSideE::PRIME);
    row->setChests({chest({reward("currency", "free", 5)})});
    settle();
    EXPECT_FALSE(row->hasSomething());
    EXPECT_TRUE(row->noneShown());
}

/// The icons on the bars of possible rewards, by texture, as the stage shows them.
std::map<std::string, display::Rect> rewardIcons(display::DisplayObject& root) {
    std::map<std::string, display::Rect> icons;
    std::vector<display::DisplayObject*> open{&root};
    // The list grows while it is walked, so the loop goes by index: push_back may move the storage
    // and would invalidate iterators. Of two images with the same texture, the one reached later
    // keeps the entry.
    for (std::size_t next = 0; next < open.size(); ++next) {
        if (auto* image = dynamic_cast<AtlasImageLoader*>(open[next]);
            image && image->textureName().starts_with("hud/icons/"))
            icons[image->textureName()] = image->boundsIn(nullptr);
        if (auto* container = dynamic_cast<display::Container*>(open[next])) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
    }
    return icons;
}

/// The training points icon is shown at half its size on the bar: drawn as small as the coins, it came out half
/// their size.
TEST_F(ChestMonstersTest, TheTrainingPointsIconOnItsBarIsAsLargeAsTheCoins) {
    auto rewards = make<ChestRewardsComponent>();
    rewards->setSize(300, 30);
    layers->screenLayer().addChild(*rewards);
    rewards->setChests({chest({reward("currency", "free", 5, 9), reward("trainingBook", "", 1)}, 10, 20)});
    settle();
    const auto icons = rewardIcons(*rewards);
    // Both keys are asserted first because at() throws on a missing one.
    ASSERT_TRUE(icons.contains("hud/icons/icon_quorbite"));
    ASSERT_TRUE(icons.contains("hud/icons/icon_engram"));
    EXPECT_NEAR(icons.at("hud/icons/icon_engram").height, icons.at("hud/icons/icon_quorbite").height, 1);
}

}  // namespace
}  // namespace gui
