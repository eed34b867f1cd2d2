/*
 * Shows one chest slot of a list, split over several display layers. createContent() builds the
 * part for one layer and fills it through that layer's own update method, and update() runs all of
 * these methods again. An update method returns early while the slot or its layer is missing, so
 * the layers do not depend on the order in which they are built. Static flags and a counter shared
 * by the providers decide which slot's frame gets a special tutorial id, so the first provider to
 * update in a given state wins it until resetHighlightFlags() is called.
 */
#include "gui/components/chest/ChamberSlotProvider.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/CountdownClockVO.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "platform/core/ResetList.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// On a reset the numbering of generic ids starts again at 0 and the special ids are free to be
// taken once more.
const core::OnReset forgetIds([] {
    ChamberSlotProvider::INSTANCE = 0;
    ChamberSlotProvider::resetHighlightFlags();
});

constexpr double W = ChamberSlotProvider::WIDTH;
constexpr double H = ChamberSlotProvider::HEIGHT;
constexpr double P = ChamberSlotProvider::PADDING_BOTTOM;
constexpr double PICTURE_HEIGHT = 60;
constexpr double REFLECTION_OVERHANG = 12;
constexpr double REFLECTION_SECONDS = 2;
constexpr double REFLECTION_DELAY = 1;
constexpr double INFO_SCALE = 0.75;
constexpr double STATE_SCALE = 0.8;
constexpr double BADGE_WIDTH = 29;
constexpr double BADGE_HEIGHT = 25;
// Passed both to the running clock and to the one read once for a waiting chest, so their texts
// have the same form.
constexpr int CLOCK_UNITS = 2;

// Adds the image to the group and also returns it, so that the caller can keep it when the texture
// or visibility changes later. The box is in the group's own coordinates.
Ref<AtlasImageLoader> image(LayoutGroup& part, const std::string& texture, Rect box, bool scaled = false) {
    auto loader = scaled ? make<AtlasImageLoader>(texture, SCALED) : make<AtlasImageLoader>(texture);
    loader->setPosition(box.x, box.y);
    loader->setSize(box.width, box.height);
    part.addChild(*loader);
    return loader;
}

// The part of the wait that is over, from 0 to 1 as the bar expects with its maximum of 1: a total
// of 7200 with 5400 left gives 0.25. A chest without a total wait gives 0, which avoids dividing
// by zero.
double shareDone(const kernel::ChestVO& chest) {
    return chest.waitTotal > 0 ? double(chest.waitTotal - chest.wait()) / chest.waitTotal : 0;
}

}  // namespace

Object* ChamberSlotProvider::vo() const {
    return slot_;
}

// The old slot is unwatched before slot_ changes, because watch() reaches the old subscription
// through it. An object of another type, or null, leaves the provider without a slot, and the
// update methods then do nothing. A frame that is already built is handed the new slot at once.
void ChamberSlotProvider::setVo(Object* vo) {
    watch(false);
    slot_ = dynamic_cast<kernel::ChamberSlotVO*>(vo);
    watch(true);
    if (frame_) frame_->vo = slot_;
    AnimatableLayerListProvider::setVo(vo);
}

// The chest subscribed to is kept in watchedChest_, since the slot may hold another chest or none
// when the subscription is removed. updateFrame() also compares against it to notice a changed
// chest.
void ChamberSlotProvider::watch(bool watching) {
    if (!watching) {
        if (slot_) slot_->radio.remove(bind(this, &ChamberSlotProvider::changed));
        if (watchedChest_) watchedChest_->radio.remove(bind(this, &ChamberSlotProvider::changed));
        watchedChest_ = nullptr;
        return;
    }
    if (!slot_) return;
    slot_->radio.add(bind(this, &ChamberSlotProvider::changed));
    watchedChest_ = slot_->chest();
    if (watchedChest_) watchedChest_->radio.add(bind(this, &ChamberSlotProvider::changed));
}

// The provider's own clock, endless tweens and scheduled movie are stopped before the base class
// cleans up. The movie may be null here if its layer was never built.
void ChamberSlotProvider::destructor() {
    dropClock();
    resetReflections();
    if (clockMovie_) display::FrameScheduler::instance().remove(*clockMovie_);
    onTutorialInteraction.removeAll();
    AnimatableLayerListProvider::destructor();
}

// The value is stored and reaches the frame through updateFrame(), so it may be set before the
// frame exists.
void ChamberSlotProvider::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

kernel::ChestVO* ChamberSlotProvider::chest() const {
    return slot_ ? slot_->chest() : nullptr;
}

