/*
 * Draws one chest slot as a stack of images, labels and a progress bar, in a state worked out from
 * the slot and its chest. initialize() builds the parts once; from then on a radio signal from the
 * slot or its chest marks the data invalid, and draw() answers with redrawData() followed by
 * redrawTime(). While a chest unlocks, a countdown clock marks just the time invalid, so that a
 * tick refreshes texts and bar without working out the whole state again. The flags fresh_ and
 * collected_ tell the next redraw whether a chest has just left the slot.
 */
#include "gui/components/chest/ChamberSlotComponent.h"

#include "assets/Asset.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/time/CountdownClockVO.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// How far outside the strip's two edges the reflections are parked before they run.
constexpr double REFLECTION_OVERHANG = 12;
constexpr double REFLECTION_SECONDS = 2;
constexpr double REFLECTION_DELAY = 1;
constexpr double PRICE_WIDTH = 26;
constexpr double PRICE_HEIGHT = 14;
// Passed to the running clock and to the throwaway one in redrawData(), so that both word a time
// in the same way.
constexpr int CLOCK_UNITS = 2;

// A remaining wait alone is not enough: a chest with a wait of 3600 but no timer has not been
// started yet and falls through to the startable or waiting state.
bool unlocking(const kernel::ChestVO& chest) {
    return chest.wait() > 0 && chest.waitTimer();
}

}  // namespace

// The slot is set before any part exists. That works because setSlot() touches just the
// subscriptions, the flags and the invalidation; the parts are filled by the first draw after
// initialize().
ChamberSlotComponent::ChamberSlotComponent(kernel::ChamberSlotVO* slot) : LayoutGroupLocaled(NoLayout{}) {
    setSlot(slot);
    setSize(WIDTH, HEIGHT);
}

