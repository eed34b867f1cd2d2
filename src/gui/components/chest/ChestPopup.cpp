#include "gui/components/chest/ChestPopup.h"

#include "gui/components/chest/ChestRewardProvider.h"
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
constexpr double STRIP_HEIGHT = 18;
constexpr double HEADER_HEIGHT = 23;
constexpr auto PREMIUM = "premium";
constexpr int CLOCK_UNITS = 2;

}  // namespace

ChestPopup::ChestPopup(kernel::ChamberSlotVO& slot) : PopupNoFooter(localized("ui", "chestRarity_0")) {
    setSlot(&slot);
}

void ChestPopup::createHeader() {
    PopupNoFooter::createHeader();
    auto picture = header()->leftItems().add<LayoutGroup>(AnchorLayout{});
    picture->setSize(CHEST_SIZE * 0.75, HEADER_HEIGHT);
    auto chest = picture->add<LayoutGroup>(LayoutData{.left = -20, .centerY = -10}, AnchorLayout{});
    chest->setSize(CHEST_SIZE, CHEST_SIZE);
    chest->setScale(0.75);
    chest->add<AtlasImageLoader>(fill(), "hud/bkg/treasure_shadow")->setScale(0.7);
    chestPicture_ = chest->add<AtlasImageLoader>(fill());
    auto badge = picture->add<LayoutGroup>(LayoutData{.top = -8, .right = -8}, AnchorLayout{});
    badge->setSize(29, 25);
    badge->setScale(0.75);
    badge->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    level_ = badge->add<Label>(centered(0, 1), "small_bold");
    invalidate(Invalid::Data);
}

void ChestPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(AnchorLayout{});
    auto strip = add<LayoutGroup>(LayoutData{.top = 0, .right = 5, .left = 5}, AnchorLayout{});
    strip->setHeight(STRIP_HEIGHT);
    strip->add<AtlasImageLoader>(fill(), "hud/frg/sub_header", SCALED);
    strip->add<Label>(centered(0, -1), "bold")->setText(localized("ui", "possibleRewards"));
    rewards_ = add<ChestRewardsComponent>(LayoutData{.top = 30, .right = 0, .left = 0});
    rewards_->setHeight(ChestRewardProvider::HEIGHT);

    hint_ = add<MultiLineLabel>(LayoutData{.top = 75, .right = 10, .left = 10}, "small");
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
    if (chestPicture_) chestPicture_->setTextureName("hud/icons/icon_treasure_" + chest.rarity().color());
    if (level_) level_->setText(std::to_string(chest.level()));
    if (rewards_->chests().size() != 1 || rewards_->chests().front() != &chest)
        rewards_->setChests({Ref<kernel::ChestVO>(slot_->chest())});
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
