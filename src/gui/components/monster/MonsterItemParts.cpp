/*
 * Builds the parts of one monster tile layer by layer and redraws them from the answers of the
 * rules object. buildLayer creates the parts of a single layer and keeps references to them.
 * refresh then writes the monster's state into whichever parts exist, so each use checks for parts
 * whose layer has not been built. Ownership, level and progress are remembered between refreshes
 * to avoid resetting textures and restarting endless tweens. A layer built after a refresh
 * therefore needs resetCaches before the next one, or it keeps its initial look. dispose ends the
 * tweens and releases the parts.
 */
#include "gui/components/monster/MonsterItemParts.h"

#include <cmath>

#include "assets/Asset.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/core/ResetList.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double W = MonsterItemParts::WIDTH;
constexpr double H = MonsterItemParts::HEIGHT;
constexpr double STRIP_LEFT = 8;
constexpr double STRIP_GAP = 2;
constexpr double STRIP_BAR_HEIGHT = 13;
constexpr double REFLECTION_WIDTH = 12;
constexpr double SWEEP_SECONDS = 2;
constexpr double SWEEP_DELAY = 1;
constexpr double BACK_INSET = 4;
// The rarity back keeps this much free below it: it runs from y 4 to 100 - 18 = 82. AVATAR_BOTTOM
// and FRAME_BOTTOM work the same way, while SHADOW_BOTTOM gives the distance to the shadow's
// middle.
constexpr double BACK_BOTTOM = 18;
constexpr double AVATAR_INSET = 7;
constexpr double AVATAR_BOTTOM = 26;
constexpr double SHADOW_WIDTH = 48;
constexpr double SHADOW_HEIGHT = 10;
constexpr double SHADOW_BOTTOM = 21;
constexpr double HEALTH_INSET = 7;
constexpr double HEALTH_HEIGHT = 5;
constexpr double FRAME_INSET = 2;
constexpr double FRAME_BOTTOM = 17;
constexpr double ELEMENT_SIZE = 20;
constexpr double ELEMENT_OVERHANG = 5;
constexpr double CORNER_WIDTH = 32;
constexpr double CORNER_HEIGHT = 41;
constexpr double CORNER_BELOW = 8;
constexpr double CORNER_LEFT = 10;
constexpr double POWER_HEIGHT = 11;
constexpr double POWER_SCALE = 0.75;
constexpr double POWER_MARGIN = 12;
constexpr double POWER_ICON_SCALE = 0.8;
// The health bar covers y 7 to 12, so a power badge at 11.5 starts at its lower edge. Without the
// bar the badge moves up to 6.
constexpr double POWER_Y_WITH_HEALTH = 11.5;
constexpr double POWER_Y_WITHOUT_HEALTH = 6;
constexpr double POWER_LABEL_Y_WITH_HEALTH = 10.5;
constexpr double POWER_LABEL_Y_WITHOUT_HEALTH = 5;
constexpr double NEW_HEIGHT = 11;
constexpr double NEW_MIN_WIDTH = 29;
constexpr double NEW_ABOVE = 2;
constexpr double NEW_LEFT = 3;
constexpr double NEW_MARGIN = 5;
constexpr double ARROW_BOB_SECONDS = 0.5;
constexpr double ARROW_SCALE = 1.15;
constexpr Point ARROW_AT{5, 12};
constexpr Point BOBBING_ARROW_AT{2, 9};
constexpr double BOBBING_ARROW_TOP = 3;

// The texture getters return references, so they need a string that outlives the call when their
// part does not exist.
const std::string NONE;
std::uint32_t placeholders = 0;
// After a reset the numbering starts at 0 again, so placeholder ids are unique only between two
// resets.
const core::OnReset forgetPlaceholders([] { placeholders = 0; });

// Children enter the parent in the order of the calls, so moving a box call also changes the order
// of the children.
template <class Part>
Ref<Part> box(LayoutGroup& parent, Ref<Part> part, double x, double y, double width, double height) {
    parent.addChild(*part);
    part->setPosition(x, y);
    part->setSize(width, height);
    return part;
}

