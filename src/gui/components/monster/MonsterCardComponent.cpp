/*
 * Draws a monster's card out of parts that `initialize` creates once and `redraw` fills again
 * after changes. The setters for the monster and its look store their value and mark the data
 * invalid, so several changes before the next `draw` end in one redraw. The monster's own changes
 * come in by the same way, through the listener that `watch` puts on its radio. Training bar,
 * level text and corner icon exist just on cards with the bottom strip, which is why the code
 * tests their pointers. Later children lie over earlier ones, so the order in `initialize` is also
 * the stacking order.
 */
#include "gui/components/monster/MonsterCardComponent.h"

#include <cmath>

#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

// The insets count from the card's edges, while the values named for the strip count upwards from
// the strip's top edge. One set of numbers thus fits cards with and without the strip.
constexpr double BACK_INSET = 4;
constexpr double BACK_ABOVE_STRIP = 3;
constexpr double AVATAR_INSET = 7;
constexpr double AVATAR_ABOVE_STRIP = 11;
constexpr double SHADOW_WIDTH = 48;
constexpr double SHADOW_HEIGHT = 10;
constexpr double HEALTH_INSET = 7;
constexpr double HEALTH_HEIGHT = 5;
constexpr double TRAINING_LEFT = 8;
constexpr double TRAINING_GAP = 2;
constexpr double FRAME_INSET = 2;
constexpr double RIBBON_HEIGHT = 11;
constexpr double RIBBON_MIN_WIDTH = 29;
constexpr double RIBBON_MARGIN = 5;
constexpr double ELEMENT_SIZE = 20;
constexpr double ELEMENT_OVERHANG = 5;
constexpr double CORNER_WIDTH = 32;
constexpr double CORNER_HEIGHT = 41;
constexpr double CORNER_BELOW = 8;
constexpr double CORNER_LEFT = 10;
// Where the arrow sits within the corner's holder; the lock sits at the holder's origin instead.
constexpr Point ARROW_OFFSET{5, 12};

// The texture getters return references, so the answer for a missing part must be a string that
// outlives the call.
const std::string NONE;

void box(LayoutGroup& parent, Control& part, double x, double y, double width, double height) {
    parent.addChild(part);
    part.setPosition(x, y);
    part.setSize(width, height);
}

}  // namespace

// The monster may be set before the parts exist: `setMonster` touches none of them, and `draw`
// skips the redraw until `initialize` has run.
MonsterCardComponent::MonsterCardComponent(kernel::MonsterVO* monster, bool withBkg, bool withUpgrades)
    : LayoutGroupLocaled(NoLayout{}), withBkg_(withBkg), withUpgrades_(withUpgrades) {
    setSize(WIDTH, withUpgrades ? HEIGHT : HEIGHT_WITHOUT_STRIP);
    setMonster(monster);
}

