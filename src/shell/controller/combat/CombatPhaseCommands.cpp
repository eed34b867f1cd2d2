/*
 * Switches the shell between two pairs of kernel mappings, one that can start a fight and one that
 * can end it. A request note opens a phase through its createExecutionNote, the shell's member of
 * that phase swaps the pairs, and the matching Done command announces the result afterwards. The
 * first pair is mapped during the start-up phase, which runs GeneralTearDownPhaseCommand.
 */
#include "shell/controller/combat/CombatPhaseCommands.h"

#include "kernel/combat/BattleLog.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "libraries/animationTree/AnimationLog.h"

namespace shell {
namespace {

using kernel::KernelNotifications;

/// The loading screen that the combat-over screen shows on the way back to the map.
constexpr auto BACK_TO_CONTINENT = "back-to-continent";

}  // namespace

void GeneralTearDownPhaseCommand::execute() {
    mapKernel<InitCombatCommand>(KernelNotifications::INIT_COMBAT);
    mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
}

void GeneralBuildUpPhaseCommand::execute() {
    unmapKernel(KernelNotifications::INIT_COMBAT);
    unmapKernel(KernelNotifications::PHASE_COMBAT_INIT);
}

kernel::NoteVO InitCombatCommand::createExecutionNote() {
    return kernel::NoteVO::kernel(KernelNotifications::PHASE_COMBAT_INIT);
}

bool CombatInitPhaseCommand::executePhase() {
    kernel::DebugUtils::addTimeLog("execute shell", this);
    // Removes the mapping of the very note being handled, PHASE_COMBAT_INIT; the exit phase maps
    // it again through GeneralTearDownPhaseCommand.
    run<GeneralBuildUpPhaseCommand>();
    mapKernel<ExitCombatCommand>(KernelNotifications::EXIT_COMBAT);
    mapKernel<CombatExitPhaseCommand>(KernelNotifications::PHASE_COMBAT_EXIT);
    kernel::DebugUtils::addTimeLog("done shell", this);
    return true;
}

void InitCombatDoneCommand::executeAfterDispose() {
    kernel::DebugUtils::addTimeLog("start combat", this);
    sendKernel(KernelNotifications::COMBAT_START);
}

kernel::NoteVO ExitCombatCommand::createExecutionNote() {
    return kernel::NoteVO::kernel(KernelNotifications::PHASE_COMBAT_EXIT);
}

bool CombatExitPhaseCommand::executePhase() {
    run<GeneralTearDownPhaseCommand>();
    unmapKernel(KernelNotifications::EXIT_COMBAT);
    unmapKernel(KernelNotifications::PHASE_COMBAT_EXIT);
    return true;
}

void ExitCombatDoneCommand::executeAfterDispose() {
    sendKernel(KernelNotifications::COMBAT_FINISHED);
    sendKernel(KernelNotifications::RELEASE_LOADER, BACK_TO_CONTINENT);
    // Emptied after both notes are out, so code that runs during the sends can still read the
    // fight's records.
    kernel::BattleLog::instance().clean();
    libraries::AnimationLog::clear();
}

}  // namespace shell
