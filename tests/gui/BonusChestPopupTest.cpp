/*
 * Opens the popup of a bonus chest by notification in a small module and checks what it shows. The
 * fixture fills a base chest whose amounts and chances the bonus chest multiplies by 1.5, and a
 * test may exchange the base's rewards before it calls open(). The monster cards depend on the
 * player's side, so the tests play the kernel and answer with the user themselves. settle() lets
 * an opening or closing run out before the next look.
 */
#include "gui/GUINotifications.h"
#include "gui/components/bonus/BonusChestPopup.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestRewardProvider.h"
#include "gui/components/core/LayerList.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/bonus/DailyBonusCommands.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using K = kernel::KernelNotifications;

class BonusChestModule final : public mvc::Module {
public:
    BonusChestModule() : Module("MODULE_BONUS_CHEST") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mapDailyBonusCommands(*this);
    }
};

// A currency passes NOT_SET as its chance, and -1 as upper stands for a single amount instead of a
// range. The chance is in percent, before the bonus factor.
Ref<kernel::RewardVO> line(const std::string& type, const std::string& subType, int amount, int upper, double chance) {
    auto reward = make<kernel::RewardVO>(amount, type, subType, upper);
    reward->chance = chance;
    return reward;
}

class BonusChestPopupTest : public support::GuiFixture {
protected:
    BonusChestPopupTest() {
        addTexts("ui",
                 "chestRarity_4=Bonus chest\npossibleRewards=Possible rewards\npossibleMonster=Monsters ({0})\n"
                 "noPossibleMonster=No monster\nchance=chance");
        addTexts("generic", "percent={0}%");
        messages->watch(K::REQUEST_USER);
        base->setRarity(kernel::RarityE::SPECIAL);
        base->setLevel(6);
        // At a factor of 1.5 the 100 to 200 coins become 150-300 and the item's 10 becomes 15%.
        // The two monster lines go to the cards and the headline, which leaves two lines for the
        // reward list.
        base->rewards() = {line("currency", "free", 100, 200, numbers::NOT_SET), line("functionalItem", "A", 1, -1, 10),
                           line("monster", "m1", 1, -1, 2.5), line("monster", "m2", 1, -1, 3)};
    }

    // Throws when no popup came up, because ASSERT_NE cannot be used in a function that returns a
    // value.
    BonusChestPopup& open() {
        module_->send(GUINotifications::SHOW_BONUS_CHEST_POPUP, chest.get());
        settle();
        auto* popup = find<BonusChestPopup>();
        if (!popup) throw std::runtime_error("No bonus chest popup");
        return *popup;
    }

    Ref<BonusChestModule> module_ = make<BonusChestModule>();
    Ref<kernel::ChestVO> base = make<kernel::ChestVO>();
    // Must stand after base, since members are built in the order of their declaration. The
    // constructor's body fills the base only after this chest was made from it, so the tests rely
    // on the chest seeing later changes of its base.
    Ref<kernel::BonusChestVO> chest = make<kernel::BonusChestVO>(1.5, *base);
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
};

TEST_F(BonusChestPopupTest, ShowsTheDaysScaledRewardsAndMonstersForTheFirstSideItHears) {
    auto& popup = open();
    EXPECT_EQ(messages->count(K::REQUEST_USER), 1);
    EXPECT_EQ(popup.rarity(), kernel::RarityE(kernel::RarityE::SPECIAL));
    EXPECT_EQ(popup.levelText(), "6");
    EXPECT_EQ(popup.monsterHeadline(), "Monsters (9%)") << "2.5 and 3 at one and a half make 8.25, rounded up";

    auto& list = popup.rewards().list();
    ASSERT_EQ(list.numProviders(), 2);
    auto& coins = dynamic_cast<ChestRewardProvider&>(list.providerAt(0));
    auto& items = dynamic_cast<ChestRewardProvider&>(list.providerAt(1));
    EXPECT_EQ(coins.barTexture(), "hud/bars/quorbide_bar");
    EXPECT_EQ(coins.amountText(), "150-300");
    EXPECT_FALSE(coins.chanceShown());
    EXPECT_EQ(items.amountText(), "15%");
    EXPECT_TRUE(items.chanceShown());

    EXPECT_FALSE(popup.monsters().hasSomething()) << "the cards wait for the player's side";
    person->setSide(kernel::UserSideE::EVOLUTION);
    messages->sendKernel(K::RESPONSE_USER, user.get());
    // The second answer names another side and must change nothing: both cards keep the _e of the
    // side that came first.
    person->setSide(kernel::UserSideE::PRIME);
    messages->sendKernel(K::RESPONSE_USER, user.get());
    settle();
    EXPECT_EQ(popup.monsters().pictures(),
              (std::vector<std::string>{"monstercards/default/m1_e", "monstercards/default/m2_e"}));
    screenshot("bonus-chest-popup");

    popup.goBack();
    settle();
    EXPECT_EQ(find<BonusChestPopup>(), nullptr);
}

TEST_F(BonusChestPopupTest, AChestWithoutMonstersSaysSo) {
    base->rewards() = {line("currency", "premium", 4, -1, numbers::NOT_SET)};
    auto& popup = open();
    messages->sendKernel(K::RESPONSE_USER, user.get());
    settle();
    EXPECT_EQ(popup.monsterHeadline(), "Monsters (0%)");
    EXPECT_TRUE(popup.monsters().noneShown());
}

}  // namespace
}  // namespace gui
