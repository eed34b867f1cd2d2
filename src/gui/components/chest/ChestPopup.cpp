/*
 * Builds the popup of one unopened chest and keeps it in step with the slot's data. The
 * constructor hooks the slot, chest and wait timer before a single widget exists, so the redraw
 * methods check for missing parts. Later changes only raise flags, and draw turns these into
 * redrawBase for the header and redraw for the body; timer ticks skip this route and update the
 * price directly. The possible rewards and monsters lie over each other and swap by endless fades.
 * These fades, the clock movie and the listeners are all let go in dispose.
 */
#include "gui/components/chest/ChestPopup.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestRewardProvider.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"

namespace gui {
namespace {

constexpr double CHEST_SIZE = 60;
constexpr double START_HEIGHT = 22;
constexpr double STRIP_HEIGHT = 18;
constexpr double HEADER_HEIGHT = 23;
constexpr auto PREMIUM = "premium";
constexpr int CLOCK_UNITS = 2;
constexpr double CLOCK_SCALE = 0.8;
constexpr double ICON_SIZE = 20;
constexpr double TIME_GAP = 4;
// Room kept above the start button for its price badge.
constexpr double PRICE_ROOM = 14;
// A flag of its own for the header's rarity, title, picture and level. A change of the slot or
// chest raises only Invalid::Data, so these are rewritten only after setSlot or createHeader.
constexpr Invalid INVALID_BASE = ownFlag(0);

/// Shares of the popup's height that the clock's area takes: at first, for a free slot and for any other.
constexpr double TIME_SHARE_FIRST = 20;
// In per cent: in a popup 200 high, the area takes 80 for a free slot and 66 for another.
constexpr double TIME_SHARE_FREE = 40;
constexpr double TIME_SHARE_OTHER = 33;

/// The sum of the chances of the chest's possible monsters, in whole per cent rounded up.
int monsterChance(kernel::ChestVO& chest) {
    // Chances of 12.2 and 7.5 add up to 19.7 and give 20. Missing rewards and those without a
    // number as chance are skipped, since one NaN would turn the whole sum into NaN.
    double chance = 0;
    for (const auto& reward : chest.rewards()) {
        if (reward && reward->type() == "monster" && !std::isnan(reward->chance)) chance += reward->chance;
    }
    return numbers::toInt32(std::ceil(chance));
}

/// The chest's picture, which shows the level badge only while it shows the chest: without the chest under it, the
/// badge would stand alone as a dark ball.
class ChestPicture final : public AtlasImageLoader {
public:
    // The badge is held weakly, because it lives beside the chest in the header and not inside
    // this picture; showBadge does nothing once it is gone.
    explicit ChestPicture(display::DisplayObject& badge) : badge_(&badge) {}

    // The base call comes first here and in atlasUnavailable, so that showBadge reads source()
    // after the loader has reacted to the change.
    void atlasAvailable() override {
        AtlasImageLoader::atlasAvailable();
        showBadge();
    }

    void atlasUnavailable() override {
        AtlasImageLoader::atlasUnavailable();
        showBadge();
    }

private:
    void showBadge() {
        if (auto* badge = badge_.get()) badge->setVisible(source() != nullptr);
    }

    Weak<display::DisplayObject> badge_;
};

}  // namespace

// The title given here is a placeholder until redrawBase sets the one for the chest's real rarity.
ChestPopup::ChestPopup(kernel::ChamberSlotVO& slot) : PopupNoFooter(localized("ui", "chestRarity_0")) {
    setSlot(&slot);
}

void ChestPopup::createHeader() {
    PopupNoFooter::createHeader();
    auto picture = header()->leftItems().add<LayoutGroup>(AnchorLayout{});
    // The chest below is laid out at 60 and scaled by 0.75, so it covers 45, the width kept here.
    picture->setSize(CHEST_SIZE * 0.75, HEADER_HEIGHT);
    auto chest = picture->add<LayoutGroup>(LayoutData{.left = -20, .centerY = -10}, AnchorLayout{});
    chest->setSize(CHEST_SIZE, CHEST_SIZE);
    chest->setScale(0.75);
    chest->add<AtlasImageLoader>(fill(), "hud/bkg/treasure_shadow")->setScale(0.7);
    // Made ahead of the picture, which needs it in its constructor, but placed after the chest so
    // that it lies on top. It starts hidden until the picture reports its atlas.
    auto badge = make<LayoutGroup>(AnchorLayout{});
    badge->setSize(29, 25);
    badge->setScale(0.75);
    badge->setVisible(false);
    badge->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    level_ = badge->add<Label>(centered(0, 1), "small_bold");
    chestPicture_ = chest->add<ChestPicture>(fill(), *badge);
    // The badge sits on the chest's upper right corner.
    picture->place(*badge, LayoutData{.top = -8, .right = 5});
    levelBadge_ = badge;
    // The new picture and level label are still empty, and a redrawBase that ran before they
    // existed has skipped them.
    invalidate(INVALID_BASE);
}

void ChestPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(AnchorLayout{});
    auto strip = add<LayoutGroup>(LayoutData{.top = 0, .right = 5, .left = 5}, AnchorLayout{});
    strip->setHeight(STRIP_HEIGHT);
    strip->add<AtlasImageLoader>(fill(), "hud/frg/sub_header", SCALED);
    rewardsLabel_ = strip->add<Label>(centered(0, -1), "bold", localized("ui", "possibleRewards"));
    monstersLabel_ = strip->add<Label>(centered(0, 1), "bold");
    // Both labels share the strip, so the monsters' side starts transparent and alternate decides
    // which one is seen.
    monstersLabel_->setAlpha(0);
    rewards_ = add<ChestRewardsComponent>(LayoutData{.top = 30, .right = 0, .left = 0});
    rewards_->setHeight(ChestRewardProvider::HEIGHT);
    monsters_ = add<ChestMonstersComponent>(LayoutData{.top = 20, .right = 0, .left = 0});
    monsters_->setAlpha(0);
    // The side may have been set before this component existed; setUserSide then only stored it.
    if (userSide_) monsters_->setUserSide(*userSide_);

