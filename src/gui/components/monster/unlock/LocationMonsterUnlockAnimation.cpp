/*
 * Plays the unlock of a monster as a change from a grey, locked card with a star badge to the
 * monster's full card, and wraps that in an overlay with title and text. The overlay builds the
 * animation from its stage's star count and its monster. The animation supplies the two cards
 * through createLocked and createUnlocked, and start fades the badge's star. The star and its
 * label exist only once createLocked has run, so the code that uses them checks for null.
 */
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"

#include "gui/components/monster/MonsterCardComponent.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double BADGE_OVERHANG = 5;
constexpr double PLATE_WIDTH = 26;
constexpr double PLATE_HEIGHT = 14;
constexpr double PLATE_RIGHT = 6;
constexpr double PLATE_BOTTOM = 11;
constexpr double STAR_SIZE = 16;

}  // namespace

LocationMonsterUnlockAnimation::LocationMonsterUnlockAnimation(kernel::MonsterVO& monster, unsigned stars)
    : monster_(&monster), stars_(stars) {
    setSize(WIDTH, HEIGHT);
}

Ref<LayoutGroup> LocationMonsterUnlockAnimation::createLocked() {
    auto group = make<LayoutGroup>(NoLayout{});
    group->setSize(WIDTH, HEIGHT);
    group->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED));
    auto card = make<MonsterCardComponent>(nullptr, false, false);
    card->modularRarityAtlas = "hud/bkg_grey";
    card->setMonsterHidden(true);
    card->setMonsterLocked(true);
    card->setMonster(monster_);
    group->addChild(*card);

    // The badge's right edge overhangs the card; its bottom lies 5 above the card's.
    const double right = WIDTH + BADGE_OVERHANG;
    // With the 70 by 100 card, right is 75 and bottom is 95. The plate then covers x 43 to 69 and
    // y 77 to 91, and the star x 64 to 80 and y 79 to 95, so the star laps over the plate's right
    // end and must be added after it.
    const double bottom = HEIGHT - BADGE_OVERHANG;
    auto plate = make<LayoutGroup>(AnchorLayout{});
    plate->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/mf_label_gold", SCALED));
    plate->setSize(PLATE_WIDTH, PLATE_HEIGHT);
    plate->setPosition(right - PLATE_RIGHT - PLATE_WIDTH, bottom - PLATE_BOTTOM - PLATE_HEIGHT / 2);
    starsLabel_ = plate->add<Label>(centered(-4, 1), "small_bold", std::to_string(stars_));
    group->addChild(*plate);
    star_ = make<AtlasImageLoader>("hud/frg/icon_stage_star");
    star_->setSize(STAR_SIZE, STAR_SIZE);
    star_->setPosition(right - STAR_SIZE + BADGE_OVERHANG, bottom - STAR_SIZE);
    group->addChild(*star_);
    return group;
}

Ref<LayoutGroup> LocationMonsterUnlockAnimation::createUnlocked() {
    auto card = make<MonsterCardComponent>();
    // Set before setMonster, so that the card already has it when the monster arrives.
    card->recognizeOwnership = false;
    card->setMonster(monster_);
    return card;
}

void LocationMonsterUnlockAnimation::start() {
    UnlockAnimation::start();
    if (!star_) return;
    // A replay begins with a full star again. The fade waits one quarter and lasts one quarter, so
    // the star is gone halfway through the four.
    star_->setAlpha(1);
    tween::to(*star_, QUARTER_DURATION, {tween::alpha(0)},
              {.delay = QUARTER_DURATION, .ease = tween::easeIn(tween::Curve::Cubic)});
}

void LocationMonsterUnlockAnimation::dispose() {
    // The tween works on the star, so it ends while the reference is still held.
    if (star_) tween::killTweensOf(*star_);
    UnlockAnimation::dispose();
    monster_ = nullptr;
    star_ = nullptr;
    starsLabel_ = nullptr;
}

std::string LocationMonsterUnlockAnimation::starsText() const {
    return starsLabel_ ? starsLabel_->text() : std::string();
}

StageMonsterUnlockOverlayAnimation::StageMonsterUnlockOverlayAnimation(display::Container& layer,
                                                                       kernel::StageVO& stage,
                                                                       kernel::MonsterVO& monster)
    : UnlockOverlayAnimation(layer), stage_(&stage), monster_(&monster) {}

Ref<UnlockAnimation> StageMonsterUnlockOverlayAnimation::createAnimation() {
    return make<LocationMonsterUnlockAnimation>(*monster_, numbers::toUint32(stage_->stars()));
}

std::string StageMonsterUnlockOverlayAnimation::title() const {
    return monster_->title();
}

std::string StageMonsterUnlockOverlayAnimation::description() const {
    return localized("ui", "stageMonsterUnlocked", {monster_->title(), stage_->title()});
}

}  // namespace gui
