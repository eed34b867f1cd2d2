/*
 * Works out where a monster's item sorts and which textures it uses, with the monster's side
 * choosing the picture and its opposite.
 */
#include "kernel/vo/equipment/MonsterItemVO.h"

#include "kernel/vo/monster/MonsterVO.h"

namespace kernel {

int MonsterItemVO::sortIndex() const {
    // Any slot other than armor, whatever its case, sorts to 1, an empty one included.
    return text::toLower(slot) == "armor" ? 0 : 1;
}

void MonsterItemVO::setOwned(bool owned) {
    if (owned == owned_) return;
    owned_ = owned;
    // A change of ownership invalidates the monster, not the item itself.
    if (parent) parent->invalidate();
}

UserSideE MonsterItemVO::side() const {
    return parent ? parent->side() : UserSideE(UserSideE::UNDECIDED);
}

std::string MonsterItemVO::textureName() const {
    return MonsterVO::createTextureName(sku, side());
}

std::string MonsterItemVO::texture() const {
    return TextureVO::pathOf(textureName());
}

std::string MonsterItemVO::oppositeTexture() const {
    return TextureVO::pathOf(MonsterVO::createTextureName(sku, UserSideE::getOtherSide(side())));
}

std::string MonsterItemVO::alphaTexture() const {
    return "assets/monsteritems/texture/" + sku + "_alpha.png";
}

}  // namespace kernel