bool isOwn(const kernel::MonsterVO& monster) {
    return monster.ownership == kernel::OwnershipE::USER;
}

// NaN must become 0 here: NaN differs from everything, itself included, so refresh would see a
// change each time and restart the tweens. Progress of 1.3 becomes 1, and further gains above 1 no
// longer count as a change.
double cappedProgress(const kernel::MonsterVO& monster) {
    const double progress = monster.trainingProgress();
    return std::isnan(progress) ? 0 : numbers::min(progress, 1);
}

}  // namespace

// False without a monster. The default health methods rely on that as their null check, so an
// override must not answer true while itemMonster returns null.
bool IMonsterItemRules::monsterIsVisible() const {
    const auto* monster = itemMonster();
    return monster && assets::Asset::provider().hasKey("xml/monsters/" + monster->sku() + ".xml");
}

double IMonsterItemRules::currentHealth() const {
    return showHealth() && monsterIsVisible() ? itemMonster()->HP() : 0;
}

// The fallback is 1 and not 0, so that together with a current health of 0 the bar shows 0 of 1
// instead of dividing by an empty range.
double IMonsterItemRules::maxHealth() const {
    return showHealth() && monsterIsVisible() ? itemMonster()->MAXHP() : 1;
}

// Uses the uncapped progress: exactly 1 is enough, and NaN compares false, so a monster without a
// usable progress offers no upgrade.
bool IMonsterItemRules::canUpgrade() const {
    const auto* monster = itemMonster();
    return monster && isOwn(*monster) && monster->trainingProgress() >= 1;
}

std::string IMonsterItemRules::atlasName() const {
    const auto* monster = itemMonster();
    return monster ? monster->atlasName() : std::string(kernel::MonsterVO::ATLAS);
}

// Reached as soon as a background layer meets a monster, in buildLayer or setIdentity. An item
// kind that does not override it throws there.
std::string IMonsterItemRules::highlightPrefix() const {
    throw std::logic_error("Overwrite me!");
}

// The counter moves on after use, so the ids run MONSTER~PROVIDER~0, MONSTER~PROVIDER~1 and so on.
std::string MonsterItemParts::nextPlaceholderId() {
    return PLACEHOLDER_PREFIX + std::to_string(placeholders++);
}

// An index outside 0 to 4 throws std::out_of_range. The particle layer gives null even when built,
// since its particles sit directly in the outer group.
LayoutGroup* MonsterItemParts::inner(int index) const {
    return inner_.at(index);
}

std::vector<DisplayObject*> MonsterItemParts::pushedGroups() const {
    std::vector<DisplayObject*> groups;
    for (int index = HUD_BKG_LAYER; index <= LABEL_LAYER; ++index) {
        if (inner_[index]) groups.push_back(inner_[index]);
    }
    return groups;
}

// The index must lie in 0 to 4. The caller receives the outer group, while the inner one is kept
// here so that it can be hidden or pushed without touching the outer. Building a layer again
// replaces the stored references, and refresh then reaches only the newer parts.
Ref<LayoutGroup> MonsterItemParts::buildLayer(int index, Object* tutorialVO, const Callback<Object*>& onTutorial,
                                              bool enabled) {
    auto outer = make<LayoutGroup>(NoLayout{});
    outer->setSize(W, H);
    if (index == PARTICLE_LAYER) {
        particles_ = box(*outer, make<MonsterParticles>(PARTICLE_SCALE), 0, 0, W, H);
        return outer;
    }
    auto* monster = rules_.itemMonster();
    Ref<LayoutGroup> inner;
    if (index == HUD_BKG_LAYER) {
        // An empty slot still needs an id of its own, so it takes a placeholder until setIdentity
        // puts in one made of prefix, underscore and sku.
        const std::string id = monster ? rules_.highlightPrefix() + "_" + monster->sku() : nextPlaceholderId();
        background_ = make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<MonsterCardComponent, kernel::MonsterVO>,
                                                onTutorial, id, monster, tutorialVO);
        background_->setLayout(NoLayout{});
        background_->setIsEnabled(enabled);
        inner = background_;
    } else {
        inner = make<LayoutGroup>(NoLayout{});
    }
    inner->setSize(W, H);
    outer->addChild(*inner);
    inner_[index] = inner;
    switch (index) {
        case HUD_BKG_LAYER: buildBackground(*inner); break;
        case MONSTERCARDS_LAYER: buildPortrait(*inner); break;
        case HUD_FRG_LAYER: buildForeground(*inner); break;
        default: buildLabels(*inner); break;
    }
    return outer;
}