// Looks just at the wait and its timer, not at whether the chest is open or collected, so callers
// test those states first.
bool ChamberSlotProvider::unlocking() const {
    const auto* held = chest();
    return held && held->wait() > 0 && held->waitTimer();
}

// Makes a pair of groups of the slot's size. The outer one is returned for the list; the inner one
// goes out through the parameter, holds the actual parts without a layout of its own, and is the
// one given to pressable().
Ref<LayoutGroup> ChamberSlotProvider::layerGroup(Ref<LayoutGroup>& inner) {
    auto outer = make<LayoutGroup>(AnchorLayout{});
    outer->setSize(W, H);
    inner = outer->add<LayoutGroup>(fill(), NoLayout{});
    inner->setSize(W, H);
    return outer;
}

// Each case ends with its layer's update method, because the slot may have been set long before
// the layer is built. Parts of one layer are created together, so an update method that finds one
// of them can rely on the others.
Ref<DisplayObject> ChamberSlotProvider::createContent(int layerIndex) {
    Ref<LayoutGroup> part;
    switch (layerIndex) {
        case HUD_LAYER: {
            part = make<LayoutGroup>(AnchorLayout{});
            part->setSize(W, H);
            // The frame starts with a generic id and uses up a number from INSTANCE, even if
            // updateFrame() gives it a special id a moment later.
            frame_ =
                make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<ChamberSlotComponent, kernel::ChamberSlotVO>,
                                          bind(this, &ChamberSlotProvider::relayInteraction),
                                          GENERIC_ID + std::to_string(INSTANCE++), slot_.get());
            frame_->setLayout(NoLayout{});
            part->place(*frame_, fill());
            frame_->setSize(W, H);
            // The shadow reaches 5 past both sides and, from 2.5 to H + 7.5, sticks out 7.5 below
            // the frame. It is added first so that the frame covers the rest.
            image(*frame_, "hud/bkg/monster_frame_shadow", {-5, 2.5, W + 10, H + 5}, true);
            image(*frame_, "hud/bkg/monster_frame", {0, 0, W, H}, true);
            updateFrame();
            break;
        }
        case CHAMBER_LAYER:
            part = layerGroup(backgroundLayer_);
            background_ = image(*backgroundLayer_, "hud/bkg/chest_lock", {0, 0, W, H}, true);
            updateBackground();
            break;
        case HUD_LAYER_2:
            part = layerGroup(pictureLayer_);
            shadow_ = image(*pictureLayer_, "hud/bkg/treasure_shadow", {0, 0, W, PICTURE_HEIGHT});
            shadow_->setVisible(false);
            picture_ = image(*pictureLayer_, "", {0, 0, W, PICTURE_HEIGHT});
            picture_->setVisible(false);
            updatePicture();
            break;
        case MONSTERSTUFF_LAYER: {
            part = layerGroup(barLayer_);
            bar_ = make<ProgressBarComponent>(false, false);
            bar_->setLabelEnabled(false);
            bar_->setMax(1);
            bar_->setStyle("tp_locked");
            bar_->setPosition(2, H - P);
            bar_->setSize(W - 4, P - 2);
            barLayer_->addChild(*bar_);
            reflections_ = make<LayoutGroup>();
            reflections_->setPosition(0, H - P);
            reflections_->setSize(W, P);
            barLayer_->addChild(*reflections_);
            // Covers the same area as the bar, which starts 2 from the left at the group's top, so
            // the lights do not run past the bar's ends.
            const auto mask = make<AtlasImageLoader>("hud/bars/bar_monster_level_background", SCALED);
            mask->setPosition(2, 0);
            mask->setSize(W - 4, P - 2);
            mask->validate();
            reflections_->setMask(mask);
            leftReflection_ = reflections_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
            rightReflection_ = reflections_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
            for (const auto& reflection : {leftReflection_, rightReflection_}) reflection->setHeight(P);
            // Flipped around its own x, so that it mirrors the left one and runs the other way.
            rightReflection_->setScaleX(-1);
            reflections_->setVisible(false);
            updateBar();
            break;
        }
        case HUD_LAYER_3:
            part = layerGroup(decorationLayer_);
            image(*decorationLayer_, "hud/frg/mf_over_ref", {0, 0, W, H}, true);
            rarityFrame_ = make<RarityFrameComponent>();
            rarityFrame_->setSize(W, H);
            decorationLayer_->addChild(*rarityFrame_);
            lock_ = image(*decorationLayer_, "hud/icons/lock_icon", {W / 2 - 10, (H - P) / 2 - 12, 20, 24});
            lock_->setVisible(false);
            levelBadge_ = image(*decorationLayer_, "hud/icons/icon_chestlevel", {0, 0, BADGE_WIDTH, BADGE_HEIGHT});
            levelBadge_->setVisible(false);
            clockGroup_ = make<LayoutGroup>();
            clockGroup_->setPosition(W - 18, 2);
            clockGroup_->setSize(16, 16);
            clockMovie_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), 30);
            clockMovie_->setSize(16, 16);
            clockGroup_->addChild(*clockMovie_);
            clockGroup_->setVisible(false);
            decorationLayer_->addChild(*clockGroup_);
            // Comes before updateHudDecorations(), which ends by calling updateDecorations().
            addDecorations(*decorationLayer_);
            updateHudDecorations();
            break;
        // Any layer index not named above gets the texts.
        default: {
            part = layerGroup(textLayer_);
            infoLabel_ = make<MultiLineLabel>("small_bold");
            infoLabel_->setScale(INFO_SCALE);
            // Divided by the scale so that the label is W - 4 wide once it has been scaled down.
            infoLabel_->setWidth((W - 4) / INFO_SCALE);
            infoLabel_->setPosition(2, (H - P) / 2 - 10);
            infoLabel_->setVisible(false);
            textLayer_->addChild(*infoLabel_);
            stateStrip_ = make<LayoutGroup>(AnchorLayout{});
            const auto clear = make<display::Quad>(1, 1, 0x000000);
            clear->setAlpha(0);
            stateStrip_->setBackgroundSkin(clear);
            stateStrip_->setPosition(2, H - P + 1);
            stateStrip_->setSize(W - 4, P - 2);
            stateLabel_ = stateStrip_->add<Label>(centered(), "bold");
            stateLabel_->setScale(STATE_SCALE);
            stateStrip_->setVisible(false);
            textLayer_->addChild(*stateStrip_);
            levelGroup_ = make<LayoutGroup>(AnchorLayout{});
            levelGroup_->setSize(BADGE_WIDTH, BADGE_HEIGHT);
            levelLabel_ = levelGroup_->add<Label>(centered(0, -1), "small_bold");
            levelGroup_->setVisible(false);
            textLayer_->addChild(*levelGroup_);
            // Comes before updateLabels(), which ends by calling updateTexts().
            addTexts(*textLayer_);
            updateLabels();
            break;
        }
    }
    return part;
}

