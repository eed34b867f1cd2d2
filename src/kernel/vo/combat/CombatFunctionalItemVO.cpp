/*
 * Wraps one item for a combat slot and forwards its icon names, giving empty text or 0 once
 * destructor() has dropped the item.
 */
#include "kernel/vo/combat/CombatFunctionalItemVO.h"

#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/IFunctionalItemCombatFeedback.h"

namespace kernel {

CombatFunctionalItemVO::CombatFunctionalItemVO(FunctionalItemVO* item, IFunctionalItemCombatFeedback* feedback)
    : item_(item), feedback_(feedback) {}

void CombatFunctionalItemVO::destructor() {
    item_ = nullptr;
    feedback_ = nullptr;
}

// The first size found in the id decides, so an id containing "Medium" gives 2. An id without a
// size gives 0, as does a missing item.
int CombatFunctionalItemVO::sorting() const {
    constexpr std::array SIZES{"Large", "Medium", "Small"};
    for (int i = 0; item_ && i < lists::count(SIZES); ++i) {
        if (text::contains(item_->id, SIZES[i])) return i + 1;
    }
    return 0;
}

std::string CombatFunctionalItemVO::atlasName() const {
    return item_ ? item_->atlasName() : "";
}

std::string CombatFunctionalItemVO::atlasNameDisabled() const {
    return item_ ? item_->atlasNameDisabled() : "";
}

std::string CombatFunctionalItemVO::textureName() const {
    return item_ ? item_->textureName() : "";
}

}  // namespace kernel
