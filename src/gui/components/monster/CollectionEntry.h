#pragma once

#include "platform/core/core.h"

namespace kernel {
class MonsterLevelingVO;
class MonsterVO;
class ProductVO;
}  // namespace kernel

namespace gui {

/// One monster of a collection grid, with what its card and its actions need to know.
class CollectionEntry : public virtual Object {
public:
    Ref<kernel::MonsterVO> monster;
    /// What sells this monster; none while the products are unknown or none sells it.
    Ref<kernel::ProductVO> product;
    /// The training table, for the upgrade's price.
    Ref<kernel::MonsterLevelingVO> levels;
    /// The screen runs a tutorial, which quietens the equipment hint.
    bool tutorial = false;
    /// A free monster that has just become buyable.
    bool showNew = false;
    /// In the grouping drawer: the monster is in a team, and its card carries an outline.
    bool team = false;
};

}  // namespace gui
