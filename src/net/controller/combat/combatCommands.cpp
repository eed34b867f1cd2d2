/*
 * Binds the notifications of a fight to the commands that answer them. A single table serves both
 * mapping and unmapping, so the two cannot drift apart for the rows it holds. Turn requests stand
 * outside the table and are handled separately when a fight is unmapped.
 */
#include "net/controller/combat/combatCommands.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/combat/CombatOverCommands.h"
#include "net/controller/combat/CombatPhaseCommands.h"
#include "net/controller/combat/ItemCommands.h"
#include "net/controller/combat/RoundActionsCollectedCommand.h"
#include "net/controller/combat/RoundCommands.h"
#include "net/controller/combat/StartCombatCommand.h"
#include "net/controller/combat/SwapCommands.h"
#include "net/controller/combat/TurnRequestCommands.h"
#include "platform/mvc/CommandTable.h"

namespace net {
namespace {

using kernel::KernelNotifications;
using mvc::kernelRow;
using mvc::localRow;

// A kernelRow answers a notification of the kernel, a localRow one of this module's own, such as
// COMPILE_TARGETS, which RequestAttackCommand sends with `send` and not `sendKernel`. A row under
// the wrong kind would wait for a message that is sent elsewhere. A command added here is mapped
// and unmapped with the others.
const mvc::CommandTable FIGHT_COMMANDS{
    kernelRow<CombatReplayCommand>(KernelNotifications::REPLAY_COMBAT_PRE),
    kernelRow<RequestCombatDataCommand>(KernelNotifications::REQUEST_COMBAT_DATA),
    kernelRow<StartCombatCommand>(KernelNotifications::COMBAT_START),
    kernelRow<RequestAttackCommand>(KernelNotifications::REQUEST_ATTACK),
    localRow<CompileAnimationTargetsCommand>(NetModuleNotifications::COMPILE_TARGETS),
    kernelRow<ResponseCombatDataCommand>(KernelNotifications::RESPONSE_COMBAT_DATA),
    kernelRow<ChangeOpponentActiveCommand>(KernelNotifications::CHANGE_OPPONENT_ACTIVE),
    localRow<ChangePlayerActiveCommand>(NetModuleNotifications::CHANGE_PLAYER_ACTIVE),
    kernelRow<ChangeActiveForcedCommand>(KernelNotifications::CHANGE_ACTIVE_FORCED),
    kernelRow<UseFunctionalItemCommand>(KernelNotifications::USE_FUNCTIONAL_ITEM),
    kernelRow<TurnStartCommand>(KernelNotifications::TURN_START),
    kernelRow<CombatExitPhaseCommand>(KernelNotifications::PHASE_COMBAT_EXIT),
    kernelRow<ChangeMonsterCommand>(KernelNotifications::CHANGE_MONSTER),
    kernelRow<CombatOverCommand>(KernelNotifications::COMBAT_OVER),
    kernelRow<RequestMiniGameCommand>(KernelNotifications::REQUEST_MINI_GAME),
    kernelRow<MarkMiniTutorialCommand>(KernelNotifications::MARK_MINI_TUTORIAL),
    kernelRow<RoundCompleteCommand>(KernelNotifications::ROUND_COMPLETE),
    kernelRow<UpdateEffectsInModulesCommand>(KernelNotifications::UPDATE_EFFECTS_IN_MODULES),
    kernelRow<RoundActionsCollectedCommand>(KernelNotifications::ROUND_ACTIONS_COLLECTED),
    kernelRow<AttackResponseReceivedCommand>(KernelNotifications::RESPONSE_ATTACK),
    kernelRow<SetPreloadPendingCommand>(KernelNotifications::SET_COMBAT_PRELOAD_PENDING),
    kernelRow<RequestCombatResultCommand>(KernelNotifications::REQUEST_COMBAT_RESULT),
    kernelRow<ResponseCombatResultCommand>(KernelNotifications::RESPONSE_COMBAT_RESULT),
};

}  // namespace

// Runs the command straight away instead of mapping it to a notification, and leaves the table
// above unmapped.
void mapCombatCommands(const mvc::Actor& module) {
    module.run<GeneralTearDownPhaseCommand>();
}

// REQUEST_TURN is not among these rows, so mapping them does not yet let a turn be requested.
void mapFightCommands(const mvc::Actor& actor) {
    FIGHT_COMMANDS.map(actor);
}

void unmapFightCommands(const mvc::Actor& actor) {
    FIGHT_COMMANDS.unmap(actor);
    // The table does not know this notification, so unmapping its rows would leave turn requests
    // answered after the fight.
    actor.unmapKernel(KernelNotifications::REQUEST_TURN);
}

}  // namespace net