void MonsterItemParts::buildBackground(LayoutGroup& inner) {
    // Reaches 5 beyond the tile on the left and right, and vertically from 2.5 to 107.5, so it
    // shows mainly below.
    box(inner, make<AtlasImageLoader>("hud/bkg/monster_frame_shadow", SCALED), -5, 2.5, W + 10, H + 5);
    box(inner, make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED), 0, 0, W, H);
    rarity_ = box(inner, make<AtlasImageLoader>("", SCALED), BACK_INSET, BACK_INSET, W - 2 * BACK_INSET,
                  H - BACK_BOTTOM - BACK_INSET);
    // Centred at x (70 - 48) / 2 = 11, from y 100 - 21 - 5 = 74 to 84. The portrait's box ends at
    // 74 as well, so the shadow lies directly under it.
    box(inner, make<AtlasImageLoader>("hud/bkg/monster_shadow", SCALED), (W - SHADOW_WIDTH) / 2,
        H - SHADOW_BOTTOM - SHADOW_HEIGHT / 2, SHADOW_WIDTH, SHADOW_HEIGHT);
}

void MonsterItemParts::buildPortrait(LayoutGroup& inner) {
    avatar_ = box(inner, make<AtlasImageLoader>(), AVATAR_INSET, AVATAR_INSET, W - 2 * AVATAR_INSET,
                  H - AVATAR_BOTTOM - AVATAR_INSET);
}