    hint_ = add<MultiLineLabel>(LayoutData{.top = 75, .right = 10, .left = 10}, "small");

    timeArea_ = add<LayoutGroup>(LayoutData{.right = 0, .bottom = 0, .left = 0, .percentHeight = TIME_SHARE_FIRST},
                                 AnchorLayout{});
    // Centred in what the start button and its price leave of the area, clear of a hint of two lines.
    auto time = timeArea_->add<LayoutGroup>(LayoutData{.top = 0, .bottom = START_HEIGHT + PRICE_ROOM, .centerX = 0},
                                            HorizontalLayout{.gap = TIME_GAP, .verticalAlign = VAlign::Middle});
    auto icon = time->add<LayoutGroup>(NoLayout{});
    icon->setSize(ICON_SIZE, ICON_SIZE);
    clockMovie_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), 30);
    clockMovie_->setSize(ICON_SIZE, ICON_SIZE);
    icon->addChild(*clockMovie_);
    lock_ = make<AtlasImageLoader>("hud/icons/lock_icon");
    // The lock is 16 wide and starts at 2, which centres it in the icon's 20. It shares this spot
    // with the clock movie, and redrawTimeArea shows just one of them.
    lock_->setSize(ICON_SIZE * 0.8, ICON_SIZE);
    lock_->setX(ICON_SIZE * 0.1);
    lock_->setVisible(false);
    icon->addChild(*lock_);
    // The time stands straight on the popup's panel, which already gives it a dark ground.
    clock_ = time->add<ClockComponent>("bold", false);
    clock_->setEntities(CLOCK_UNITS);
    clock_->setScale(CLOCK_SCALE);

    start_ = make<TutorialResourceButton>(START_HIGHLIGHT_ID);
    start_->setStyleNames({"primary_green"});
    start_->setHeight(START_HEIGHT);
    start_->button().on(TRIGGERED).add(bind(this, [this] { onStart.execute(); }));
    startDecorator_ = make<PrimaryDecorator>(*start_);
    startDecorator_->setActive(false);
    place(*startDecorator_, LayoutData{.bottom = 5, .centerX = 0});
    // Must stay at the end: redraw writes to nearly every widget made above, and the decorator
    // too.
    redrawBase();
    redraw();
}

void ChestPopup::dispose() {
    // Unhooks the listeners from the slot, chest and timer, which may outlive the popup. The fades
    // and the clock movie are stopped next, while the parts they drive still exist.
    setSlot(nullptr);
    stopFades();
    if (clockMovie_) display::FrameScheduler::instance().remove(*clockMovie_);
    if (clock_) clock_->setTimer(nullptr);
    if (start_) start_->button().on(TRIGGERED).removeAll();
    onStart.removeAll();
    PopupNoFooter::dispose();
}

// The old slot must be unhooked before slot_ changes, since watch removes its listener through
// slot_. Setting the same slot again therefore leaves one listener, not two. Null is allowed:
// nothing is hooked, and the redraws return early, leaving the last content in place.
void ChestPopup::setSlot(kernel::ChamberSlotVO* slot) {
    watch(false);
    slot_ = slot;
    watch(true);
    invalidate(Invalid::Data);
    invalidate(INVALID_BASE);
}

void ChestPopup::setUserSide(kernel::UserSideE side) {
    userSide_ = side;
    if (monsters_) monsters_->setUserSide(side);
}

