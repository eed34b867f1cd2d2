#pragma once

// The GUI's part in the two phases around a fight: on the way in it builds the combat screen and maps what one fight
// needs; on the way out it drops those mappings again.

#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Lets the next fight's way in reach the GUI.
class GeneralTearDownPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Keeps a second way in from reaching the GUI while a fight is open.
class GeneralBuildUpPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// The GUI's member of the way into a fight. It stays open until the combat screen is on the stack.
class CombatInitPhaseCommand final : public ShowAtlasScreenPhaseCommand<> {
protected:
    std::string_view memberKey() const override;
    bool executePhase() override;
};

/// Completes the GUI's member once the combat screen is shown.
class CombatInitPhaseDoneCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override;
    bool executePhase() override;
};

/// The GUI's member of the way out of a fight; done at once.
class CombatExitPhaseCommand final : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const override;
    bool executePhase() override;
};

/// Maps, once at the GUI's start, the way into the first fight.
void mapCombatPhaseCommands(const mvc::Actor& module);

}  // namespace gui