void MonsterItemParts::buildForeground(LayoutGroup& inner) {
    xp_ = box(inner, make<ProgressBarComponent>(false, false), STRIP_LEFT, H - STRIP_GAP - STRIP_BAR_HEIGHT,
              W - STRIP_LEFT - STRIP_GAP, STRIP_BAR_HEIGHT);
    xp_->setLabelEnabled(false);
    xp_->setStyle(rules_.trainingProgressStyle());
    // With a maximum of 1 refresh can pass the capped progress straight in, and a current value of
    // 1 fills the bar for locked or hidden monsters.
    xp_->setMax(1);
    health_ = box(inner, make<ProgressBarComponent>(false, false), HEALTH_INSET, HEALTH_INSET, W - 2 * HEALTH_INSET,
                  HEALTH_HEIGHT);
    health_->setStyle("health");
    health_->setLabelEnabled(false);

    shimmer_ =
        box(inner, make<LayoutGroup>(NoLayout{}), STRIP_LEFT, H - PADDING_BOTTOM, W - STRIP_LEFT, PADDING_BOTTOM);
    const auto mask = make<AtlasImageLoader>("hud/bars/bar_monster_level_background", SCALED);
    // The width comes to 70 - 8 - 4 + 2 = 60, the same as the training bar's 70 - 8 - 2, so the
    // light stays within the bar. The mask is not added as a child, so validate applies its size
    // by hand.
    mask->setSize(W - STRIP_LEFT - 2 * STRIP_GAP + 2, STRIP_BAR_HEIGHT);
    mask->validate();
    shimmer_->setMask(mask);
    leftReflection_ = shimmer_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    rightReflection_ = shimmer_->add<AtlasImageLoader>("hud/frg/upgrade_reflection");
    for (auto* reflection : {leftReflection_.get(), rightReflection_.get()}) reflection->setHeight(PADDING_BOTTOM);
    // Mirrored, it extends to the left of its x position. restartShimmer allows for this in its
    // start and end points.
    rightReflection_->setScaleX(-1);
    shimmer_->setVisible(false);

    box(inner, make<AtlasImageLoader>("hud/frg/mf_over_ref", SCALED), BACK_INSET, BACK_INSET, W - 2 * BACK_INSET,
        H - BACK_BOTTOM - BACK_INSET);
    rarityFrame_ = box(inner, make<RarityFrameComponent>(), FRAME_INSET, FRAME_INSET, W - 2 * FRAME_INSET,
                       H - FRAME_BOTTOM - FRAME_INSET);
    element_ = box(inner, make<AtlasImageLoader>(), W - ELEMENT_SIZE + ELEMENT_OVERHANG, -ELEMENT_OVERHANG,
                   ELEMENT_SIZE, ELEMENT_SIZE);
    // The holder hangs 10 out to the left and 8 below the tile, from y 67 to 108. It stays put
    // while setCorner moves and tweens the icon inside it, so the icon's positions are relative to
    // this corner.
    const auto holder = box(inner, make<LayoutGroup>(NoLayout{}), -CORNER_LEFT, H + CORNER_BELOW - CORNER_HEIGHT,
                            CORNER_WIDTH, CORNER_HEIGHT);
    activity_ = holder->add<AtlasImageLoader>("hud/icons/lock_icon");

    powerBkg_ = make<LayoutGroup>(NoLayout{});
    powerFrame_ = make<AtlasImageLoader>("hud/frg/monster_power_frame", SCALED);
    // As a background skin the frame follows the size of the badge, so setPower needs to set only
    // the badge's width.
    powerBkg_->setBackgroundSkin(powerFrame_);
    powerBkg_->setHeight(POWER_HEIGHT);
    powerBkg_->setScale(POWER_SCALE);
    powerIcon_ = powerBkg_->add<AtlasImageLoader>("hud/icons/icon_monsterpower");
    powerIcon_->setScale(POWER_ICON_SCALE);
    inner.addChild(*powerBkg_);
    powerBkg_->setVisible(false);

    newFlag_ = box(inner, make<AtlasImageLoader>("hud/bkg/mf_label_new", SCALED), NEW_LEFT, -NEW_ABOVE, NEW_MIN_WIDTH,
                   NEW_HEIGHT);
    newFlag_->setVisible(false);
}

void MonsterItemParts::buildLabels(LayoutGroup& inner) {
    powerLabel_ = make<Label>("small_bold");
    // The badge takes its width from this label, so the padding is what leaves room around the
    // number.
    powerLabel_->setPadding(Insets::sides(POWER_MARGIN));
    powerLabel_->setScale(POWER_SCALE);
    inner.addChild(*powerLabel_);
    powerLabel_->setVisible(false);
    // Runs from x 2 to 68, wider than the training bar that starts at 8, so the level is centred
    // on the tile at 35 and not on the bar at 38.
    const auto strip = box(inner, make<LayoutGroup>(AnchorLayout{}), STRIP_GAP, H - STRIP_GAP - STRIP_BAR_HEIGHT,
                           W - 2 * STRIP_GAP, STRIP_BAR_HEIGHT);
    level_ = strip->add<Label>(centered(), "small_bold", localized("ui", "empty"));
    newLabel_ = make<LayoutGroup>(HorizontalLayout{.padding = Insets::sides(NEW_MARGIN)});
    // The layout check knows the tag by this name: it sits half out of the tile's upper edge on purpose.
    newLabel_->setName("newTag");
    newLabel_->setHeight(NEW_HEIGHT);
    newLabel_->setMinWidth(NEW_MIN_WIDTH);
    newLabel_->add<Label>("small_bold", localizedFor("ui", "new", kernel::MonsterVO::KIND));
    newLabel_->setPosition(NEW_LEFT, -NEW_ABOVE);
    inner.addChild(*newLabel_);
    newLabel_->setVisible(false);
}