// Can be called at any time, also with some layers not built yet. The frame goes first, and with
// it the check for a new chest to watch.
void ChamberSlotProvider::update() {
    updateFrame();
    updateBackground();
    updatePicture();
    updateBar();
    updateHudDecorations();
    updateLabels();
}

// A slot reacts to a press just while it holds a chest. The update methods call this each time, so
// the reaction comes and goes with the chest.
void ChamberSlotProvider::pressable(DisplayObject* part) {
    if (!part) return;
    if (chest())
        addPush(*part);
    else
        removePush(*part);
}

void ChamberSlotProvider::pulsing(DisplayObject* part, bool pulse) {
    if (!part) return;
    if (pulse)
        addPrimary(*part, false);
    else
        removePrimary(*part, false);
}

// Gives out the tutorial ids. With two open chests, the first frame to get here takes OPENABLE_ID
// and sets the flag; the second matches no branch and keeps the id it has. A frame in none of the
// three states that still carries a special id gets a new generic one, while one that is already
// generic keeps its number. The flags are not cleared here when a slot gives up its id.
void ChamberSlotProvider::updateFrame() {
    if (!slot_ || !frame_) return;
    // A new chest in the slot is followed as well as the one that was there when the slot was assigned.
    if (watchedChest_.get() != slot_->chest()) {
        // The first call lets go of the chest remembered in watchedChest_, the second takes up the
        // slot's present one, or none if the slot is empty.
        watch(false);
        watch(true);
    }
    pressable(frame_);
    const auto* held = chest();
    const bool open = held && held->open();
    // The three states exclude each other, open before decrypting before startable, so a frame
    // competes for one special id at a time.
    const bool decrypting = !open && unlocking();
    const bool startable = !open && !decrypting && slot_->canStart();
    if (open && !OPEN_INSTANCE) {
        frame_->setHighlightId(OPENABLE_ID);
        OPEN_INSTANCE = true;
    } else if (decrypting && !DECRYPT_INSTANCE) {
        frame_->setHighlightId(DECRYPTING_ID);
        DECRYPT_INSTANCE = true;
    } else if (startable && !START_INSTANCE) {
        frame_->setHighlightId(STARTABLE_ID);
        START_INSTANCE = true;
    } else if (!open && !decrypting && !startable && frame_->highlightId().find(GENERIC_ID) == std::string::npos) {
        frame_->setHighlightId(GENERIC_ID + std::to_string(INSTANCE++));
    }
    frame_->vo = slot_;
    frame_->setIsEnabled(enabled_);
}