void ChestPopup::watch(bool watching) {
    // Unhooks from the chest and the wait that were hooked, whatever the slot holds by now.
    if (!watching) {
        // Each removal has to name the same object and method as the matching add below.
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
    // Without a wait timer only the slot and chest are followed, and the price is then worked out
    // by redraw alone.
    if (!watchedTimer_) return;
    watchedTimer_->onChange.add(bind(this, &ChestPopup::tick));
    watchedTimer_->onComplete.add(bind(this, &ChestPopup::waitEnded));
}

// Both redraws come before the base draw, so the title, texts and sizes they set are in place when
// it runs.
void ChestPopup::draw() {
    if (isInvalid(INVALID_BASE)) redrawBase();
    if (isInvalid(Invalid::Data)) redraw();
    PopupNoFooter::draw();
}

void ChestPopup::onInitialTweenComplete() {
    PopupNoFooter::onInitialTweenComplete();
    initTweenDone_ = true;
    activateStart();
}

// The button pulses once two things have happened, in either order: a redraw found the slot free,
// and the opening tween ended. Both places call this, and the later one switches it on.
void ChestPopup::activateStart() {
    if (startDecorator_ && startButtonActive_ && initTweenDone_) startDecorator_->setActive(true);
}

// The first match wins, so the order matters. A free slot with id 3 that cannot start gives
// chestRunningHint while its chest has wait left, and otherChestRunningHint when its wait is 0.
// The caller must have checked that slot and chest exist.
std::string ChestPopup::hintKey() const {
    if (slot_->id() < 0) return "chamberFullHint";
    if (!slot_->free) return "activityChestRunningHint";
    if (slot_->canStart()) return "chestStartPossibleHint";
    if (slot_->chest()->wait() != 0) return "chestRunningHint";
    return "otherChestRunningHint";
}

void ChestPopup::redrawBase() {
    if (!slot_ || !slot_->chest()) return;
    const kernel::ChestVO& chest = *slot_->chest();
    setRarity(chest.rarity());
    setTitle(localized("ui", "chestRarity_" + std::to_string(chest.rarity().value())));
    if (chestPicture_) chestPicture_->setTextureName("hud/icons/icon_treasure_" + chest.rarity().color());
    if (level_) level_->setText(std::to_string(chest.level()));
}

void ChestPopup::redraw() {
    // start_ stands for the whole body: initialize makes it after the rewards, hint and clock, so
    // once it is set these can be used without checks.
    if (!start_ || !slot_ || !slot_->chest()) return;
    const kernel::ChestVO& chest = *slot_->chest();
    // The rewards are handed over only when the component does not already hold exactly this
    // chest, so a mere change of data leaves them alone.
    if (rewards_->chests().size() != 1 || rewards_->chests().front() != &chest)
        rewards_->setChests({Ref<kernel::ChestVO>(slot_->chest())});
    monsters_->setChests({Ref<kernel::ChestVO>(slot_->chest())});
    monstersLabel_->setText(
        localized("ui", "possibleMonster", {kernel::StringUtils::formatPercent(monsterChance(*slot_->chest()))}));
    alternate(!ChestMonstersComponent::skusOf({Ref<kernel::ChestVO>(slot_->chest())}).empty());
    hint_->setText(localized("ui", hintKey()));
    redrawTimeArea(chest);

    startDecorator_->setVisible(slot_->free);
    // A startable chest unlocks without a price. In any other case the button offers to open it at
    // once, for the price that tick works out.
    const bool startable = slot_->id() > kernel::ChamberSlotVO::TEMPORARY_ID && slot_->canStart();
    start_->setLabel(localized("ui", startable ? "startDecrypt" : "decryptInstantly"));
    tick();
    if (startable) price_ = 0;
    start_->resource(PREMIUM, price_);
    // Has to be set before activateStart, which reads it.
    startButtonActive_ = slot_->free;
    activateStart();
}

// A negative id hides the whole area and sets its share to 0. For other ids the layout data is
// replaced as a whole, so the anchors are repeated along with the new height.
void ChestPopup::redrawTimeArea(const kernel::ChestVO& chest) {
    const bool shown = slot_->id() >= 0;
    timeArea_->setVisible(shown);
    timeShare_ = shown ? (slot_->free ? TIME_SHARE_FREE : TIME_SHARE_OTHER) : 0;
    if (shown) timeArea_->setLayoutData({.right = 0, .bottom = 0, .left = 0, .percentHeight = timeShare_});

    // A running wait is shown by its timer. Without one the clock shows the chest's total wait as
    // fixed text, or nothing if that is 0.
    clock_->setTimer(chest.waitTimer());
    if (!chest.waitTimer())
        clock_->setEmptyText(chest.waitTotal > 0 ? kernel::ClockUtils::createTimeString(CLOCK_UNITS, chest.waitTotal)
                                                 : "");

    clockMovie_->setVisible(slot_->free);
    lock_->setVisible(!slot_->free);
    auto& frames = display::FrameScheduler::instance();
    // The movie runs only while a free slot's chest is really counting down. Otherwise it is
    // stopped and taken off the shared scheduler, so it stands still.
    if (slot_->free && chest.waitTimer() && chest.wait() > 0) {
        frames.add(*clockMovie_);
        clockMovie_->play();
    } else {
        clockMovie_->stop();
        frames.remove(*clockMovie_);
    }
}

void ChestPopup::stopFades() {
    for (const auto& fade : fades_) fade->kill();
    // alternating() reads whether this list is empty, so killed fades must not stay in it.
    fades_.clear();
}

// Drops the old fades first, so two sets never pull at the same parts; each call with monsters
// begins the cycle anew. Rewards fade in from 0 to 1 s, stay until 61, fade out until 62 and stay
// away until 122, when the cycle repeats. The monsters run the same times with the opposite alpha.
void ChestPopup::alternate(bool withMonsters) {
    stopFades();
    const std::vector<DisplayObject*> rewards{rewardsLabel_.get(), rewards_.get()};
    const std::vector<DisplayObject*> monsters{monstersLabel_.get(), monsters_.get()};
    if (!withMonsters) {
        for (auto* part : rewards) part->setAlpha(1);
        for (auto* part : monsters) part->setAlpha(0);
        // No tween runs in this case, so the monsters have to be told of their new alpha by hand.
        monsters_->followAlpha();
        return;
    }
    // Each view holds a minute; one fades in while the other fades out.
    const tween::Options endless{.repeat = tween::ENDLESS, .repeatDelay = REWARD_ALPHA_DELAY};
    for (auto* part : rewards) {
        auto fade = make<tween::Timeline>(endless);
        fade->to(*part, REWARD_ALPHA_DURATION, {tween::alpha(1)})
            .wait(REWARD_ALPHA_DELAY)
            .to(*part, REWARD_ALPHA_DURATION, {tween::alpha(0)});
        fades_.push_back(fade);
    }
    // The monsters' callouts answer only while the row can be seen.
    const tween::Options follow{.onUpdate = bind(this, [this] { monsters_->followAlpha(); })};
    for (auto* part : monsters) {
        auto fade = make<tween::Timeline>(endless);
        fade->to(*part, REWARD_ALPHA_DURATION, {tween::alpha(0)}, follow)
            .wait(REWARD_ALPHA_DELAY)
            .to(*part, REWARD_ALPHA_DURATION, {tween::alpha(1)}, follow);
        fades_.push_back(fade);
    }
}

void ChestPopup::tick() {
    // The timer is hooked from the constructor on, so a tick can come before the button exists.
    if (!slot_ || !slot_->chest() || !start_) return;
    const kernel::ChestVO& chest = *slot_->chest();
    // With a timer the price follows the wait that is left, without one the total: 900 left of
    // 3600 is priced as 900, an unstarted 3600 in full.
    price_ = kernel::BalanceUtils::calculateSkipTimePremiumAmount(chest.waitTimer() ? chest.wait() : chest.waitTotal);
    if (slot_->id() > kernel::ChamberSlotVO::TEMPORARY_ID && slot_->canStart()) price_ = 0;
    start_->resource(PREMIUM, price_);
}

// This and most of the readers below use their widgets unchecked, so they may be called only after
// the header and body have been built.
const std::string& ChestPopup::hint() const {
    return hint_->text();
}
const std::string& ChestPopup::pictureTexture() const {
    return chestPicture_->textureName();
}
const std::string& ChestPopup::levelText() const {
    return level_->text();
}
const std::string& ChestPopup::startLabel() const {
    return start_->label();
}
bool ChestPopup::startShown() const {
    return startDecorator_->visible();
}
const std::string& ChestPopup::monstersLabel() const {
    return monstersLabel_->text();
}
double ChestPopup::timeAreaShare() const {
    return timeArea_->visible() ? timeShare_ : 0;
}
bool ChestPopup::clockAnimationShown() const {
    return clockMovie_->visible();
}
bool ChestPopup::clockAnimationPlaying() const {
    return clockMovie_->isPlaying();
}
bool ChestPopup::lockShown() const {
    return lock_->visible();
}
bool ChestPopup::startPulsing() const {
    return startDecorator_->active();
}
std::string ChestPopup::clockText() const {
    return clock_->text();
}

bool ChestPopup::levelBadgeShown() const {
    // Gives false, too, while the header has not been created.
    return levelBadge_ && levelBadge_->visible();
}

bool ChestPopup::clockHasBackdrop() const {
    return clock_->backgroundSkin() != nullptr;
}

}  // namespace gui