void MonsterCardComponent::initialize() {
    LayoutGroupLocaled::initialize();
    const double w = WIDTH;
    const double p = withUpgrades_ ? STRIP_HEIGHT : 0;
    const double h = withUpgrades_ ? HEIGHT : HEIGHT_WITHOUT_STRIP;
    // The height over the strip is 100 - 15 = 85 with it and 85 - 0 without it, so the upper part
    // looks the same on both kinds of card.
    const double above = h - p;

    if (withBkg_) setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED));
    rarityBack_ = make<AtlasImageLoader>("hud/bkg/mf_gre_back", SCALED);
    box(*this, *rarityBack_, BACK_INSET, BACK_INSET, w - 2 * BACK_INSET, above - BACK_ABOVE_STRIP - BACK_INSET);
    const auto shadow = make<AtlasImageLoader>("hud/bkg/monster_shadow", SCALED);
    // The shadow's middle lies on the portrait's lower edge: the portrait ends at 85 - 11 = 74,
    // and the shadow reaches from 69 to 79.
    box(*this, *shadow, (w - SHADOW_WIDTH) / 2, above - AVATAR_ABOVE_STRIP - SHADOW_HEIGHT / 2, SHADOW_WIDTH,
        SHADOW_HEIGHT);
    avatar_ = make<AtlasImageLoader>();
    box(*this, *avatar_, AVATAR_INSET, AVATAR_INSET, w - 2 * AVATAR_INSET, above - AVATAR_ABOVE_STRIP - AVATAR_INSET);
    const auto glass = make<AtlasImageLoader>("hud/frg/mf_over_ref", SCALED);
    box(*this, *glass, BACK_INSET, BACK_INSET, w - 2 * BACK_INSET, above - BACK_ABOVE_STRIP - BACK_INSET);

    health_ = make<ProgressBarComponent>(false, false);
    health_->setStyle("health");
    health_->setLabelEnabled(false);
    box(*this, *health_, HEALTH_INSET, HEALTH_INSET, w - 2 * HEALTH_INSET, HEALTH_HEIGHT);
    if (withUpgrades_) {
        training_ = make<ProgressBarComponent>(false, false);
        training_->setStyle("tp");
        training_->setLabelEnabled(false);
        // Progress is a fraction of 1, and a full bar is exactly 1; the locked and the empty look
        // set that value.
        training_->setMax(1);
        // The bar covers x 8 to 68 and y 85 to 98, which leaves a gap of 2 to the card's right and
        // bottom edges.
        box(*this, *training_, TRAINING_LEFT, above, w - TRAINING_LEFT - TRAINING_GAP, p - TRAINING_GAP);
    }
    rarityFrame_ = make<RarityFrameComponent>();
    box(*this, *rarityFrame_, FRAME_INSET, FRAME_INSET, w - 2 * FRAME_INSET, above - 2 * FRAME_INSET);

    power_ = make<MonsterPowerComponent>();
    power_->setScale(POWER_SCALE);
    addChild(*power_);

    ribbon_ = make<LayoutGroup>(HorizontalLayout{.padding = Insets::sides(RIBBON_MARGIN)});
    ribbon_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/mf_label_new", SCALED));
    ribbon_->setHeight(RIBBON_HEIGHT);
    ribbon_->setMinWidth(RIBBON_MIN_WIDTH);
    ribbon_->add<Label>("small_bold", localizedFor("ui", "new", kernel::MonsterVO::KIND));
    ribbon_->setVisible(false);
    addChild(*ribbon_);

    if (withUpgrades_) {
        // The level is centred on the whole strip, not on the training bar, which starts 8 further
        // in. Added after the bar, it lies over it.
        const auto strip = make<LayoutGroup>(AnchorLayout{});
        box(*this, *strip, 0, above, w, p);
        level_ = strip->add<Label>(centered(), "small_bold");
    }
    element_ = make<AtlasImageLoader>();
    // The icon sticks out of the top right corner by 5 on both sides: x runs from 55 to 75 on a
    // card 70 wide, y from -5 to 15.
    box(*this, *element_, w - ELEMENT_SIZE + ELEMENT_OVERHANG, -ELEMENT_OVERHANG, ELEMENT_SIZE, ELEMENT_SIZE);
    if (withUpgrades_) {
        cornerHolder_ = make<LayoutGroup>(NoLayout{});
        // The holder hangs over the bottom left corner: y starts at 100 + 8 - 41 = 67 and ends at
        // 108, and x starts at -10.
        box(*this, *cornerHolder_, -CORNER_LEFT, h + CORNER_BELOW - CORNER_HEIGHT, CORNER_WIDTH, CORNER_HEIGHT);
        corner_ = cornerHolder_->add<AtlasImageLoader>("hud/frg/mf_arrow_blue");
        corner_->setPosition(ARROW_OFFSET.x, ARROW_OFFSET.y);
    }
    // The parts are still blank here; the mark makes the next `draw` fill them.
    invalidate(Invalid::Data);
}

void MonsterCardComponent::dispose() {
    // Takes the listener off the monster's radio, and sends the redraw below down the empty path.
    setMonster(nullptr);
    // Disposing may come twice; the empty look is drawn while the parts are there.
    if (rarityBack_) redraw();
    // A null `rarityBack_` is the sign for `draw` that there are no parts to fill.
    rarityBack_ = avatar_ = element_ = corner_ = nullptr;
    health_ = training_ = nullptr;
    rarityFrame_ = nullptr;
    power_ = nullptr;
    ribbon_ = cornerHolder_ = nullptr;
    level_ = nullptr;
    LayoutGroupLocaled::dispose();
}

void MonsterCardComponent::setMonster(kernel::MonsterVO* monster) {
    // Has to run while `monster_` is still the old one, since `watch` works on the current
    // monster. Setting the same monster again takes its listener off and puts it back.
    watch(false);
    monster_ = monster;
    watch(true);
    invalidate(Invalid::Data);
}

void MonsterCardComponent::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterCardComponent::changed), watching);
}

// A number goes in front of the monster's own progress, and NaN hands the bar back to the monster.
// The bar is set at once, without a full redraw.
void MonsterCardComponent::setForcedTrainingProgress(double progress) {
    forcedTrainingProgress_ = progress;
    if (training_) training_->setCurrent(effectiveTrainingProgress());
}

void MonsterCardComponent::setMonsterHidden(bool hidden) {
    if (hidden == monsterHidden_) return;
    monsterHidden_ = hidden;
    // The empty look does not depend on this flag, so without a monster there is nothing to
    // redraw; `setMonster` marks the data invalid later anyway.
    if (monster_) invalidate(Invalid::Data);
}

void MonsterCardComponent::setMonsterLocked(bool locked) {
    if (locked == monsterLocked_) return;
    monsterLocked_ = locked;
    if (monster_) invalidate(Invalid::Data);
}

double MonsterCardComponent::maxHp() const {
    return monster_ ? monster_->MAXHP() : 0;
}

double MonsterCardComponent::hp() const {
    return monster_ ? monster_->HP() : 0;
}

bool MonsterCardComponent::ownedByUser() const {
    return monster_ && monster_->ownership == kernel::OwnershipE::USER;
}

