#pragma once

#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "kernel/messages/combatMessages.h"

namespace gui {

/// Opens the grouping screen for a stage, dungeon or boss over whatever shows, once its atlases are loaded.
class ShowGroupingScreenCommand final : public LoadAtlasCommand<kernel::CombatLocationChoice> {
public:
    void execute(const kernel::CombatLocationChoice& choice) override;
};

/// Keeps the next fight's location for the GUI.
class StoreCombatLocationCommand final : public mvc::Command<kernel::CombatLocationChoice> {
public:
    void execute(const kernel::CombatLocationChoice& choice) override;
};

void mapGroupingCommands(const mvc::Actor& module);

}  // namespace gui