void ChamberSlotComponent::initialize() {
    LayoutGroupLocaled::initialize();
    // Size and bar height are read once here and every position below derives from them. At the
    // default 85 by 80 with a strip of 20, the picture area is 60 high and the bar starts at y 60.
    const double w = actualWidth();
    const double h = actualHeight();
    const double p = paddingBottom;
    setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED));

    // Parts are stacked in the order of these calls, so a later one covers an earlier one:
    // background, chest, bar, reflections, overlay, frame, then icons and texts.
    const auto box = [this](Control& part, double x, double y, double width, double height) {
        addChild(part);
        part.setPosition(x, y);
        part.setSize(width, height);
    };
    rarityBackground_ = make<AtlasImageLoader>("hud/bkg/chest_lock", SCALED);
    box(*rarityBackground_, 0, 0, w, h);
    shadow_ = make<AtlasImageLoader>("hud/bkg/treasure_shadow");
    box(*shadow_, 0, 0, w, h - p);
    shadow_->setVisible(false);
    chest_ = make<AtlasImageLoader>();
    box(*chest_, 0, 0, w, h - p);
    chest_->setVisible(false);

    bar_ = make<ProgressBarComponent>(false, false);
    bar_->setLabelEnabled(false);
    bar_->setMax(1);
    bar_->setStyle("tp_locked");
    box(*bar_, 2, h - p, w - 4, p - 2);

    reflections_ = make<LayoutGroup>();
    box(*reflections_, 0, h - p, w, p);
    // The mask has the bar's own place and size, given relative to the reflections' group, so the
    // moving lights are cut off at the bar's edges.
    const auto mask = make<AtlasImageLoader>("hud/bars/bar_monster_level_background", SCALED);
    mask->setPosition(2, 0);
    mask->setSize(w - 4, p - 2);
    mask->validate();
    reflections_->setMask(mask);
    leftReflection_ = reflections_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    rightReflection_ = reflections_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    for (const auto& reflection : {leftReflection_, rightReflection_}) reflection->setHeight(p);
    // Mirrored, so it extends to the left of its x and can run against the other one.
    rightReflection_->setScaleX(-1);
    resetReflections();
    reflections_->setVisible(false);

    overlay_ = make<AtlasImageLoader>("hud/frg/mf_over_ref", SCALED);
    box(*overlay_, 0, 0, w, h);
    frame_ = make<RarityFrameComponent>();
    box(*frame_, 0, 0, w, h);

    lock_ = make<AtlasImageLoader>("hud/icons/lock_icon");
    box(*lock_, w / 2 - 10, (h - p) / 2 - 12, 20, 24);
    lock_->setVisible(false);
    levelGroup_ = make<LayoutGroup>(AnchorLayout{});
    box(*levelGroup_, 0, 0, 29, 25);
    levelBadge_ = levelGroup_->add<AtlasImageLoader>(fill(), "hud/icons/icon_chestlevel");
    levelLabel_ = levelGroup_->add<Label>(centered(0, -1), "small_bold");
    levelGroup_->setVisible(false);

    clockGroup_ = make<LayoutGroup>();
    box(*clockGroup_, w - 18, 2, 16, 16);
    clockMovie_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), 30);
    clockMovie_->setSize(16, 16);
    clockGroup_->addChild(*clockMovie_);
    clockGroup_->setVisible(false);

    priceGroup_ = make<LayoutGroup>(AnchorLayout{});
    // Keeps 2 free to the right edge and to the bar: at the default size x is 85 - 26 - 2 = 57 and
    // y is 80 - 20 - 14 - 2 = 44.
    box(*priceGroup_, w - PRICE_WIDTH - 2, h - p - PRICE_HEIGHT - 2, PRICE_WIDTH, PRICE_HEIGHT);
    priceBackground_ = priceGroup_->add<AtlasImageLoader>(fill(), "hud/frg/pricelabel_gold", SCALED);
    // The gem sits at the tag's right end, clear of the price, which keeps to the left.
    priceIcon_ = priceGroup_->add<AtlasImageLoader>({.right = -2, .centerY = 0}, "hud/icons/icon_gold");
    priceLabel_ = priceGroup_->add<Label>(centered(-3, 1), "small_bold");
    priceGroup_->setVisible(false);

    infoLabel_ = make<MultiLineLabel>("small_bold");
    infoLabel_->setScale(0.75);
    addChild(*infoLabel_);
    // The width is set before scaling, so it is divided by the scale: 81 / 0.75 = 108, which shows
    // as 81 on screen.
    infoLabel_->setWidth((w - 4) / 0.75);
    infoLabel_->setPosition(2, (h - p) / 2 - 8);
    infoLabel_->setVisible(false);

    stateStrip_ = make<LayoutGroup>(AnchorLayout{});
    const auto clear = make<display::Quad>(1, 1, 0x000000);
    clear->setAlpha(0);
    stateStrip_->setBackgroundSkin(clear);
    box(*stateStrip_, 2, h - p + 1, w - 4, p - 2);
    stateLabel_ = stateStrip_->add<Label>(centered(), "bold", localized("ui", "empty"));
    stateLabel_->setScale(0.8);
    // Makes the next draw fill in the parts, which hold just their starting looks so far.
    invalidate(Invalid::Data);
}

// Clearing the slot first ends the radio subscriptions, so no signal reaches a disposed widget.
// The movie is checked for null because the widget may be disposed before initialize() ran;
// dropClock() and resetReflections() make the same kind of check themselves.
void ChamberSlotComponent::dispose() {
    setSlot(nullptr);
    dropClock();
    if (clockMovie_) display::FrameScheduler::instance().remove(*clockMovie_);
    resetReflections();
    LayoutGroupLocaled::dispose();
}

// The old slot has to be unwatched before slot_ is replaced, since watch() finds the subscription
// to remove through slot_. A slot that arrives with a chest is fresh until redrawData() has run.
void ChamberSlotComponent::setSlot(kernel::ChamberSlotVO* slot) {
    watch(false);
    slot_ = slot;
    collected_ = false;
    fresh_ = slot_ && slot_->chest();
    watch(true);
    invalidate(Invalid::Data);
}

// Subscribes to the slot and the chest in it, or drops both. The chest is remembered in
// watchedChest_ because the slot may have let go of it by the time the subscription has to be
// removed.
void ChamberSlotComponent::watch(bool watching) {
    if (!watching) {
        if (slot_) slot_->radio.remove(bind(this, &ChamberSlotComponent::changed));
        if (watchedChest_) watchedChest_->radio.remove(bind(this, &ChamberSlotComponent::changed));
        watchedChest_ = nullptr;
        return;
    }
    if (!slot_) return;
    slot_->radio.add(bind(this, &ChamberSlotComponent::changed));
    watchedChest_ = slot_->chest();
    if (watchedChest_) watchedChest_->radio.add(bind(this, &ChamberSlotComponent::changed));
}

