#include "gui/GUINotifications.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/bonus/DailyBonusCommands.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using K = kernel::KernelNotifications;

class BonusModule final : public mvc::Module {
public:
    BonusModule() : Module("MODULE_BONUS") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mapDailyBonusCommands(*this);
    }
};

class DailyBonusPopupTest : public support::GuiFixture {
protected:
    DailyBonusPopupTest() {
        addTexts("ui",
                 "bonusPopupTitle=Daily bonus\nconsecutiveLogins_1=First day\nconsecutiveLogins_X={0} days\n"
                 "nextConsecutive=Next in {0}\ncumulativeLogins_X={0} played\nbuttonLabelClaimSupply=Claim\n"
                 "time_HM={0}h {1}m");
        addTexts("generic", "percent={0}%");
        messages->watch(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
        messages->watchInside(*module_, GUINotifications::SHOW_BONUS_CHEST_POPUP,
                              GUINotifications::SHOW_BONUS_CHEST_OPENING_SCREEN);
        bonus->consecutiveLogins = 9;
        bonus->consecutiveLastDay = 7;
        bonus->consecutiveFactors = {{1, 1}, {6, 1.4}, {7, 1.5}};
        bonus->consecutiveNext = kernel::TimerVO::countdown(3600);
        bonus->cumulativeLogins = 8;
        bonus->consecutiveChests.emplace(7, make<kernel::BonusChestVO>(1.5, *base));
    }

    Ref<BonusModule> module_ = make<BonusModule>();
    Ref<kernel::ChestVO> base = make<kernel::ChestVO>();
    Ref<kernel::DailyBonusVO> bonus = make<kernel::DailyBonusVO>();
};

TEST_F(DailyBonusPopupTest, OpensOnceOutsideTutorialsAndShowsTheLastDayBeyondTheStreaksEnd) {
    module_->proxy<ValueProxy>().tutorialActive = true;
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    EXPECT_EQ(find<DailyBonusPopup>(), nullptr) << "not during a tutorial";

    module_->proxy<ValueProxy>().tutorialActive = false;
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    ASSERT_EQ(popUps().size(), 1u);
    auto* popup = find<DailyBonusPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(messages->count(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS), 1);
    EXPECT_EQ(popup->streakText(), "9 days");
    EXPECT_EQ(popup->todaySticker(), "+50%");

    tapOn(popup->tomorrowBox());
    EXPECT_EQ(messages->last(GUINotifications::SHOW_BONUS_CHEST_POPUP), bonus->consecutiveChests.at(7).get())
        << "tomorrow is the last configured day too";

    popup->goBack();
    settle();
    EXPECT_FALSE(module_->proxy<ValueProxy>().dailyPopup) << "it may open again";
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    EXPECT_NE(find<DailyBonusPopup>(), nullptr);
}

}  // namespace
}  // namespace gui
