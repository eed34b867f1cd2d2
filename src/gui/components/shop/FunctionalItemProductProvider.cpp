/*
 * Writes the amount the player holds under the default tile, in the room that paddingBottom()
 * keeps free. The line is made on the first refreshMore() and reused by later ones.
 */
#include "gui/components/shop/FunctionalItemProductProvider.h"

#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"

namespace gui {

void FunctionalItemProductProvider::destructor() {
    DefaultProductProvider::destructor();
    owned_ = nullptr;
}

void FunctionalItemProductProvider::refreshMore() {
    if (!owned_) owned_ = labels_->add<Label>({.bottom = 0, .centerX = 0}, "small_bold");
    std::int64_t held = 0;
    int limit = 0;
    for (const auto& item : product()->items()) {
        const int itemLimit = item->stockAmountRestriction().limit();
        // Unlimited items count only when no item has a limit: 4 held of at most 10, beside 7 of
        // an unlimited item, gives 4 and 10.
        if (itemLimit == kernel::RestrictionByAmount::NO_LIMIT) continue;
        held += item->currentAmount();
        limit = std::max(limit, itemLimit);
    }
    if (limit > 0) return owned_->setText(kernel::localized("ui", "proportionValue", {held, limit}));
    std::int64_t all = 0;
    for (const auto& item : product()->items()) all += item->currentAmount();
    owned_->setText(std::to_string(all));
}

}  // namespace gui
