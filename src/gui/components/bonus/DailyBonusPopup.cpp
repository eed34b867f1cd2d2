/*
 * Shows the login bonus from a `DailyBonusVO` and keeps its countdown running. Data takes two
 * paths to the screen: a new bonus marks everything invalid and leads through `draw()` to
 * `redraw()`, while a timer change marks only the time and rewrites one label. After the base
 * class has laid out the content, `fitDays()` adapts the row of the chests to the width and may
 * cause a second pass. The timer listener and the clock's place in the frame scheduler last beyond
 * a single draw, so `dispose()` has to undo both.
 */
#include "gui/components/bonus/DailyBonusPopup.h"

#include "assets/Asset.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/items/BonusRewardProvider.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"

namespace gui {
namespace {

constexpr int CLOCK_UNITS = 2;
constexpr double ROW_GAP = 4;
constexpr double HALF_GAP = 40;
/// Where the headlines over the chests are long, the gaps beside the arrow narrow to this before the row shrinks.
constexpr double NARROWEST_HALF_GAP = 8;
constexpr double LABEL_SCALE = 0.75;
constexpr double LABEL_GAP = 10;
// The chest boxes are drawn larger than the reward tiles below them, as far as the popup leaves room.
constexpr double BOX_SCALE = 1.1;
constexpr double STRIP_GAP = 5;
constexpr double SUB_HEADER_HEIGHT = 15;
constexpr double SUB_HEADER_SPACE = 8;
constexpr double CLOCK_SIZE = 12;
constexpr double HEADER_CHEST_SIZE = 48;

controls::HorizontalLayout daysLayout(double gap) {
    return {.gap = gap, .verticalAlign = VAlign::Middle};
}

/// The index of the first reward day that is not behind the player, or -1 after the last one.
int nextRewardIndex(const std::vector<int>& days, std::int64_t logins) {
    for (std::size_t index = 0; index < days.size(); ++index) {
        // A day equal to the login count still counts as next, since its reward falls on today.
        // For the days 3, 7 and 14, 7 logins give index 1, 8 logins give 2 and 15 give -1. The
        // first match is the nearest day only because the days ascend.
        if (days[index] >= logins) return static_cast<int>(index);
    }
    return -1;
}

Ref<Label> smallLabel(LayoutGroup& parent, const LayoutData& place) {
    auto label = parent.add<Label>(place, "small_bold");
    label->setScale(LABEL_SCALE);
    return label;
}

/// A strip on the sub-header's background, holding its headlines side by side.
template <class Parent>
Ref<LayoutGroup> subHeader(Parent& parent) {
    auto strip = parent.template add<LayoutGroup>(
        HorizontalLayout{.gap = LABEL_GAP,
                         .padding = {.right = SUB_HEADER_SPACE, .left = SUB_HEADER_SPACE},
                         .horizontalAlign = HAlign::Center,
                         .verticalAlign = VAlign::Middle});
    strip->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    strip->setHeight(SUB_HEADER_HEIGHT);
    return strip;
}

Ref<Label> headline(LayoutGroup& strip) {
    auto label = strip.add<Label>("small_bold");
    label->setScale(LABEL_SCALE);
    return label;
}

}  // namespace

DailyBonusPopup::DailyBonusPopup(kernel::DailyBonusVO& bonus) : Popup(localized("ui", "bonusPopupTitle")) {
    setRarity(kernel::RarityE::SPECIAL);
    setActionLabel(localized("ui", "buttonLabelClaimSupply"));
    // Runs before any label exists, so it only stores the bonus, listens to its timer and prepares
    // the countdown text. The labels get their contents from the `redraw()` at the end of
    // `initialize()` and from `draw()`.
    setBonus(&bonus);
}

void DailyBonusPopup::createHeader() {
    Popup::createHeader();
    auto picture = header()->leftItems().add<LayoutGroup>(AnchorLayout{});
    picture->setSize(HEADER_CHEST_SIZE, HEADER_CHEST_SIZE);
    picture->setScale(0.5);
    picture->add<AtlasImageLoader>(fill(), "hud/bkg/treasure_shadow")->setScale(0.7);
    picture->add<AtlasImageLoader>(fill(), "hud/icons/icon_treasure_blk");
}

void DailyBonusPopup::initialize() {
    Popup::initialize();
    setLayout(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    // Must always equal the gap in the row's current layout, because `fitDays()` subtracts it
    // twice from the measured width to find the width of the parts.
    daysGap_ = HALF_GAP;
    days_ = add<LayoutGroup>(daysLayout(daysGap_));
    auto today = days_->add<LayoutGroup>(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    streak_ = headline(*subHeader(*today));
    todayBox_ = box("consecutiveDay_today", todaySticker_, true);
    today->place(make<PushDecorator>(*todayBox_)->triggerEvent(), {});
    days_->add<AtlasImageLoader>("hud/icons/icon_next")->setScale(1.5);
    auto tomorrow = days_->add<LayoutGroup>(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    auto countdown = subHeader(*tomorrow);
    next_ = headline(*countdown);
    clock_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), 30);
    clock_->setSize(CLOCK_SIZE, CLOCK_SIZE);
    auto clockHolder = countdown->add<LayoutGroup>(NoLayout{});
    clockHolder->setSize(CLOCK_SIZE, CLOCK_SIZE);
    clockHolder->addChild(*clock_);
    // The scheduler is shared, so this entry needs its counterpart in `dispose()`; otherwise the
    // clip would stay registered after the popup is gone.
    display::FrameScheduler::instance().add(*clock_);
    clock_->play();
    tomorrowBox_ = box("consecutiveDay_tomorrow", tomorrowSticker_, false);
    tomorrow->place(make<PushDecorator>(*tomorrowBox_)->triggerEvent(), {});
    auto totals = subHeader(*this);
    total_ = headline(*totals);
    nextCumulative_ = headline(*totals);
    constexpr int SHOWN = STRIP_DAYS;
    strip_ = add<LayerList>(&LayerList::provide<BonusRewardProvider>, BonusRewardProvider::LAYERS,
                            HorizontalLayout{.gap = STRIP_GAP, .horizontalAlign = HAlign::Center});
    // Five tiles have four gaps between them, so the width is five tile sizes plus 20. It stays
    // the same when fewer tiles are shown, and the layout centres them.
    strip_->setSize(SHOWN * BonusRewardProvider::SIZE + (SHOWN - 1) * STRIP_GAP, BonusRewardProvider::SIZE);
    redraw();
}

std::optional<std::pair<int, int>> DailyBonusPopup::stripWindow(const std::vector<int>& days, std::int64_t logins) {
    const int count = static_cast<int>(days.size());
    if (count == 0) return std::nullopt;
    const int next = nextRewardIndex(days, logins);
    // Two earlier days stand before the next one where there are that many: next index 4 starts at
    // 2 and ends at 6. Next index 1 would start at -1 and is held at 0.
    int start = next < 0 ? std::max(0, count - STRIP_DAYS) : std::max(0, next - 2);
    const int end = std::min(count - 1, start + STRIP_DAYS - 1);
    // Near the end the window moves back to stay full. With ten days and next index 8, the start
    // is first 6 and the end 9, so the start becomes 5. With only three days the end is 2 and the
    // start would be -2, which is held at 0.
    start = std::max(0, std::min(start, end - (STRIP_DAYS - 1)));
    return std::pair{start, end};
}

Ref<Control> DailyBonusPopup::box(const std::string& dayKey, Ref<Label>& sticker, bool today) {
    auto group = make<LayoutGroup>(AnchorLayout{});
    group->setSize(BOX_SIZE * BOX_SCALE, BOX_SIZE * BOX_SCALE);
    group->add<AtlasImageLoader>(LayoutData{.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                                 "hud/bkg/monster_frame_shadow", SCALED);
    group->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    group->add<AtlasImageLoader>(fill(4), "hud/bkg/chest_blk", SCALED);
    auto chest = group->add<AtlasImageLoader>(centered(0, -6), "hud/icons/icon_treasure_blk");
    chest->setSize(BOX_SIZE * BOX_SCALE * 0.7, BOX_SIZE * BOX_SCALE * 0.65);
    smallLabel(*group, {.bottom = 4, .centerX = 0})->setText(localized("ui", dayKey));
    auto stickerGroup = group->add<LayoutGroup>(LayoutData{.top = -8, .right = -8}, AnchorLayout{});
    stickerGroup->setSize(30, 30);
    stickerGroup->add<AtlasImageLoader>(fill(), "hud/icons/icon_sticker");
    sticker = smallLabel(*stickerGroup, centered());
    if (today) group->add<AtlasImageLoader>(fill(-2), "hud/frg/selected_outline", SCALED);
    // The box remembers only whether it stands for today. The chest is looked up at the tap, so
    // the box stays right after `setBonus()` has changed the bonus.
    group->on(TRIGGERED).add(bind(this, [this, today] { tapped(today); }));
    return group;
}

void DailyBonusPopup::dispose() {
    watchTimer(false);
    if (clock_) {
        clock_->stop();
        display::FrameScheduler::instance().remove(*clock_);
    }
    bonus_ = nullptr;
    onChest.removeAll();
    // The converters kept for the countdown texts are of no use once the popup is gone.
    kernel::ClockUtils::clear();
    Popup::dispose();
}

void DailyBonusPopup::setBonus(kernel::DailyBonusVO* bonus) {
    if (bonus == bonus_) return;
    // The old timer has to be let go first: `watchTimer(true)` overwrites `watchedTimer_`, and
    // without that pointer the old listener could no longer be removed.
    watchTimer(false);
    bonus_ = bonus;
    watchTimer(true);
    timeChanged();
    invalidate(Invalid::Data);
}

void DailyBonusPopup::watchTimer(bool watching) {
    if (!watching) {
        // Removes the listener from the timer that was remembered when it was added, not from the
        // bonus's current one, so it works even if the bonus has been given another timer since.
        if (watchedTimer_) watchedTimer_->onChange.remove(bind(this, &DailyBonusPopup::timeChanged));
        watchedTimer_ = nullptr;
        return;
    }
    if (!bonus_ || !bonus_->consecutiveNext) return;
    watchedTimer_ = bonus_->consecutiveNext;
    watchedTimer_->onChange.add(bind(this, &DailyBonusPopup::timeChanged));
}

void DailyBonusPopup::timeChanged() {
    // Without a timer the countdown is that of zero seconds.
    const int seconds = watchedTimer_ ? watchedTimer_->count() : 0;
    std::string text = kernel::ClockUtils::createTimeString(CLOCK_UNITS, seconds);
    // A change of the timer that leaves the shown text as it was costs no redraw. A new text sets
    // only the time flag, so the chests, stickers and strip are left alone.
    if (text == countdown_) return;
    countdown_ = std::move(text);
    invalidate(INVALID_TIME);
}

void DailyBonusPopup::tapped(bool today) {
    if (!bonus_) return;
    const auto found = bonus_->consecutiveChests.find(today ? bonus_->today() : bonus_->tomorrow());
    // A day without a chest makes the tap do nothing.
    if (found != bonus_->consecutiveChests.end()) onChest.execute(found->second);
}

std::string DailyBonusPopup::stickerOf(int day) const {
    const auto factor = bonus_->consecutiveFactors.find(day);
    // Written as a negation so that a NaN factor also gives no sticker, as a missing one or one of
    // at most 1 does.
    if (factor == bonus_->consecutiveFactors.end() || !(factor->second > 1)) return {};
    // Turns a factor into the share above the normal amount: 1.25 becomes 125 and then 25.
    // Fractions of a percent are cut off, so 1.375 gives 37.
    const int extra = numbers::toInt32(std::floor(factor->second * 100)) - 100;
    return "+" + localized("generic", "percent", {std::to_string(extra)});
}

void DailyBonusPopup::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    if ((isInvalid(Invalid::Data) || isInvalid(INVALID_TIME)) && next_)
        next_->setText(localized("ui", "nextConsecutive", {countdown_}));
    Popup::draw();
    // The panel's layout gives its content the width that the row of the chests must fit into.
    if (fitDays()) Popup::draw();
}

bool DailyBonusPopup::fitDays() {
    // In a long language the headlines over the two chests make their row wider than a narrow popup, which cut them
    // off at both sides: the gaps beside the arrow narrow first, and the row shrinks only where that is not enough.
    if (!days_) return false;
    const double room = content().actualWidth();
    if (room <= 0) return false;
    // The width of the row without its two gaps, which is what stays fixed while the gap is
    // chosen. With parts of 200 and room for 240, the gap becomes 20 and the scale stays 1. With
    // room for only 200, the gap stops at 8, the row needs 216 and is scaled to about 0.93.
    const double parts = days_->actualWidth() - 2 * daysGap_;
    const double gap = std::clamp((room - parts) / 2, NARROWEST_HALF_GAP, HALF_GAP);
    const double needed = parts + 2 * gap;
    const double scale = needed > room ? room / needed : 1;
    // Reports no change when gap and scale are already right, which spares `draw()` the second
    // pass once the row has settled.
    if (gap == daysGap_ && scale == days_->scaleX()) return false;
    daysGap_ = gap;
    days_->setLayout(daysLayout(gap));
    days_->setScale(scale);
    return true;
}

void DailyBonusPopup::redraw() {
    if (!streak_ || !bonus_) return;
    const kernel::DailyBonusVO& bonus = *bonus_;
    streak_->setText(localizedCount("ui", "consecutiveLogins", static_cast<double>(bonus.consecutiveLogins),
                                    {bonus.consecutiveLogins}));
    for (const auto& [sticker, day] : {std::pair{todaySticker_, bonus.today()}, {tomorrowSticker_, bonus.tomorrow()}}) {
        const std::string text = stickerOf(day);
        sticker->setText(text);
        // The label's parent is the whole sticker with its picture, so an empty text hides both
        // and leaves no blank sticker on the box.
        sticker->parent()->setVisible(!text.empty());
    }
    total_->setText(localizedCount("ui", "cumulativeLogins", static_cast<double>(bonus.cumulativeLogins),
                                   {bonus.cumulativeLogins}));
    redrawCumulative();
}

void DailyBonusPopup::redrawCumulative() {
    const kernel::DailyBonusVO& bonus = *bonus_;
    const std::int64_t logins = bonus.cumulativeLogins;
    const int next = nextRewardIndex(bonus.cumulativeDays, logins);
    // After the last reward day the label takes no room at all.
    nextCumulative_->setVisible(next >= 0);
    nextCumulative_->setIncludeInLayout(next >= 0);
    if (next >= 0) {
        // Never negative, since the next reward day is not below the login count; it is 0 when
        // today is a reward day. With 5 logins and the next reward on day 7 it is 2, and a text
        // under `nextCumulative_2` is preferred to the general counted one.
        const std::int64_t days = bonus.cumulativeDays[static_cast<std::size_t>(next)] - logins;
        const std::string own = "nextCumulative_" + std::to_string(days);
        nextCumulative_->setText(resourceManager().hasProperty("ui", own)
                                     ? localized("ui", own)
                                     : localizedCount("ui", "nextCumulative", static_cast<double>(days), {days}));
    }
    std::vector<Ref<Object>> shown;
    if (const auto window = stripWindow(bonus.cumulativeDays, logins)) {
        for (int index = window->first; index <= window->second; ++index) {
            const int day = bonus.cumulativeDays[static_cast<std::size_t>(index)];
            const auto found = bonus.cumulativeRewards.find(day);
            // A reward day without a reward is left out, so the strip can hold fewer tiles than
            // the window spans.
            if (found == bonus.cumulativeRewards.end() || !found->second) continue;
            // The two marks are written into the bonus's own reward objects, which the strip then
            // receives, and are set anew on each redraw. With 7 logins, day 3 is achieved, day 7
            // is today and day 14 is neither.
            found->second->today = day == logins;
            found->second->achieved = day < logins;
            shown.push_back(found->second);
        }
    }
    strip_->setData(std::move(shown));
}

std::string DailyBonusPopup::nextCumulativeText() const {
    return nextCumulative_ && nextCumulative_->visible() ? nextCumulative_->text() : std::string();
}

// Like `todaySticker()`, this may be called only once `initialize()` has created the labels.
const std::string& DailyBonusPopup::streakText() const {
    return streak_->text();
}
const std::string& DailyBonusPopup::todaySticker() const {
    return todaySticker_->text();
}

}  // namespace gui