void ChamberSlotProvider::updateBackground() {
    if (!slot_ || !background_) return;
    pressable(backgroundLayer_);
    const auto* held = chest();
    // The texture name ends in the rarity's colour; an empty slot shows the lock background
    // whether or not it is locked.
    background_->setTextureName(held ? "hud/bkg/chest_" + held->rarity().color() : "hud/bkg/chest_lock");
}

void ChamberSlotProvider::updatePicture() {
    if (!slot_ || !picture_) return;
    pressable(pictureLayer_);
    const auto* held = chest();
    shadow_->setVisible(held);
    picture_->setTextureName(held ? "hud/icons/icon_treasure_" + held->rarity().color() : "");
    picture_->setVisible(held);
}

// Style, filling and pulse follow from the first state that matches. The bar pulses just for an
// open chest and for one that can start.
void ChamberSlotProvider::updateBar() {
    if (!slot_ || !bar_) return;
    pressable(barLayer_);
    const auto* held = chest();
    bool pulse = false;
    if (!held) {
        bar_->setCurrent(0);
        bar_->setStyle("tp_locked");
    } else if (held->collect()) {
        bar_->setCurrent(1);
        bar_->setStyle("tp");
    } else if (held->open()) {
        bar_->setCurrent(1);
        bar_->setStyle("tp");
        pulse = true;
    } else if (unlocking()) {
        bar_->setCurrent(shareDone(*held));
        bar_->setStyle("tp");
    } else if (slot_->canStart()) {
        bar_->setCurrent(1);
        bar_->setStyle("green");
        pulse = true;
    } else {
        bar_->setCurrent(0);
        bar_->setStyle("tp");
    }
    // Called with false as well, so that a pulse from an earlier state ends.
    pulsing(bar_, pulse);

    // Reset before a possible start, so that repeated updates do not pile up tweens on the same
    // images.
    resetReflections();
    reflections_->setVisible(false);
    // The same order as in the branches above: a collected or open chest shows no moving lights
    // even if a wait and a timer remain.
    if (held && !held->collect() && !held->open() && unlocking()) {
        reflections_->setVisible(true);
        startReflections();
    }
}

// The tweens are killed before the images are put back, or they would go on moving them. Without
// the bar's layer there is nothing to reset.
void ChamberSlotProvider::resetReflections() {
    if (!leftReflection_) return;
    tween::killTweensOf(*leftReflection_);
    tween::killTweensOf(*rightReflection_);
    leftReflection_->setX(-REFLECTION_OVERHANG);
    rightReflection_->setX(W + REFLECTION_OVERHANG);
}

// Expects both images to stand at their starting places, as resetReflections() leaves them. The
// right one follows one second after the left one, half of a run later.
void ChamberSlotProvider::startReflections() {
    const tween::Options options{.ease = tween::easeInOut(tween::Curve::Cubic), .repeat = tween::ENDLESS};
    tween::to(*leftReflection_, REFLECTION_SECONDS, {tween::x(W)}, options);
    auto delayed = options;
    delayed.delay = REFLECTION_DELAY;
    tween::to(*rightReflection_, REFLECTION_SECONDS, {tween::x(0)}, delayed);
}

void ChamberSlotProvider::updateHudDecorations() {
    if (!slot_ || !rarityFrame_) return;
    pressable(decorationLayer_);
    const auto* held = chest();
    rarityFrame_->setRarity(held ? std::optional(held->rarity()) : std::nullopt);
    lock_->setVisible(!held && slot_->locked());
    levelBadge_->setVisible(held);
    // Stopped and taken from the scheduler on every update, then started again below if the chest
    // is still unlocking, so the movie is not advanced while its group is hidden.
    clockMovie_->stop();
    display::FrameScheduler::instance().remove(*clockMovie_);
    clockGroup_->setVisible(false);
    if (held && !held->collect() && !held->open() && unlocking()) {
        clockGroup_->setVisible(true);
        display::FrameScheduler::instance().add(*clockMovie_);
        clockMovie_->play();
    }
    updateDecorations();
}

// Both listeners are removed before the clock is disposed, so a dropped clock cannot call back.
// Calling this without a clock is harmless.
void ChamberSlotProvider::dropClock() {
    if (!clock_) return;
    clock_->onChange.remove(bind(this, &ChamberSlotProvider::clockTicked));
    clock_->onComplete.remove(bind(this, &ChamberSlotProvider::clockEnded));
    clock_->dispose();
    clock_ = nullptr;
}