// The tweens must end first: stopTweens finds their targets through the references cleared below,
// and the endless ones would otherwise run on.
void MonsterItemParts::dispose() {
    stopTweens();
    inner_ = {};
    background_ = nullptr;
    rarity_ = avatar_ = leftReflection_ = rightReflection_ = element_ = activity_ = nullptr;
    powerFrame_ = powerIcon_ = newFlag_ = nullptr;
    xp_ = health_ = nullptr;
    shimmer_ = powerBkg_ = newLabel_ = nullptr;
    rarityFrame_ = nullptr;
    powerLabel_ = level_ = nullptr;
    particles_ = nullptr;
}

// A later refresh starts the tweens again only if it finds a change, so call resetCaches first to
// bring them back for an unchanged monster.
void MonsterItemParts::stopTweens() {
    for (auto* part : {activity_.get(), leftReflection_.get(), rightReflection_.get()}) {
        if (part) tween::killTweensOf(*part);
    }
}

void MonsterItemParts::resetCaches() {
    lastOwnership_ = -1;
    lastProgress_ = -1;
    lastLevel_ = -1;
}

void MonsterItemParts::refresh(bool enabled, Object* tutorialVO) {
    auto* monster = rules_.itemMonster();
    const bool visible = rules_.monsterIsVisible();
    const bool locked = rules_.monsterIsLocked();
    bool changed = false;
    // Only ownership is compared. Another monster with the same ownership keeps the former
    // textures unless resetCaches ran before.
    if (monster && monster->ownership.value() != lastOwnership_) {
        lastOwnership_ = monster->ownership.value();
        changed = true;
        setIdentity(*monster, enabled, tutorialVO);
    }
    // Runs on each refresh because power, health display and the new flag are not among the
    // remembered values.
    setPower(monster);
    if (monster && monster->level() != lastLevel_) {
        lastLevel_ = monster->level();
        changed = true;
        if (level_) level_->setText(localized("ui", "level", {lastLevel_}));
        if (xp_) {
            xp_->setStyle(rules_.trainingProgressStyle());
            // The progress step further down skips locked monsters, so their full bar is set here.
            if (locked) xp_->setCurrent(1);
        }
    }
    if (!monster) {
        if (level_) level_->setText(localized("ui", "empty"));
        for (auto* part : {rarity_.get(), avatar_.get(), element_.get()}) {
            if (part) part->setTextureName({});
        }
    }

    // Also taken by a monster whose asset is missing. It comes after setIdentity so that the
    // placeholder id and the disabled frame override what was set there.
    if (!visible) {
        if (background_) background_->setHighlightId(nextPlaceholderId());
        if (rarityFrame_) rarityFrame_->setIsEnabled(false);
        if (xp_) xp_->setCurrent(1);
        hideShimmer();
        setCorner(false);
        if (newFlag_) newFlag_->setVisible(false);
        if (newLabel_) newLabel_->setVisible(false);
        if (health_) health_->setVisible(false);
        if (particles_) particles_->element.reset(), particles_->rarity.reset();
        return;
    }
    const double progress = cappedProgress(*monster);
    // A locked monster's progress is not remembered. If it was locked from the start, the first
    // refresh after unlocking still finds a difference and draws both the bar and the corner icon.
    if (progress != lastProgress_) {
        changed = true;
        if (xp_ && !locked) {
            xp_->setCurrent(progress);
            lastProgress_ = progress;
        }
    }
    // Restarting on each refresh would throw the bobbing arrow and the sweeping light back to
    // their starting points.
    if (changed) {
        setCorner(true);
        if (rules_.canUpgrade())
            restartShimmer();
        else
            hideShimmer();
    }
    if (rarityFrame_) rarityFrame_->setIsEnabled(true);
    const bool isNew = rules_.newFlagVisible();
    if (newFlag_) newFlag_->setVisible(isNew);
    if (newLabel_) newLabel_->setVisible(isNew);
    // Ribbon and text live in different layers, so the width is matched here once both exist. The
    // text must be validated before it is measured: 40 wide gives a ribbon of 40, while 20 would
    // still give 29.
    if (newLabel_ && newFlag_) {
        newLabel_->validate();
        newFlag_->setWidth(numbers::max(NEW_MIN_WIDTH, newLabel_->width()));
    }
    if (health_) {
        if (health_->max() != rules_.maxHealth()) health_->setMax(rules_.maxHealth());
        health_->setCurrent(rules_.currentHealth());
        health_->setVisible(rules_.showHealth());
    }
    if (particles_) {
        particles_->element = monster->EL();
        particles_->rarity = monster->rarity();
    }
}

