/*
 * Builds a monster card one layer at a time, adding that layer's pictures or label to the group it
 * is given. A null monster or a layer without a case adds nothing. Grey changes only the atlas of
 * the avatar, while black also leaves out the health bar and the level.
 */
#include "gui/components/grouping/monsterParts.h"

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui::monsterParts {
namespace {

constexpr double AVATAR_INSET = 6;
constexpr double HEALTH_HEIGHT = 5;

/// The share of health left, 0 to 1; a monster without a known maximum counts as healthy.
double healthShare(const kernel::MonsterVO& monster) {
    const double maximum = monster.MAXHP();
    // Written as a negation so that NaN is caught along with zero and negative values, before the
    // division.
    if (!(maximum > 0)) return 1;
    return std::clamp(monster.HP() / maximum, 0.0, 1.0);
}

}  // namespace

std::string avatarTexture(const kernel::MonsterVO& monster, bool grey, bool black) {
    // Black wins when both flags are set.
    const std::string atlas = black  ? monster.unavailableAtlasName()
                              : grey ? monster.lockedAtlasName()
                                     : monster.atlasName();
    return atlas + "/" + monster.textureName();
}

void build(LayoutGroup& part, int layer, kernel::MonsterVO* monster, bool grey, bool black) {
    if (!monster) return;
    switch (layer) {
        case LAYER_BACKGROUND:
            part.add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
            break;
        case LAYER_AVATAR: {
            auto avatar = part.add<AtlasImageLoader>(fill(AVATAR_INSET), avatarTexture(*monster, grey, black));
            avatar->setTouchable(false);
            break;
        }
        case LAYER_FOREGROUND: {
            part.add<AtlasImageLoader>(fill(), "hud/frg/mf_over_ref", SCALED);
            if (black) break;
            auto back = part.add<AtlasImageLoader>({.right = 8, .bottom = 6, .left = 8}, "hud/bars/mf_prog_energy_back",
                                                   SCALED);
            back->setHeight(HEALTH_HEIGHT);
            const double share = healthShare(*monster);
            // Has no right inset, unlike the bar behind it, because its width shows the health.
            auto bar = part.add<AtlasImageLoader>({.bottom = 6, .left = 8}, "hud/bars/mf_prog_energy_back", SCALED);
            // A share of exactly 0.3 already takes the second colour.
            bar->setColor(share > 0.3 ? 0x6ee05a : 0xe0503c);
            // The full width is 70 less 8 on each side, so 54; at half health the bar is 27 wide.
            bar->setSize((70 - 16) * share, HEALTH_HEIGHT);
            bar->setVisible(share > 0);
            break;
        }
        case LAYER_LABELS:
            if (black) break;
            part.add<Label>({.top = 3, .centerX = 0}, "small_bold", localized("ui", "level", {std::to_string(monster->level())}));
            break;
        default:
            break;
    }
}

}  // namespace gui::monsterParts
