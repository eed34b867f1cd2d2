#pragma once

#include "gui/toolkit.h"

namespace gui {

/// One of the three places of the team on the grouping screen. The team's mediator owns it and changes `monster`,
/// then raises `update`; the team panel draws it and writes only `layout`.
struct TeamSlotEntry final : public virtual Object {
    TeamSlotEntry(int slot, kernel::MonsterVO* monster) : slot(slot), monster(monster) {}

    /// 1 to 3.
    int slot;
    Ref<kernel::MonsterVO> monster;
    Signal<> update;
    /// The index into the panel's table of places, 0 to 2.
    int layout = 0;
};

}  // namespace gui
