/*
 * Ties the module's commands to the kernel's notifications, phase by phase. Start-up maps the
 * session and the first combat phase. The init phase then maps the turn proxy and both command
 * tables, and the exit phase maps the init phase again, so one fight can follow another.
 * TURN_COMMANDS has the shorter life: the end of a fight takes it off and a replay puts it back.
 */
#include "impact/controller/phase/PhaseCommands.h"

#include "impact/controller/combat/ProcessTurnCommand.h"
#include "impact/controller/combat/TeamCommands.h"
#include "impact/controller/combat/TurnCommands.h"
#include "impact/model/TurnProxy.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "platform/mvc/CommandTable.h"

namespace impact {
namespace {

using kernel::KernelNotifications;
using mvc::kernelRow;

/// What resolves effects. It is mapped from the start of a fight or a rematch until that is over.
const mvc::CommandTable TURN_COMMANDS{
    kernelRow<ApplyPhaseEffectsCommand>(KernelNotifications::APPLY_EFFECTS),
    kernelRow<AddPassiveEffectsCommand>(KernelNotifications::ADD_PASSIVE_EFFECTS),
    kernelRow<RemovePassiveEffectsCommand>(KernelNotifications::REMOVE_PASSIVE_EFFECTS),
    kernelRow<AttackResponseReceivedCommand>(KernelNotifications::RESPONSE_ATTACK),
    kernelRow<TurnStartCommand>(KernelNotifications::TURN_START),
    kernelRow<TurnOverCommand>(KernelNotifications::TURN_OVER),
    kernelRow<MiniGameResultCommand>(KernelNotifications::MINI_GAME_RESULT),
    kernelRow<SetCombatTeamsCommand>(KernelNotifications::SET_COMBAT_TEAMS),
    kernelRow<SortedTurnsCommand>(KernelNotifications::SORTED_TURNS),
    kernelRow<ProcessTurnCommand>(KernelNotifications::PROCESS_TURN_COMMAND),
    kernelRow<SetCombatMonsterInactiveCommand>(KernelNotifications::SET_COMBAT_MONSTER_INACTIVE),
};

class CombatOverCommand final : public mvc::Command<> {
public:
    // FIGHT_COMMANDS stays mapped, so a replay or the exit from the fight is still heard after
    // this.
    void execute() override { TURN_COMMANDS.unmap(*this); }
};

class CombatReplayCommand final : public mvc::Command<> {
public:
    void execute() override {
        // Drops the last turn of the previous fight before the commands that can set a new one are
        // mapped again.
        proxy<TurnProxy>().compiledTurnInfo = nullptr;
        TURN_COMMANDS.map(*this);
    }
};

/// The module holds nothing that a logout would have to clear.
class AutoLogOutCommand final : public mvc::Command<> {
public:
    void execute() override {}
};

/// The module's members of the three phases, all of which complete at once.
class ImpactPhaseCommand : public kernel::PhaseCommand<> {
protected:
    std::string_view memberKey() const final { return kernel::ScopeNames::SCOPE_IMPACT; }
};

class StartupPhaseCommand final : public ImpactPhaseCommand {
    bool executePhase() override;
};

class CombatInitPhaseCommand final : public ImpactPhaseCommand {
    bool executePhase() override;
};

class CombatExitPhaseCommand final : public ImpactPhaseCommand {
    bool executePhase() override;
};

/// What stays mapped until the player leaves the fight.
const mvc::CommandTable FIGHT_COMMANDS{
    kernelRow<CombatExitPhaseCommand>(KernelNotifications::PHASE_COMBAT_EXIT),
    kernelRow<CombatReplayCommand>(KernelNotifications::REPLAY_COMBAT_POST),
    kernelRow<CombatOverCommand>(KernelNotifications::COMBAT_OVER),
    kernelRow<ResponseCombatDataCommand>(KernelNotifications::RESPONSE_COMBAT_DATA),
};

bool StartupPhaseCommand::executePhase() {
    mapKernel<AutoLogOutCommand>(KernelNotifications::AUTO_LOGOUT);
    mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
    // The command takes off its own notification, so start-up runs once.
    unmapKernel(KernelNotifications::PHASE_STARTUP);
    // The session is mapped here and not for each fight, so it outlives single fights and the
    // effect manager can keep using the same one. SetCombatTeamsCommand empties it before a new
    // fight.
    kernel::EffectManager::instance().setCombatProxy(&mapProxy<CombatSessionProxy>());
    return true;
}

bool CombatInitPhaseCommand::executePhase() {
    kernel::DebugUtils::addTimeLog("execute impact", this);
    // Must precede the tables, since the commands for a replay and for an attack response look
    // this proxy up.
    mapProxy<TurnProxy>();
    // Stays off until the exit phase maps it again, so a fight that is under way is not set up
    // twice.
    unmapKernel(KernelNotifications::PHASE_COMBAT_INIT);
    FIGHT_COMMANDS.map(*this);
    TURN_COMMANDS.map(*this);
    kernel::DebugUtils::addTimeLog("done impact", this);
    return true;
}

bool CombatExitPhaseCommand::executePhase() {
    mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
    // This also unmaps the running command, whose own row is in the table. TURN_COMMANDS is not
    // touched here, as CombatOverCommand takes it off.
    FIGHT_COMMANDS.unmap(*this);
    unmapProxy<TurnProxy>();
    return true;
}

}  // namespace

void mapStartupPhase(const mvc::Actor& module) {
    module.mapKernel<StartupPhaseCommand>(KernelNotifications::PHASE_STARTUP);
}

}  // namespace impact