void ChamberSlotProvider::updateLabels() {
    if (!slot_ || !stateLabel_) return;
    pressable(textLayer_);
    // Every update starts without a clock, so at most one exists, and a slot that has left the
    // unlocking state is no longer ticking.
    dropClock();
    const auto* held = chest();
    infoLabel_->setVisible(false);
    stateStrip_->setVisible(true);
    stateLabel_->setVisible(true);
    bool pulse = false;
    if (!held) {
        stateLabel_->setText(kernel::localized("ui", slot_->locked() ? "locked" : "empty"));
        if (slot_->locked()) {
            infoLabel_->setVisible(true);
            // A locked slot names its text by its id: slot 2 reads chamberSlotInfo_2.
            infoLabel_->setText(kernel::localized("ui", "chamberSlotInfo_" + std::to_string(slot_->id())));
        }
    } else if (held->collect()) {
        stateLabel_->setVisible(false);
    } else if (held->open()) {
        stateLabel_->setText(kernel::localized("ui", "openNow"));
        pulse = true;
    } else if (unlocking()) {
        // Runs on the chest's own timer. The text is set right below, so the label does not wait
        // for the first tick.
        clock_ = make<kernel::CountdownClockVO>(CLOCK_UNITS, *held->waitTimer());
        clock_->onChange.add(bind(this, &ChamberSlotProvider::clockTicked));
        clock_->onComplete.add(bind(this, &ChamberSlotProvider::clockEnded));
        updateTime(false);
    } else if (slot_->canStart()) {
        stateLabel_->setText(kernel::localized("ui", "decryptNow"));
        pulse = true;
    } else {
        // The whole wait, read once from a clock of its own that is let go with its timer.
        clock_ = make<kernel::CountdownClockVO>(CLOCK_UNITS, *kernel::TimerVO::countdown(held->waitTotal));
        // True keeps updateTime() away from the bar, which updateBar() holds at 0 for a chest that
        // is still waiting.
        updateTime(true);
        clock_->dispose(/*withTimer=*/true);
        clock_ = nullptr;
    }
    pulsing(stateStrip_, pulse);
    levelGroup_->setVisible(held);
    if (held) levelLabel_->setText(std::to_string(held->level()));
    updateTexts();
}

// The refresh for one tick: the text from the clock, then the bar from the chest. The bar is on
// another layer and may not exist yet, so it is checked on its own.
void ChamberSlotProvider::updateTime(bool waiting) {
    if (!stateLabel_) return;
    if (clock_) stateLabel_->setText(clock_->expression());
    if (const auto* held = chest(); held && !waiting && bar_) bar_->setCurrent(shareDone(*held));
}

// Passes an interaction reported by the frame on to whoever listens to this provider.
void ChamberSlotProvider::relayInteraction(Object* vo) {
    onTutorialInteraction.execute(vo);
}

// Empty until the layer with the frame has been built.
std::string ChamberSlotProvider::highlightId() const {
    return frame_ ? frame_->highlightId() : std::string();
}
// This and the next two getters need their layer to be built already; the yes or no queries
// further down answer false for a missing one.
const std::string& ChamberSlotProvider::backgroundTexture() const {
    return background_->textureName();
}
const std::string& ChamberSlotProvider::chestTexture() const {
    return picture_->textureName();
}
const std::string& ChamberSlotProvider::stateText() const {
    return stateLabel_->text();
}
// Strip and label are both checked because a collected chest hides the label but leaves the strip
// visible.
bool ChamberSlotProvider::stateShown() const {
    return stateStrip_ && stateStrip_->visible() && stateLabel_->visible();
}
bool ChamberSlotProvider::stateStripPulsing() const {
    return stateStrip_ && isPulsing(*stateStrip_);
}
bool ChamberSlotProvider::barPulsing() const {
    return bar_ && isPulsing(*bar_);
}
bool ChamberSlotProvider::reflectionsShown() const {
    return reflections_ && reflections_->visible();
}
bool ChamberSlotProvider::clockAnimationShown() const {
    return clockGroup_ && clockGroup_->visible();
}
bool ChamberSlotProvider::lockShown() const {
    return lock_ && lock_->visible();
}
// The label keeps its old text when updateLabels() hides it, so a hidden one is reported as empty.
std::string ChamberSlotProvider::infoText() const {
    return infoLabel_ && infoLabel_->visible() ? infoLabel_->text() : std::string();
}

}  // namespace gui