void ChamberSlotComponent::changed() {
    // An empty slot counts as collected unless its chest vanished before it was ever drawn; in
    // that case fresh_ is still set and there is no picture to turn into an opened one.
    if (slot_ && !slot_->chest() && !fresh_) collected_ = true;
    invalidate(Invalid::Data);
}

// The end of the countdown changes the chest's state, not just the time, so the whole data is
// redrawn.
void ChamberSlotComponent::clockEnded() {
    changed();
}

void ChamberSlotComponent::draw() {
    if (isCreated() || isInitialized()) {
        if (isInvalid(Invalid::Data)) redrawData();
        // Runs after redrawData() on a data change as well, because the price and the countdown
        // text are set here and may need the clock that redrawData() has just made.
        if (isInvalid(INVALID_TIME) || isInvalid(Invalid::Data)) redrawTime();
    }
    LayoutGroupLocaled::draw();
}

void ChamberSlotComponent::dropClock() {
    if (!clock_) return;
    clock_->onChange.remove(bind(this, [this] { invalidate(INVALID_TIME); }));
    clock_->dispose();
    clock_ = nullptr;
}

// Kills the running tweens before placing the two images, or a tween would move them again. At a
// width of 85 they are parked at -12 and 97. Does nothing until the images are built.
void ChamberSlotComponent::resetReflections() {
    if (!leftReflection_) return;
    tween::killTweensOf(*leftReflection_);
    tween::killTweensOf(*rightReflection_);
    leftReflection_->setX(-REFLECTION_OVERHANG);
    rightReflection_->setX(actualWidth() + REFLECTION_OVERHANG);
}

// Both tweens repeat without end, so resetReflections() has to stop them. The right one sets off
// one second into the left one's two-second run.
void ChamberSlotComponent::startReflections() {
    const tween::Options options{.ease = tween::easeInOut(tween::Curve::Cubic), .repeat = tween::ENDLESS};
    tween::to(*leftReflection_, REFLECTION_SECONDS, {tween::x(actualWidth())}, options);
    auto delayed = options;
    delayed.delay = REFLECTION_DELAY;
    tween::to(*rightReflection_, REFLECTION_SECONDS, {tween::x(0)}, delayed);
}

