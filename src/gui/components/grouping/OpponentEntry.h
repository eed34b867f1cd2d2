#pragma once

#include <optional>

#include "gui/toolkit.h"

namespace gui {

/// One opponent monster on the grouping screen, as its mediator decided to show it.
struct OpponentEntry final : public virtual Object {
    Ref<kernel::MonsterVO> monster;
    /// The player owns no monster of this species.
    bool catchable = false;
    /// The label beside the card: a chance with "%", "#" and a position, or none.
    std::optional<std::string> info;
    /// Shown grey and without a label.
    bool hidden = false;
    /// The key of the entry's team: for a stage the stars needed to meet it, else the team's number.
    int stars = 0;
    /// Being unlocked now.
    bool unlock = false;
    /// The key of the panel's position tables, "index~count"; written by the panel.
    std::string layout;
    /// The location's content is missing, so the card shows a lock.
    bool locked = false;
};

}  // namespace gui