void MonsterItemParts::setIdentity(kernel::MonsterVO& monster, bool enabled, Object* tutorialVO) {
    // setIdentity also runs for monsters that are not visible, which is why the element needs a
    // grey variant here.
    const bool greyElement = rules_.monsterIsLocked() || !rules_.monsterIsVisible();
    if (background_) {
        background_->interactionVO = tutorialVO;
        background_->vo = &monster;
        background_->setHighlightId(rules_.highlightPrefix() + "_" + monster.sku());
        background_->setIsEnabled(enabled);
    }
    if (rarity_) rarity_->setTextureName(rules_.modularRarityAtlas() + "/mf_" + monster.rarity().color() + "_back");
    if (avatar_) avatar_->setTextureName(rules_.atlasName() + "/" + monster.textureName());
    if (rarityFrame_) {
        rarityFrame_->setRarity(monster.rarity());
        rarityFrame_->setIsEnabled(rules_.monsterIsVisible());
    }
    if (element_)
        element_->setTextureName(std::string(greyElement ? "hud/icons_grey/" : "hud/icons/") + "icon_element_" +
                                 kernel::ElementE::enumToConfig(monster.EL()));
}

void MonsterItemParts::setPower(kernel::MonsterVO* monster) {
    // The badge is in the foreground layer and its number in the label layer. Each is placed by
    // the other's measure, so nothing happens until both are built.
    if (!powerLabel_ || !powerBkg_) return;
    const double power = monster ? monster->power() : numbers::NOT_SET;
    // No monster gives NOT_SET, which counts as NaN here, so a missing power and a power of 0 both
    // hide the badge.
    const bool shown = !std::isnan(power) && power != 0;
    powerLabel_->setVisible(shown);
    powerBkg_->setVisible(shown);
    if (!monster) {
        powerIcon_->setTextureName({});
        return;
    }
    const bool visible = rules_.monsterIsVisible();
    // Below the health bar, or below the ribbon of a new monster, which would cover the power at the top.
    const bool lowered = rules_.showHealth() || rules_.newFlagVisible();
    powerLabel_->setText(numbers::toText(numbers::toInt32(power)));
    powerLabel_->validate();
    const double width = powerLabel_->width();
    powerLabel_->setPosition((W - width) / 2, lowered ? POWER_LABEL_Y_WITH_HEALTH : POWER_LABEL_Y_WITHOUT_HEALTH);
    powerFrame_->setTextureName(visible ? "hud/frg/monster_power_frame" : "hud/frg/monster_power_frame_grey");
    powerIcon_->setTextureName(visible ? "hud/icons/icon_monsterpower" : "hud/icons_grey/icon_monsterpower");
    // The badge is scaled by 0.75 itself, so the label's width is divided by that first. A label
    // 30 wide sets the badge to 40, which is drawn 30 wide, and both start at x (70 - 30) / 2 =
    // 20.
    powerBkg_->setWidth(width / POWER_SCALE);
    powerBkg_->setPosition((W - width) / 2, lowered ? POWER_Y_WITH_HEALTH : POWER_Y_WITHOUT_HEALTH);
    powerIcon_->validate();
    // Centres the icon on the badge's left edge. The offsets are in the badge's own unscaled
    // coordinates, and the icon has to be validated first so that its size matches the new
    // texture.
    powerIcon_->setPosition(-powerIcon_->width() / 2, (POWER_HEIGHT - powerIcon_->height()) / 2);
}

