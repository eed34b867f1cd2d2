/*
 * Drives the daily bonus popup through the module's own notification and reads the result from the
 * popup's texts, its strip and the messages it sends. The fixture fills one shared bonus record. A
 * test changes that record, sends SHOW_DAILY_BONUS_POPUP with it and settles before it looks the
 * popup up. An open popup blocks a second one, so a test that wants fresh values goes back and
 * settles first. The choice of the days on the strip is also tested alone, as a static function
 * that needs no stage.
 */
#include "gui/GUINotifications.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/items/BonusRewardProvider.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/bonus/DailyBonusCommands.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using K = kernel::KernelNotifications;

// A small module that stands in for the real GUI one: the proxy with the popup's flags and the
// daily bonus commands are enough to answer the notification.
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
                 "time_HM={0}h {1}m\nnextCumulative_X=Next in {0} days\nnextCumulative_0=Reward today\nday=Day {0}\n"
                 "consecutiveDay_today=Today\nconsecutiveDay_tomorrow=Tomorrow");
        addTexts("generic", "percent={0}%");
        messages->watch(K::APPLY_CONSECUTIVE_DAILY_BONUS_CHESTS);
        messages->watchInside(*module_, GUINotifications::SHOW_BONUS_CHEST_POPUP,
                              GUINotifications::SHOW_BONUS_CHEST_OPENING_SCREEN);
        // Nine days in a row against a last configured day of 7 puts the streak past its end, so
        // today and tomorrow both fall back to day 7.
        bonus->consecutiveLogins = 9;
        bonus->consecutiveLastDay = 7;
        // Pairs of day and factor. Day 7 has 1.5, which the sticker shows as the gain over 1:
        // "+50%".
        bonus->consecutiveFactors = {{1, 1}, {6, 1.4}, {7, 1.5}};
        bonus->consecutiveNext = kernel::TimerVO::countdown(3600);
        // Eight days played lies between the reward days 7 and 14, hence "Next in 6 days" in the
        // strip test.
        bonus->cumulativeLogins = 8;
        bonus->consecutiveChests.emplace(7, make<kernel::BonusChestVO>(1.5, *base));
    }

    // Built before the constructor's body runs, which already needs the module to watch inside it
    // and the base chest to make the bonus chest.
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
    // Sent twice before anything settles: the second request must be dropped although the first
    // popup has had no frame yet.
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

TEST(DailyBonusStrip, ShowsFiveRewardDaysWithTheNextOneThirdWhereItCan) {
    // A window is a pair of first and last index into the days, both inclusive. For 8 days played
    // the next reward day is 14 at index 3; two places before it gives 1, and five tiles end at 5.
    const std::vector<int> week{1, 3, 7, 14, 21, 28, 35};
    const struct {
        std::vector<int> days;
        int logins;
        std::pair<int, int> window;
    } cases[] = {
        {week, 8, {1, 5}},       // 3 to 28, with 14 third
        {{1, 3, 7}, 2, {0, 2}},  // fewer days than room
        {week, 1, {0, 4}},       // the window cannot start before the first day
        {week, 34, {2, 6}},      // nor end after the last
        {week, 40, {2, 6}},      // past the last reward day: the last five
        {week, 21, {2, 6}},      // a reward day today stands third
    };
    for (const auto& each : cases) {
        EXPECT_EQ(DailyBonusPopup::stripWindow(each.days, each.logins), each.window) << each.logins << " days played";
    }
    // Without reward days there is no window at all, which differs from a window of one day.
    EXPECT_EQ(DailyBonusPopup::stripWindow({}, 3), std::nullopt);
}

TEST_F(DailyBonusPopupTest, TheStripMarksTheDaysReachedAndTodayAndNamesTheDaysToTheNextReward) {
    // Seven reward days, more than the five tiles, so that the strip has to choose. The rewards
    // are keyed by the same day numbers as the list.
    for (const int day : {1, 3, 7, 14, 21, 28, 35}) {
        bonus->cumulativeDays.push_back(day);
        bonus->cumulativeRewards.emplace(
            day, make<kernel::BonusRewardsVO>("hud/icons/icon_gold", day, std::vector<Ref<kernel::RewardVO>>{}));
    }
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    auto* popup = find<DailyBonusPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nextCumulativeText(), "Next in 6 days");
    auto& strip = popup->strip();
    ASSERT_EQ(strip.numProviders(), 5);
    std::vector<std::string> days;
    std::vector<bool> checked;
    // The cast to a reference throws if a provider is of another type, so a wrong tile fails the
    // test instead of being skipped.
    for (int index = 0; index < strip.numProviders(); ++index) {
        auto& tile = dynamic_cast<BonusRewardProvider&>(strip.providerAt(index));
        days.push_back(tile.dayText());
        checked.push_back(tile.checked());
    }
    EXPECT_EQ(days, (std::vector<std::string>{"Day 3", "Day 7", "Day 14", "Day 21", "Day 28"}));
    EXPECT_EQ(checked, (std::vector<bool>{true, true, false, false, false}));
    screenshot("daily-bonus-strip");
    popup->goBack();
    settle();

    // Day 14 is at index 3 and the window is 1 to 5 again, so today's tile is the third, at index
    // 2.
    bonus->cumulativeLogins = 14;
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    popup = find<DailyBonusPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nextCumulativeText(), "Reward today") << "a text of its own for the day itself";
    EXPECT_TRUE(dynamic_cast<BonusRewardProvider&>(popup->strip().providerAt(2)).outlined());
    popup->goBack();
    settle();

    // Past day 35 the window stays at the last five days, 2 to 6, and the tile at index 4 is day
    // 35 itself.
    bonus->cumulativeLogins = 40;
    module_->send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus.get());
    settle();
    popup = find<DailyBonusPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nextCumulativeText(), "") << "after the last reward day";
    EXPECT_TRUE(dynamic_cast<BonusRewardProvider&>(popup->strip().providerAt(4)).checked());
}

}  // namespace
}  // namespace gui
