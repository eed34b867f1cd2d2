#pragma once

// The commands that answer the combat flow while a fight is open, and the mappings that come and go with its turns.

#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "platform/mvc/Command.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

class CombatOverScreen;

/// Passes a turn's result on inside the GUI, with each plain node of its animation tree.
class AttackResponseReceivedCommand final : public mvc::Command<kernel::TurnActionResultVO*> {
public:
    void execute(kernel::TurnActionResultVO* result) override;
};

/// The flow announces forced changes of the player's monster only inside its own module; nothing is left to do.
class ChangePlayerActiveCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

/// Ends a fight's turn mappings and shows the combat-over screen, once per fight, after the fight's floating texts:
/// the word of a catch that ended the fight is due only a moment after its end, and the player reads it whole.
class CombatOverCommand final : public ShowAtlasScreenCommand<std::string> {
public:
    /// How long the result waits at most for the fight's texts to play out.
    static constexpr double LONGEST_WAIT_MS = 8000;

    void execute(const std::string& reason) override;

private:
    void show();

    Ref<CombatOverScreen> screen_;
    runtime::Timer longestWait_;
};

/// Gives a rematch the turn mappings that the end of the previous fight took away.
class CombatReplayCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Keeps the shop request of a fight for later; there is no shop inside a fight.
class ShowCombatShopCommand final : public mvc::Command<kernel::CombatShopVO> {
public:
    void execute(const kernel::CombatShopVO& shop) override;
};

/// The mappings that live from a fight's start, or a rematch, until the fight is over.
void mapFightTurnCommands(const mvc::Actor& actor);
void unmapFightTurnCommands(const mvc::Actor& actor);

}  // namespace gui
