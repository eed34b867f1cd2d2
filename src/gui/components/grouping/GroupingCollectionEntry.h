#pragma once

#include "gui/toolkit.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

/// One of the player's monsters in the grouping screen's drawer.
struct GroupingCollectionEntry final : public virtual Object {
    explicit GroupingCollectionEntry(kernel::MonsterVO& monster, kernel::MonsterLevelingVO* levels = nullptr)
        : monster(&monster), levels(levels) {}

    Ref<kernel::MonsterVO> monster;
    Ref<kernel::MonsterLevelingVO> levels;
    /// The monster is in a team: its card carries an outline.
    bool team = false;
};

}  // namespace gui