// Works out the state from scratch: first everything that belongs to a single state is switched
// off, then one branch switches on what it needs. The order of the tests counts, as collect and
// open win over a remaining wait, and that wins over being startable.
void ChamberSlotComponent::redrawData() {
    fresh_ = false;
    dropClock();
    if (!slot_ || !bar_) return;
    auto* chest = slot_->chest();
    shadow_->setVisible(chest || collected_);
    chest_->setVisible(false);
    clockGroup_->setVisible(false);
    // Taken out on each redraw and added again just for an unlocking chest, so a hidden movie is
    // not advanced.
    display::FrameScheduler::instance().remove(*clockMovie_);
    bar_->setStyle("tp");
    reflections_->setVisible(false);
    resetReflections();
    levelGroup_->setVisible(false);
    infoLabel_->setVisible(false);
    stateLabel_->setVisible(true);

    if (chest) {
        const std::string colour = chest->rarity().color();
        rarityBackground_->setTextureName("hud/bkg/chest_" + colour);
        chest_->setTextureName("hud/icons/icon_treasure_" + colour);
        chest_->setVisible(true);
        frame_->setRarity(chest->rarity());
        lock_->setVisible(false);
        levelGroup_->setVisible(true);
        levelLabel_->setText(std::to_string(chest->level()));
        if (chest->collect()) {
            bar_->setCurrent(1);
            stateLabel_->setVisible(false);
        } else if (chest->open()) {
            bar_->setCurrent(1);
            stateLabel_->setText(localized("ui", "openNow"));
        } else if (unlocking(*chest)) {
            // With a total of 3600 and 900 left the bar stands at 2700 / 3600 = 0.75. A total of
            // zero gives 0 instead of a division by zero.
            bar_->setCurrent(chest->waitTotal > 0 ? double(chest->waitTotal - chest->wait()) / chest->waitTotal : 0);
            reflections_->setVisible(true);
            startReflections();
            clockGroup_->setVisible(true);
            display::FrameScheduler::instance().add(*clockMovie_);
            clockMovie_->play();
            clock_ = make<kernel::CountdownClockVO>(CLOCK_UNITS, *chest->waitTimer());
            clock_->onChange.add(bind(this, [this] { invalidate(INVALID_TIME); }));
            clock_->onComplete.add(bind(this, &ChamberSlotComponent::clockEnded));
        } else if (slot_->canStart()) {
            bar_->setCurrent(1);
            bar_->setStyle("green");
            stateLabel_->setText(localized("ui", "decryptNow"));
        } else {
            bar_->setCurrent(0);
            // A chest that cannot start yet shows its whole wait as a still text. The timer and
            // clock serve for one reading and are disposed together.
            const auto timer = kernel::TimerVO::countdown(chest->waitTotal);
            const auto fixed = make<kernel::CountdownClockVO>(CLOCK_UNITS, *timer);
            stateLabel_->setText(fixed->expression());
            fixed->dispose(/*withTimer=*/true);
        }
    } else if (collected_) {
        // Background and frame are left alone and so keep the colour of the chest that has gone. A
        // picture ending in icon_treasure_x becomes icon_treasure_x_open; one that already ends in
        // open is not extended twice.
        auto name = chest_->textureName();
        if (!name.empty() && text::split(name, "_").back() != "open") name += "_open";
        chest_->setTextureName(name);
        chest_->setVisible(!name.empty());
        bar_->setCurrent(0);
        stateLabel_->setText(localized("ui", "empty"));
        // The level text is not set here, so the badge still shows the level of the last chest.
        levelGroup_->setVisible(true);
    } else {
        rarityBackground_->setTextureName("hud/bkg/chest_lock");
        chest_->setTextureName("");
        bar_->setCurrent(0);
        bar_->setStyle("tp_locked");
        stateLabel_->setText(localized("ui", slot_->locked() ? "locked" : "empty"));
        frame_->setRarity(std::nullopt);
        levelGroup_->setVisible(false);
        lock_->setVisible(slot_->locked());
        if (slot_->locked()) {
            infoLabel_->setVisible(true);
            // The text key carries the slot's id: slot 3 reads info_3.
            infoLabel_->setText(localized("chamber", "info_" + std::to_string(slot_->id())));
        }
    }
    // The price shows for a chest that is unlocking or that cannot start now; it is hidden for an
    // open chest, a startable one and an empty slot.
    priceGroup_->setVisible(chest && !chest->open() && (unlocking(*chest) || !slot_->canStart()));
    // The opened picture lasts for one data redraw; the next one finds the flag cleared and draws
    // a plain empty slot.
    collected_ = false;
}

void ChamberSlotComponent::redrawTime() {
    if (!slot_ || !bar_) return;
    auto* chest = slot_->chest();
    if (clock_) stateLabel_->setText(clock_->expression());
    if (chest && clock_ && chest->waitTotal > 0) {
        bar_->setCurrent(double(chest->waitTotal - chest->wait()) / chest->waitTotal);
    }
    // While a clock runs, the price follows its count and changes with the ticks. A chest that
    // cannot start is priced by its whole wait instead.
    if (chest && chest->wait() != 0 && clock_) {
        priceLabel_->setText(std::to_string(kernel::BalanceUtils::calculateSkipTimePremiumAmount(clock_->count())));
    } else if (chest && !slot_->canStart()) {
        priceLabel_->setText(std::to_string(kernel::BalanceUtils::calculateSkipTimePremiumAmount(chest->waitTotal)));
    } else {
        priceLabel_->setText("");
    }
}

// This and the getters below read the parts directly, so they need initialize() to have run, and
// they give the state of the last redraw, not of a change still waiting to be drawn.
const std::string& ChamberSlotComponent::chestTexture() const {
    return chest_->textureName();
}
const std::string& ChamberSlotComponent::backgroundTexture() const {
    return rarityBackground_->textureName();
}
const std::string& ChamberSlotComponent::stateText() const {
    return stateLabel_->text();
}
const std::string& ChamberSlotComponent::priceText() const {
    return priceLabel_->text();
}
bool ChamberSlotComponent::priceShown() const {
    return priceGroup_->visible();
}

}  // namespace gui
