#pragma once

#include "kernel/phases/PhaseCommands.h"
#include "net/controller/combat/FightCommand.h"

// The net module's part in the two combat phases: the way into a fight, where both teams are loaded and built, and
// the way out, where the fight is forgotten.

namespace net {

/// The net member of both phases.
template <class Base>
class NetFightPhaseCommand : public Base {
protected:
    std::string_view memberKey() const final { return kernel::ScopeNames::SCOPE_NET; }
};

/// Sets the fight up, has its start recorded and the player's monsters loaded, and completes later.
class CombatInitPhaseCommand final : public NetFightPhaseCommand<kernel::PhaseCommand<>> {
    bool executePhase() override;
    CombatProxy& combat() const { return proxy<CombatProxy>(); }
    kernel::CombatDataVO& data() const { return combat().data(); }
    void onUserMonsters(const kernel::MonsterList& monsters);
    void onStartRecorded();
    void requestOpponents();

    Weak<kernel::CombatDataVO> fight_;
};

/// The opponents are there; the player's team is asked for in full.
class CombatInitPhaseOpponentMonstersCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Builds both teams once every monster of the player's team is fully loaded, which completes the net member.
class CombatInitPhaseUserMonsterCommand final : public NetFightPhaseCommand<kernel::PhaseCommand<>> {
    bool executePhase() override;
};

/// Forgets the fight, and makes the module ready for the next.
class CombatExitPhaseCommand final : public NetFightPhaseCommand<kernel::PhaseCommand<>> {
    bool executePhase() override;
    void announceAccomplishedLocation();
};

/// Lets the next combat-init phase reach the module.
class GeneralTearDownPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// While a fight exists, a second combat-init phase does not reach the module.
class GeneralBuildUpPhaseCommand final : public mvc::Command<> {
public:
    void execute() override;
};

class RequestCombatDataCommand final : public FightCommand<> {
public:
    void execute() override { combat().updateCombatData(); }
};

/// The module takes part only in the first publication of a fight's data.
class ResponseCombatDataCommand final : public mvc::Command<> {
public:
    void execute() override { unmapKernel(kernel::KernelNotifications::RESPONSE_COMBAT_DATA); }
};

}  // namespace net
