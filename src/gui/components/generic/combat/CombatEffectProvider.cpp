/*
 * Builds an effect icon one layer per call, from the frame at index 0 to the shade at index 3.
 * Each call asks effect() for the current object and takes its measures from size_, so a subclass
 * alters the whole icon through that field and showShadow().
 */
#include "gui/components/generic/combat/CombatEffectProvider.h"

#include <algorithm>

#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "platform/display/Quad.h"

namespace gui {
namespace {

constexpr double PADDING = 1;
// Already negative, because it is used directly as an anchor and moves the badge 2 beyond the
// corner.
constexpr double BADGE_OVERHANG = -2;
constexpr double BADGE_SHARE = 0.5;
constexpr double SHADE_ALPHA = 0.5;
constexpr double SHADOW_SIDES = -5;
constexpr double SHADOW_BOTTOM = -7.5;
constexpr double SHADOW_TOP = 2.5;

}  // namespace

std::string effectBadge(const kernel::ICombatEffect& effect) {
    return effect.getType().isBuff() ? "combat/icons/buff" : "combat/icons/debuff";
}

// Null when the provider holds no object or one of another type, which is why createContent()
// tests the result before using it.
kernel::ICombatEffect* CombatEffectProvider::effect() const {
    return dynamic_cast<kernel::ICombatEffect*>(vo());
}

Ref<DisplayObject> CombatEffectProvider::createContent(int layerIndex) {
    auto inner = pushedTile(size_, size_);
    const kernel::ICombatEffect* shown = effect();
    switch (layerIndex) {
        case 0:
            if (showShadow()) {
                inner->add<AtlasImageLoader>(
                    {.top = SHADOW_TOP, .right = SHADOW_SIDES, .bottom = SHADOW_BOTTOM, .left = SHADOW_SIDES},
                    "hud/bkg/monster_frame_shadow", SCALED);
            }
            inner->add<AtlasImageLoader>(fill(), "combat/effects/buff_frame", SCALED);
            break;
        case 1: {
            inner->add<AtlasImageLoader>(fill(PADDING),
                                         shown ? shown->atlasName() + "/" + shown->textureName() : std::string());
            break;
        }
        case 2:
            if (shown) {
                auto badge =
                    inner->add<AtlasImageLoader>({.top = BADGE_OVERHANG, .right = BADGE_OVERHANG}, effectBadge(*shown));
                badge->setSize(size_ * BADGE_SHARE, size_ * BADGE_SHARE);
            }
            break;
        default:
            if (shown && shown->progress() > 0) {
                // At size 20 the inside is 18, so a progress of 0.5 gives a shade 9 high at 20 - 1
                // - 9 = 10. Progress above 1 is capped, which keeps the shade within the padding.
                const double inside = size_ - 2 * PADDING;
                const double height = inside * std::min(shown->progress(), 1.0);
                auto shade = make<display::Quad>(inside, height, 0x000000);
                shade->setPosition(PADDING, size_ - PADDING - height);
                shade->setAlpha(SHADE_ALPHA);
                inner->addChild(*shade);
                shade->setName("COMBAT_EFFECT_SHADE");
            }
    }
    // The parts were added to the inner tile, but the layer to hand back is the object around it.
    return Ref<DisplayObject>(inner->parent());
}

}  // namespace gui
