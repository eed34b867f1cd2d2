/*
 * Builds the picture of a carried monster from stacked layers, each filling the card, and holds
 * the monster until disposal.
 */
#include "gui/components/grouping/GroupingDragCard.h"

#include "gui/components/grouping/monsterParts.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

GroupingDragCard::GroupingDragCard(kernel::MonsterVO& monster, std::string piggy)
    : LayoutGroup(AnchorLayout{}), monster_(&monster), piggy_(std::move(piggy)) {
    setSize(WIDTH, HEIGHT);
    setScale(SCALE);
    // The card travels under the finger and must not catch touches itself.
    setTouchable(false);
}

void GroupingDragCard::initialize() {
    LayoutGroup::initialize();
    for (int layer = 0; layer < monsterParts::LAYERS; ++layer) {
        auto part = make<LayoutGroup>(AnchorLayout{});
        monsterParts::build(*part, layer, monster_.get());
        place(*part, fill());
    }
}

void GroupingDragCard::dispose() {
    monster_ = nullptr;
    LayoutGroup::dispose();
}

}  // namespace gui
