/*
 * Draws a level tag, a round profile picture and a four-piece frame. The tag and the frame store
 * their values, mark themselves invalid and choose textures in draw(), whereas the picture sets
 * its textures as soon as the person changes. The picture also runs effects on display objects
 * made on demand: the spinning highlight lasts until stopRotation(), while the level-up rings and
 * word remove themselves when their tweens end.
 */
#include "gui/components/common/LevelComponent.h"

#include <algorithm>
#include <numbers>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/PersonVO.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double LEVEL_HEIGHT = 20;
constexpr double PROFILE_SIZE = 24;
constexpr double AVATAR_SCALE = 0.58;
/// One turn of the highlight takes two thirds of a second.
constexpr double TURN_SECONDS = 2.0 / 3;
constexpr int RING_FRAMES = 15;
constexpr int SECOND_RING_DELAY_FRAMES = 5;

}  // namespace

LevelComponent::LevelComponent() : LayoutGroup(AnchorLayout{}) {
    setHeight(LEVEL_HEIGHT);
}

void LevelComponent::initialize() {
    LayoutGroup::initialize();
    background_ = add<AtlasImageLoader>(fill(), "", SCALED);
    label_ = add<Label>({.right = 0, .centerY = -1}, "bold");
    label_->setPadding(Insets::sides(13));
    icon_ = add<AtlasImageLoader>({.top = -2, .right = -13});
}

void LevelComponent::draw() {
    if (isInvalid(Invalid::Data)) {
        // The side is part of both texture names, so nothing is loaded until it is known. Side "p"
        // gives "hud/frg/mf_label_p_xp" and "hud/icons/icon_p_xp".
        if (!side_.empty()) {
            background_->setTextureName("hud/frg/mf_label_" + side_ + "_xp");
            icon_->setTextureName("hud/icons/icon_" + side_ + "_xp");
        }
        if (level_ != 0) label_->setText(std::to_string(level_));
    }
    LayoutGroup::draw();
}

ProfileImageComponent::ProfileImageComponent() : LayoutGroup(AnchorLayout{}) {
    setSize(PROFILE_SIZE, PROFILE_SIZE);
}

void ProfileImageComponent::dispose() {
    // The highlight's tween repeats endlessly and would not end by itself, so it is stopped before
    // the children are torn down.
    stopRotation();
    LayoutGroup::dispose();
}

void ProfileImageComponent::initialize() {
    LayoutGroup::initialize();
    sideImage_ = add<AtlasImageLoader>(fill());
    profileImage_ = add<AtlasImageLoader>({.bottom = 2, .centerX = -1});
    profileImage_->setScale(AVATAR_SCALE);
    // Added after the side's ring and the picture, so it is drawn over both.
    add<AtlasImageLoader>(fill(1), "hud/frg/effect_circle");
    showImages();
}

void ProfileImageComponent::setPerson(kernel::PersonVO* person) {
    person_ = person;
    showImages();
}

// Called from setPerson() and from initialize(), so a person set before the images exist is shown
// later. No person, or one without an avatar id, gives picture "0"; without a person the side's
// ring keeps the texture it had.
void ProfileImageComponent::showImages() {
    if (!profileImage_) return;
    const auto* person = person_.get();
    profileImage_->setTextureName("hud/frg/" + (person && !person->avatarId().empty() ? person->avatarId() : "0"));
    if (person) sideImage_->setTextureName("hud/frg/circle_" + person->side().pathAbbr());
}

// A call while the highlight already spins reuses it and starts again from angle 0.
void ProfileImageComponent::startRotation() {
    if (!rotator_) {
        rotator_ = add<display::Container>();
        rotator_->setTouchable(false);
        rotator_->setPosition(width() / 2, height() / 2);
        const auto glint = assets::Asset::getImage("hud/frg/effect_circle_mask");
        // The glint sits off the container's origin, which lies at the picture's centre, so
        // turning the container carries the glint around the ring.
        glint->setPosition(-10, -19);
        rotator_->addChild(*glint);
    }
    tween::killTweensOf(*rotator_);
    rotator_->setRotation(0);
    // A full turn ends in the pose it began with, so at constant speed the repeat shows no jump.
    tween::to(*rotator_, TURN_SECONDS, {tween::rotation(2 * std::numbers::pi)},
              {.ease = tween::LINEAR, .repeat = tween::ENDLESS});
}

void ProfileImageComponent::stopRotation() {
    if (!rotator_) return;
    tween::killTweensOf(*rotator_);
    rotator_->removeFromParent(true);
    rotator_ = nullptr;
}