void MonsterItemParts::setCorner(bool visible) {
    if (!activity_) return;
    // An endless bob left running would keep moving whichever icon comes next, and the larger
    // arrow scale would stay with it.
    tween::killTweensOf(*activity_);
    activity_->setScale(1);
    if (!visible || rules_.monsterIsLocked()) {
        activity_->setTextureName("hud/icons/lock_icon");
        activity_->setPosition(0, 0);
        return;
    }
    if (rules_.canUpgrade()) {
        activity_->setTextureName("hud/frg/mf_arrow_blue_ani");
        activity_->setPosition(BOBBING_ARROW_AT.x, BOBBING_ARROW_AT.y);
        activity_->setScale(ARROW_SCALE);
        // The tween starts from the position set above, so that must come first. The arrow rises
        // from y 9 to 3 in half a second and returns in the next.
        tween::to(*activity_, ARROW_BOB_SECONDS, {tween::y(BOBBING_ARROW_TOP)},
                  {.repeat = tween::ENDLESS, .yoyo = true});
        return;
    }
    activity_->setTextureName("hud/frg/mf_arrow_blue");
    activity_->setPosition(ARROW_AT.x, ARROW_AT.y);
}

// Both lights start and end just outside the group, which is 62 wide. The left one goes from -12
// to 62. The mirrored one goes from 70 + 12 - 8 = 74, where it covers 62 to 74, to 0, where it
// covers -12 to 0.
void MonsterItemParts::restartShimmer() {
    if (!shimmer_) return;
    // Ends sweeps that are still running, so that no reflection is moved by two tweens at once.
    hideShimmer();
    shimmer_->setVisible(true);
    const double right = W + REFLECTION_WIDTH - STRIP_LEFT;
    const tween::Options sweep{.ease = tween::easeInOut(tween::Curve::Quart), .repeat = tween::ENDLESS};
    leftReflection_->setX(-REFLECTION_WIDTH);
    tween::to(*leftReflection_, SWEEP_SECONDS, {tween::x(W - STRIP_LEFT)}, sweep);
    rightReflection_->setX(right);
    auto delayed = sweep;
    // One second is half a sweep, so the second light sets off when the first is midway.
    delayed.delay = SWEEP_DELAY;
    tween::to(*rightReflection_, SWEEP_SECONDS, {tween::x(0)}, delayed);
}

void MonsterItemParts::hideShimmer() {
    // The reflections are created together with the group, so this one check covers them too.
    if (!shimmer_) return;
    tween::killTweensOf(*leftReflection_);
    tween::killTweensOf(*rightReflection_);
    shimmer_->setVisible(false);
}

// The loop starts above the background, which is the tutorial group itself and stays as it is.
void MonsterItemParts::showClonedParts(bool shown) {
    for (int index = MONSTERCARDS_LAYER; index <= LABEL_LAYER; ++index) {
        if (inner_[index]) inner_[index]->setVisible(shown);
    }
    if (particles_) particles_->setVisible(shown);
}

const std::string& MonsterItemParts::rarityTexture() const {
    return rarity_ ? rarity_->textureName() : NONE;
}

const std::string& MonsterItemParts::avatarTexture() const {
    return avatar_ ? avatar_->textureName() : NONE;
}

const std::string& MonsterItemParts::elementTexture() const {
    return element_ ? element_->textureName() : NONE;
}

const std::string& MonsterItemParts::cornerTexture() const {
    return activity_ ? activity_->textureName() : NONE;
}

std::string MonsterItemParts::levelText() const {
    return level_ ? level_->text() : std::string();
}

std::string MonsterItemParts::powerText() const {
    return powerLabel_ ? powerLabel_->text() : std::string();
}

// setPower shows and hides badge and number together, so the badge answers for both.
bool MonsterItemParts::powerShown() const {
    return powerBkg_ && powerBkg_->visible();
}

bool MonsterItemParts::newShown() const {
    return newLabel_ && newLabel_->visible();
}

// stopTweens leaves the group visible, so this can be true while no light is moving.
bool MonsterItemParts::shimmerShown() const {
    return shimmer_ && shimmer_->visible();
}

}  // namespace gui
