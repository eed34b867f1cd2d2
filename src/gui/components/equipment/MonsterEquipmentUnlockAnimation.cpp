/*
 * Supplies the two looks and the texts for announcing newly unlocked equipment. The overlay
 * creates the icon animation and gives it the same equipment, from which createLocked() composes a
 * grey tile and createUnlocked() makes the regular component. Both classes read equipment_ without
 * a null check in these methods, so they must not be called after dispose().
 */
#include "gui/components/equipment/MonsterEquipmentUnlockAnimation.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/equipment/MonsterEquipmentComponent.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double PICTURE_INSET = 3.5;
constexpr double MINI_GAME_SHARE = 0.3;
constexpr double ELEMENT_SHARE = 0.33;

}  // namespace

MonsterEquipmentUnlockAnimation::MonsterEquipmentUnlockAnimation(kernel::MonsterEquipmentVO& equipment)
    : equipment_(&equipment) {
    setSize(SIZE, SIZE);
}

void MonsterEquipmentUnlockAnimation::dispose() {
    UnlockAnimation::dispose();
    equipment_ = nullptr;
}

// Stacks the same pictures as a regular tile, from the frame up to the badges. The picture comes
// from the disabled atlas, and the rarity corners are switched off to match.
Ref<LayoutGroup> MonsterEquipmentUnlockAnimation::createLocked() {
    auto look = make<LayoutGroup>(AnchorLayout{});
    look->setSize(SIZE, SIZE);
    look->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    look->add<AtlasImageLoader>(fill(PICTURE_INSET), equipment_->atlasNameDisabled() + "/" + equipment_->textureName());
    look->add<AtlasImageLoader>(fill(), "hud/frg/mf_over_ref", SCALED);
    auto corners = look->add<RarityFrameComponent>(fill());
    corners->setRarity(equipment_->rarity());
    corners->setIsEnabled(false);
    const auto miniGame = equipment_->miniGame();
    if (!miniGame.empty()) {
        auto badge = look->add<AtlasImageLoader>({.top = 2, .left = 2}, "monsterdetails/icons/" + miniGame);
        // The badge measures 45 * 0.3 = 13.5 units.
        badge->setSize(SIZE * MINI_GAME_SHARE, SIZE * MINI_GAME_SHARE);
    }
    const auto element = equipmentElementTexture(*equipment_);
    if (!element.empty()) {
        const double size = SIZE * ELEMENT_SHARE;
        // The negative offsets push the element out over the corner by a quarter of its size: 45 *
        // 0.33 = 14.85, so about 3.7 units.
        auto badge = look->add<AtlasImageLoader>({.top = -size / 4, .right = -size / 4}, element);
        badge->setSize(size, size);
    }
    return look;
}

Ref<LayoutGroup> MonsterEquipmentUnlockAnimation::createUnlocked() {
    return make<MonsterEquipmentComponent>(equipment_.get());
}

MonsterEquipmentUnlockOverlayAnimation::MonsterEquipmentUnlockOverlayAnimation(display::Container& layer,
                                                                               kernel::MonsterEquipmentVO& equipment)
    : UnlockOverlayAnimation(layer), equipment_(&equipment) {}

void MonsterEquipmentUnlockOverlayAnimation::dispose() {
    // The base class is disposed while the equipment is still held, and the reference is dropped
    // last.
    UnlockOverlayAnimation::dispose();
    equipment_ = nullptr;
}

Ref<UnlockAnimation> MonsterEquipmentUnlockOverlayAnimation::createAnimation() {
    return make<MonsterEquipmentUnlockAnimation>(*equipment_);
}

std::string MonsterEquipmentUnlockOverlayAnimation::title() const {
    return equipment_->title();
}

std::string MonsterEquipmentUnlockOverlayAnimation::description() const {
    const auto* monster = equipment_->parent.get();
    const std::string monsterTitle = monster ? monster->title() : std::string();
    // The equipment's kind selects the sentence, so each kind that can be announced needs its own
    // text under this key.
    const auto key = "monsterUnlocked_" + equipment_->kind();
    // A mastery's sentence takes the title of the skill that holds it as a third value. A missing
    // skill or monster gives an empty name instead of stopping the announcement.
    if (const auto* mastery = dynamic_cast<const kernel::MonsterMasteryVO*>(equipment_.get())) {
        const auto* skill = mastery->holder.get();
        return kernel::localized("ui", key, {monsterTitle, equipment_->title(), skill ? skill->title() : ""});
    }
    return kernel::localized("ui", key, {monsterTitle, equipment_->title()});
}

}  // namespace gui
