#pragma once

#include <optional>

#include "gui/components/monster/MonsterProvider.h"

namespace gui {

/// One opponent monster on the grouping screen, as its mediator decided to show it.
class GroupingOpponentEntry final : public OpponentEntry {
public:
    /// The label beside the card: a chance with "%", "#" and a position, or none.
    std::optional<std::string> info;
    /// The key of the entry's team: for a stage the stars needed to meet it, else the team's number.
    int stars = 0;
    /// Being unlocked now.
    bool unlock = false;
    /// The key of the panel's position tables, "index~count"; written by the panel.
    std::string layout;
};

}  // namespace gui
