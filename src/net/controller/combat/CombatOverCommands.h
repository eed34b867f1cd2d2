#pragma once

#include "net/controller/combat/FightCommand.h"

// The end of a fight, its verdict, and the rematch.

namespace net {

/// Ends the fight, whatever asked for it, once: no more turns, the player's monsters heal again, and the combat log
/// is closed and sent for the verdict.
class CombatOverCommand final : public FightCommand<std::string> {
public:
    void execute(const std::string& reason) override;
};

/// Repeats the last chest and the last verdict for a combat-over screen that opens after they came.
class RequestCombatResultCommand final : public FightCommand<> {
public:
    void execute() override;
};

class ResponseCombatResultCommand final : public FightCommand<kernel::CombatResultVO*> {
public:
    void execute(kernel::CombatResultVO* result) override;
};

/// Sets the same kind of fight up again on the running combat screen.
class CombatReplayCommand final : public FightCommand<> {
public:
    void execute() override;

private:
    void onUserMonsters(const kernel::MonsterList& monsters);
    void goOn();

    Weak<kernel::CombatDataVO> fight_;
};

}  // namespace net
