#include "gui/components/chest/ChestPopup.h"

#include "gui/components/common/ClockComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"

namespace gui {
namespace {

constexpr double CHEST_SIZE = 60;
constexpr double START_HEIGHT = 22;
constexpr auto PREMIUM = "premium";
constexpr int CLOCK_UNITS = 2;

}  // namespace

ChestPopup::ChestPopup(kernel::ChamberSlotVO& slot) : PopupNoFooter(localized("ui", "chestRarity_0")) {
    setSlot(&slot);
}

void ChestPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(AnchorLayout{});
    auto header = add<LayoutGroup>(LayoutData{.top = 0, .left = 5}, AnchorLayout{});
    header->setSize(CHEST_SIZE, CHEST_SIZE);
    auto shadow = header->add<AtlasImageLoader>(fill(), "hud/bkg/treasure_shadow");
    chestPicture_ = header->add<AtlasImageLoader>(fill());
    auto badge = header->add<LayoutGroup>(LayoutData{.right = -5, .bottom = 0}, AnchorLayout{});
    badge->setSize(29, 25);
    badge->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    level_ = badge->add<Label>(centered(0, -1), "small_bold");

    hint_ = add<MultiLineLabel>(LayoutData{.top = 5, .right = 10, .left = CHEST_SIZE + 15}, "small", HAlign::Left);
    clock_ = add<ClockComponent>(LayoutData{.bottom = START_HEIGHT + 15, .centerX = 0}, "bold");
    clock_->setEntities(CLOCK_UNITS);
    start_ = add<TutorialResourceButton>(LayoutData{.bottom = 5, .centerX = 0}, START_HIGHLIGHT_ID);
    start_->setStyleNames({"primary_green"});
    start_->setHeight(START_HEIGHT);
    start_->button().on(TRIGGERED).add(bind(this, [this] { onStart.execute(); }));
    redraw();
}

void ChestPopup::dispose() {
    setSlot(nullptr);
    if (clock_) clock_->setTimer(nullptr);
    onStart.removeAll();
    PopupNoFooter::dispose();
}

void ChestPopup::setSlot(kernel::ChamberSlotVO* slot) {
    watch(false);
    slot_ = slot;
    watch(true);
    invalidate(Invalid::Data);
}

void ChestPopup::watch(bool watching) {
    // Unhooks from the chest and the wait that were hooked, whatever the slot holds by now.
    if (!watching) {
        if (slot_) slot_->radio.remove(bind(this, &ChestPopup::changed));
        if (watchedChest_) watchedChest_->radio.remove(bind(this, &ChestPopup::changed));
        if (watchedTimer_) {
            watchedTimer_->onChange.remove(bind(this, &ChestPopup::tick));
            watchedTimer_->onComplete.remove(bind(this, &ChestPopup::waitEnded));
        }
        watchedChest_ = nullptr;
        watchedTimer_ = nullptr;
        return;
    }
    if (!slot_) return;
    slot_->radio.add(bind(this, &ChestPopup::changed));
    watchedChest_ = slot_->chest();
    if (!watchedChest_) return;
    watchedChest_->radio.add(bind(this, &ChestPopup::changed));
    watchedTimer_ = watchedChest_->waitTimer();
    if (!watchedTimer_) return;
    watchedTimer_->onChange.add(bind(this, &ChestPopup::tick));
    watchedTimer_->onComplete.add(bind(this, &ChestPopup::waitEnded));
}

void ChestPopup::draw() {
    if (isInvalid(Invalid::Data)) redraw();
    PopupNoFooter::draw();
}

std::string ChestPopup::hintKey() const {
    if (slot_->id() < 0) return "chamberFullHint";
    if (!slot_->free) return "activityChestRunningHint";
    if (slot_->canStart()) return "chestStartPossibleHint";
    if (slot_->chest()->wait() != 0) return "chestRunningHint";
    return "otherChestRunningHint";
}

void ChestPopup::redraw() {
    if (!start_ || !slot_ || !slot_->chest()) return;
    const kernel::ChestVO& chest = *slot_->chest();
    setRarity(chest.rarity());
    setTitle(localized("ui", "chestRarity_" + std::to_string(chest.rarity().value())));
    chestPicture_->setTextureName("hud/icons/icon_treasure_" + chest.rarity().color());
    level_->setText(std::to_string(chest.level()));
    hint_->setText(localized("ui", hintKey()));

    clock_->setVisible(slot_->id() >= 0);
    clock_->setTimer(chest.waitTimer());
    if (!chest.waitTimer())
        clock_->setEmptyText(chest.waitTotal > 0 ? kernel::ClockUtils::createTimeString(CLOCK_UNITS, chest.waitTotal)
                                                 : "");

    start_->setVisible(slot_->free);
    const bool startable = slot_->id() > kernel::ChamberSlotVO::TEMPORARY_ID && slot_->canStart();
    start_->setLabel(localized("ui", startable ? "startDecrypt" : "decryptInstantly"));
    tick();
    if (startable) price_ = 0;
    start_->resource(PREMIUM, price_);
}

void ChestPopup::tick() {
    if (!slot_ || !slot_->chest() || !start_) return;
    const kernel::ChestVO& chest = *slot_->chest();
    price_ = kernel::BalanceUtils::calculateSkipTimePremiumAmount(chest.waitTimer() ? chest.wait() : chest.waitTotal);
    if (slot_->id() > kernel::ChamberSlotVO::TEMPORARY_ID && slot_->canStart()) price_ = 0;
    start_->resource(PREMIUM, price_);
}

const std::string& ChestPopup::hint() const {
    return hint_->text();
}
const std::string& ChestPopup::startLabel() const {
    return start_->label();
}
bool ChestPopup::startShown() const {
    return start_->visible();
}
std::string ChestPopup::clockText() const {
    return clock_->text();
}

}  // namespace gui