double MonsterCardComponent::effectiveTrainingProgress() const {
    // NaN stands for no value, both in the forced progress and in the monster's own. It equals
    // nothing, not even itself, so it needs `isnan` rather than a comparison.
    if (!std::isnan(forcedTrainingProgress_)) return forcedTrainingProgress_;
    if (monster_ && !std::isnan(monster_->trainingProgress())) return monster_->trainingProgress();
    return 0;
}

void MonsterCardComponent::draw() {
    // The parts are filled before the base class draws, so that it works with the new content.
    if (isInvalid(Invalid::Data) && rarityBack_) redraw();
    LayoutGroupLocaled::draw();
    if (!power_) return;
    power_->validate();
    // The badge's width depends on the number in it and is read after the validation: a width of
    // 40 puts it at (70 - 40) / 2 = 15.
    power_->setX((WIDTH - power_->width()) / 2);
    ribbon_->validate();
}

void MonsterCardComponent::redraw() {
    if (!monster_) return redrawEmpty();
    const auto& monster = *monster_;
    rarityBack_->setTextureName(modularRarityAtlas + "/mf_" + monster.rarity().color() + "_back");
    rarityFrame_->setRarity(monster.rarity());
    rarityFrame_->setIsEnabled(!monsterHidden_);

    // The player's own monster shows its health even in the hidden or locked look; another's needs
    // both flags off.
    const bool healthShown = ownedByUser() || (!monsterHidden_ && !monsterLocked_);
    health_->setVisible(healthShown);
    health_->setMax(maxHp());
    health_->setCurrent(hp());

    const double power = monster.power();
    // A power that is unknown (NaN) or 0 hides the badge.
    power_->setVisible(!std::isnan(power) && power != 0);
    power_->setPower(power);
    power_->setIsEnabled(!monsterHidden_);
    // The health bar takes y 7 to 12; without it the badge moves up from 11.5 to 6.
    power_->setY(healthShown ? POWER_Y_WITH_HEALTH : POWER_Y_WITHOUT_HEALTH);

    if (training_) {
        training_->setStyle(monsterLocked_ ? "tp_locked" : "tp");
        // The locked look shows a full bar in its own style, whatever the progress, a forced one
        // included.
        training_->setCurrent(monsterLocked_ ? 1 : effectiveTrainingProgress());
    }
    ribbon_->setVisible(monsterIsNew);
    if (level_) level_->setText(localized("ui", "level", {monster.shownLevel()}));

    std::string atlas = monster.atlasName();
    // Hidden goes before locked when both are set. With `recognizeOwnership` off, a monster of
    // someone else keeps its normal portrait unless it is locked.
    if (monsterHidden_)
        atlas = monster.unavailableAtlasName();
    else if (monsterLocked_ || (recognizeOwnership && !ownedByUser()))
        atlas = monster.lockedAtlasName();
    avatar_->setTextureName(atlas + "/" + monster.textureName());
    // Locking alone greys the element; a monster that is just hidden keeps the coloured icon.
    element_->setTextureName(std::string(monsterLocked_ ? "hud/icons_grey/" : "hud/icons/") + "icon_element_" +
                             kernel::ElementE::enumToConfig(monster.EL()));

    // The corner has to stay the last part filled, because cards without the strip leave here.
    if (!corner_) return;
    const bool locked = (monsterHidden_ || monsterLocked_) && !avoidLock;
    corner_->setTextureName(locked ? "hud/icons/lock_icon" : "hud/frg/mf_arrow_blue");
    corner_->setPosition(locked ? 0 : ARROW_OFFSET.x, locked ? 0 : ARROW_OFFSET.y);
}

// The card may have shown a monster before, so its portrait, element, ribbon and numbers are
// cleared here one by one, or they would stay on the empty card.
void MonsterCardComponent::redrawEmpty() {
    rarityBack_->setTextureName("hud/bkg/mf_gre_back");
    rarityFrame_->setRarity(kernel::RarityE::COMMON);
    health_->setVisible(false);
    health_->setCurrent(0);
    power_->setVisible(false);
    if (training_) training_->setCurrent(1);
    ribbon_->setVisible(false);
    if (level_) level_->setText(localized("ui", "empty"));
    avatar_->setTextureName({});
    element_->setTextureName({});
}

// Like the getters below, this may be called before `initialize` and after `dispose`, when the
// parts are null, and then gives an empty string.
const std::string& MonsterCardComponent::rarityTexture() const {
    return rarityBack_ ? rarityBack_->textureName() : NONE;
}

const std::string& MonsterCardComponent::avatarTexture() const {
    return avatar_ ? avatar_->textureName() : NONE;
}

const std::string& MonsterCardComponent::elementTexture() const {
    return element_ ? element_->textureName() : NONE;
}

const std::string& MonsterCardComponent::cornerTexture() const {
    return corner_ ? corner_->textureName() : NONE;
}

std::string MonsterCardComponent::levelText() const {
    return level_ ? level_->text() : std::string();
}

bool MonsterCardComponent::ribbonShown() const {
    return ribbon_ && ribbon_->visible();
}

}  // namespace gui
