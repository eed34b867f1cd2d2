#include "gui/components/bonus/DailyBonusPopup.h"

#include "gui/components/decorators/PushDecorator.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"

namespace gui {
namespace {

constexpr int CLOCK_UNITS = 2;
constexpr double ROW_GAP = 4;
constexpr double HALF_GAP = 40;
constexpr double LABEL_SCALE = 0.75;

Ref<Label> smallLabel(LayoutGroup& parent, const LayoutData& place) {
    auto label = parent.add<Label>(place, "small_bold");
    label->setScale(LABEL_SCALE);
    return label;
}

}  // namespace

DailyBonusPopup::DailyBonusPopup(kernel::DailyBonusVO& bonus) : Popup(localized("ui", "bonusPopupTitle")) {
    setRarity(kernel::RarityE::SPECIAL);
    setActionLabel(localized("ui", "buttonLabelClaimSupply"));
    setBonus(&bonus);
}

void DailyBonusPopup::initialize() {
    Popup::initialize();
    setLayout(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    auto days = add<LayoutGroup>(HorizontalLayout{.gap = HALF_GAP, .verticalAlign = VAlign::Middle});
    auto today = days->add<LayoutGroup>(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    streak_ = today->add<Label>("small_bold");
    todayBox_ = box("consecutiveDay_today", todaySticker_, true);
    today->place(make<PushDecorator>(*todayBox_)->triggerEvent(), {});
    days->add<AtlasImageLoader>("hud/icons/icon_next")->setScale(1.5);
    auto tomorrow = days->add<LayoutGroup>(VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Center});
    next_ = tomorrow->add<Label>("small_bold");
    tomorrowBox_ = box("consecutiveDay_tomorrow", tomorrowSticker_, false);
    tomorrow->place(make<PushDecorator>(*tomorrowBox_)->triggerEvent(), {});
    total_ = add<Label>("small_bold");
    redraw();
}

Ref<Control> DailyBonusPopup::box(const std::string& dayKey, Ref<Label>& sticker, bool today) {
    auto group = make<LayoutGroup>(AnchorLayout{});
    group->setSize(BOX_SIZE * 2, BOX_SIZE * 2);
    group->add<AtlasImageLoader>(LayoutData{.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                                 "hud/bkg/monster_frame_shadow", SCALED);
    group->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    group->add<AtlasImageLoader>(fill(4), "hud/bkg/chest_blk", SCALED);
    auto chest = group->add<AtlasImageLoader>(centered(0, -6), "hud/icons/icon_treasure_blk");
    chest->setSize(BOX_SIZE * 1.4, BOX_SIZE * 1.3);
    smallLabel(*group, {.bottom = 4, .centerX = 0})->setText(localized("ui", dayKey));
    auto stickerGroup = group->add<LayoutGroup>(LayoutData{.top = -8, .right = -8}, AnchorLayout{});
    stickerGroup->setSize(30, 30);
    stickerGroup->add<AtlasImageLoader>(fill(), "hud/icons/icon_sticker");
    sticker = smallLabel(*stickerGroup, centered());
    if (today) group->add<AtlasImageLoader>(fill(-2), "hud/frg/selected_outline", SCALED);
    group->on(TRIGGERED).add(bind(this, [this, today] { tapped(today); }));
    return group;
}

void DailyBonusPopup::dispose() {
    watchTimer(false);
    bonus_ = nullptr;
    onChest.removeAll();
    // The converters kept for the countdown texts are of no use once the popup is gone.
    kernel::ClockUtils::clear();
    Popup::dispose();
}

void DailyBonusPopup::setBonus(kernel::DailyBonusVO* bonus) {
    if (bonus == bonus_) return;
    watchTimer(false);
    bonus_ = bonus;
    watchTimer(true);
    timeChanged();
    invalidate(Invalid::Data);
}

void DailyBonusPopup::watchTimer(bool watching) {
    if (!watching) {
        if (watchedTimer_) watchedTimer_->onChange.remove(bind(this, &DailyBonusPopup::timeChanged));
        watchedTimer_ = nullptr;
        return;
    }
    if (!bonus_ || !bonus_->consecutiveNext) return;
    watchedTimer_ = bonus_->consecutiveNext;
    watchedTimer_->onChange.add(bind(this, &DailyBonusPopup::timeChanged));
}

void DailyBonusPopup::timeChanged() {
    const int seconds = watchedTimer_ ? watchedTimer_->count() : 0;
    std::string text = kernel::ClockUtils::createTimeString(CLOCK_UNITS, seconds);
    if (text == countdown_) return;
    countdown_ = std::move(text);
    invalidate(INVALID_TIME);
}

void DailyBonusPopup::tapped(bool today) {
    if (!bonus_) return;
    const auto found = bonus_->consecutiveChests.find(today ? bonus_->today() : bonus_->tomorrow());
    if (found != bonus_->consecutiveChests.end()) onChest.execute(found->second);
}

std::string DailyBonusPopup::stickerOf(int day) const {
    const auto factor = bonus_->consecutiveFactors.find(day);
    if (factor == bonus_->consecutiveFactors.end() || !(factor->second > 1)) return {};
    const int extra = numbers::toInt32(std::floor(factor->second * 100)) - 100;
    return "+" + localized("generic", "percent", {std::to_string(extra)});
}

void DailyBonusPopup::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    if ((isInvalid(Invalid::Data) || isInvalid(INVALID_TIME)) && next_)
        next_->setText(localized("ui", "nextConsecutive", {countdown_}));
    Popup::draw();
}

void DailyBonusPopup::redraw() {
    if (!streak_ || !bonus_) return;
    const kernel::DailyBonusVO& bonus = *bonus_;
    streak_->setText(bonus.consecutiveLogins == 1
                         ? localized("ui", "consecutiveLogins_1")
                         : localized("ui", "consecutiveLogins_X", {std::to_string(bonus.consecutiveLogins)}));
    for (const auto& [sticker, day] : {std::pair{todaySticker_, bonus.today()}, {tomorrowSticker_, bonus.tomorrow()}}) {
        const std::string text = stickerOf(day);
        sticker->setText(text);
        sticker->parent()->setVisible(!text.empty());
    }
    total_->setText(bonus.cumulativeLogins == 1
                        ? localized("ui", "cumulativeLogins_1")
                        : localized("ui", "cumulativeLogins_X", {std::to_string(bonus.cumulativeLogins)}));
}

const std::string& DailyBonusPopup::streakText() const {
    return streak_->text();
}
const std::string& DailyBonusPopup::countdownText() const {
    return next_->text();
}
const std::string& DailyBonusPopup::todaySticker() const {
    return todaySticker_->text();
}

}  // namespace gui