// Nothing made here is kept in a member, so calls may overlap; each piece is removed by the
// completion of its own tween.
void ProfileImageComponent::levelUp() {
    for (int ring = 0; ring < 2; ++ring) {
        const auto circle = assets::Asset::getImage("hud/frg/effect_circle");
        circle->alignPivot();
        circle->setPosition(width() / 2, height() / 2);
        circle->setTouchable(false);
        addChild(*circle);
        // The first ring runs over frames 0 to 15, the second over frames 5 to 20.
        tween::to(*circle, tween::frames(RING_FRAMES), {tween::scale(1.3), tween::alpha(0)},
                  {.delay = tween::frames(ring * SECOND_RING_DELAY_FRAMES),
                   .onComplete = bind(circle.get(), [circle = circle.get()] { circle->removeFromParent(true); })});
    }
    auto group = make<display::Container>();
    group->setTouchable(false);
    const auto label = make<Label>("large_bold", kernel::localized("ui", "levelup"));
    // The label has to be measured now, because its size is used for the pivot and the position
    // below.
    label->validate();
    group->addChild(*label);
    label->alignPivot();
    // With the pivot in the middle, this puts the label's top left corner on the group's origin,
    // while its scaling still runs about its centre.
    label->setPosition(label->width() / 2, label->height() / 2);
    // Centred under the picture, but within the screen: the picture stands at its edge, where a long word's start
    // would be lost.
    double x = width() / 2 - label->width() / 2;
    if (const display::Stage* screen = stage()) {
        const double left = globalToLocal({0, 0}).x;
        const double right = globalToLocal({screen->stageWidth(), 0}).x;
        // The left bound is applied last and wins if the word is wider than the screen. For a
        // picture 24 wide, a word 60 wide and a screen edge at -10, x goes from 12 - 30 = -18 to
        // -10.
        x = std::max(left, std::min(x, right - label->width()));
    }
    group->setPosition(x, 40);
    group->setAlpha(0);
    // Enlarged after the widths were read, since the placement is meant for the final size.
    label->setScale(3);
    addChild(*group);
    tween::to(*group, 0.25, {tween::alpha(1)});
    tween::to(*label, 0.5, {tween::scale(1)}, {.ease = tween::easeOut(tween::Curve::Back)});
    // After one second the word rises from 40 to -30 and fades, so it is gone 1.5 seconds after
    // the call.
    tween::to(*group, 0.5, {tween::y(-30), tween::alpha(0)},
              {.delay = 1, .onComplete = bind(group.get(), [group = group.get()] { group->removeFromParent(true); })});
}

RarityFrameComponent::RarityFrameComponent() : LayoutGroup(AnchorLayout{}) {}

void RarityFrameComponent::initialize() {
    LayoutGroup::initialize();
    // The order matters: draw() numbers the textures by position here, 1 top left, 2 top right, 3
    // bottom left, 4 bottom right.
    const LayoutData corners[] = {
        {.top = -4, .left = -5, .percentWidth = 50, .percentHeight = 50},
        {.top = -4, .right = -5, .percentWidth = 50, .percentHeight = 50},
        {.bottom = -3, .left = -5, .percentWidth = 50, .percentHeight = 50},
        {.right = -5, .bottom = -3, .percentWidth = 50, .percentHeight = 50},
    };
    for (const auto& corner : corners) pieces_.push_back(add<AtlasImageLoader>(corner, "", SCALED));
}

void RarityFrameComponent::setRarity(std::optional<kernel::RarityE> rarity) {
    if (rarity == rarity_) return;
    rarity_ = rarity;
    invalidate(Invalid::Data);
}

void RarityFrameComponent::setIsEnabled(bool enabled) {
    LayoutGroup::setIsEnabled(enabled);
    // Whether the frame is enabled decides the texture folder, so the names have to be built
    // again.
    invalidate(Invalid::Data);
}

void RarityFrameComponent::draw() {
    if (isInvalid(Invalid::Data | Invalid::State)) {
        // Disabled, the frame keeps its rarity's colour code but takes the grey folder. Without a
        // rarity it is grey even when enabled, and the first piece is "hud/frg_grey/frame_gre_1".
        const std::string folder = rarity_ && isEnabled() ? "hud/frg/frame_" : "hud/frg_grey/frame_";
        const std::string colour = rarity_ ? rarity_->color() : "gre";
        for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
            pieces_[piece]->setTextureName(folder + colour + "_" + std::to_string(piece + 1));
        }
    }
    LayoutGroup::draw();
}

}  // namespace gui
