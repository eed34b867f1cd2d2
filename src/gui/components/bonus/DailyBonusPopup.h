#pragma once

#include <cstdint>

#include "gui/components/core/Popup.h"

namespace display {
class MovieClip;
}

namespace gui {

class LayerList;
class MultiLineLabel;

/// Offers the daily bonus: today's and tomorrow's chest of the login streak with their extra share, the time until the
/// next bonus day and the days played in all. The action claims today's chest; a tap on a chest box shows what it may
/// hold.
class DailyBonusPopup final : public Popup {
public:
    static constexpr double BOX_SIZE = 40;
    /// How many cumulative reward days the strip shows at most.
    static constexpr int STRIP_DAYS = 5;

    /// The first and last index into the ascending reward days that the strip shows: the next reward day stands third
    /// where it can, and after the last reward day the last ones show. Empty without reward days.
    static std::optional<std::pair<int, int>> stripWindow(const std::vector<int>& days, std::int64_t logins);

    explicit DailyBonusPopup(kernel::DailyBonusVO& bonus);
    void dispose() override;

    kernel::DailyBonusVO* bonus() const { return bonus_; }
    /// Only another object redraws.
    void setBonus(kernel::DailyBonusVO* bonus);

    const std::string& streakText() const;
    const std::string& todaySticker() const;
    Control& todayBox() const { return *todayBox_; }
    Control& tomorrowBox() const { return *tomorrowBox_; }
    LayerList& strip() const { return *strip_; }
    /// The text on the days to the next cumulative reward; empty while it is hidden.
    std::string nextCumulativeText() const;

    Signal<kernel::BonusChestVO*> onChest;

protected:
    void createHeader() override;
    void initialize() override;
    void draw() override;

private:
    static constexpr Invalid INVALID_TIME = ownFlag(0);

    Ref<Control> box(const std::string& dayKey, Ref<Label>& sticker, bool today);
    void watchTimer(bool watching);
    void timeChanged();
    void tapped(bool today);
    void redraw();
    void redrawCumulative();
    /// Whether the row of the chests changed to fit.
    bool fitDays();
    std::string stickerOf(int day) const;

    Ref<kernel::DailyBonusVO> bonus_;
    Ref<kernel::TimerVO> watchedTimer_;
    std::string countdown_;
    Ref<Label> streak_, next_, total_, nextCumulative_, todaySticker_, tomorrowSticker_;
    Ref<LayerList> strip_;
    Ref<LayoutGroup> days_;
    double daysGap_ = 0;
    Ref<Control> todayBox_, tomorrowBox_;
    Ref<display::MovieClip> clock_;
};

}  // namespace gui
