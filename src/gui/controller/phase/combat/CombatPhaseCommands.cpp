/*
 * Opens and closes the GUI's side of a fight. CombatInitPhaseCommand maps what the fight needs,
 * builds the screen and leaves its phase member open; the note handed over with the screen's
 * mediator starts CombatInitPhaseDoneCommand, which completes it. CombatExitPhaseCommand undoes
 * the mappings and clears the combat flags in ValueProxy. The mapping of PHASE_COMBAT_INIT serves
 * as the gate: it is removed on the way in and restored on the way out, so entries and exits have
 * to alternate.
 */
#include "gui/controller/phase/combat/CombatPhaseCommands.h"

#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/controller/combat/CombatCommands.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/combat/AnimatedCombatInfoMediator.h"
#include "gui/view/combat/CombatScreenMediator.h"
#include "gui/view/combat/items/FunctionalItemMediators.h"
#include "gui/view/combat/monsterStatus/MonsterStatusMediators.h"
#include "gui/view/combat/popups/CombatMonsterPopupMediator.h"
#include "gui/view/combat/popups/PreconditionUnfulfilledMediator.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/names.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"

namespace gui {
namespace {

using kernel::ScopeNames;

constexpr auto BATTLE_LOG_BUNDLE = "battlelog";

}  // namespace

void GeneralTearDownPhaseCommand::execute() {
    mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
}

void GeneralBuildUpPhaseCommand::execute() {
    unmapKernel(KernelNotifications::PHASE_COMBAT_INIT);
}

// The same key as in CombatInitPhaseDoneCommand, so that the later command completes the member
// that this one leaves open.
std::string_view CombatInitPhaseCommand::memberKey() const {
    return ScopeNames::SCOPE_UI;
}

bool CombatInitPhaseCommand::executePhase() {
    kernel::DebugUtils::addTimeLog("execute ui", this);
    auto& values = proxy<ValueProxy>();
    // While this is set, ValueProxy drops a tapped notification instead of leaving the fight for
    // it.
    values.combatActive = true;
    run<GeneralBuildUpPhaseCommand>();
    mapKernel<CombatExitPhaseCommand>(KernelNotifications::PHASE_COMBAT_EXIT);
    mapKernel<CombatReplayCommand>(KernelNotifications::REPLAY_COMBAT_POST);
    mapFightTurnCommands(*this);
    mapPreconditionPopupCommands(*this);
    mapCombatMonsterPopupCommands(*this);
    // Has to be mapped before the mediator is added below, because that mediator is given the note
    // which this command answers.
    map<CombatInitPhaseDoneCommand>(GUINotifications::COMBAT_SCREEN_CONSTRUCTED);

    // Either may be null, and then no interest is dropped. For a continent with the id "3" the
    // names end in map_3 and locations_3.
    if (values.combatLocation && values.combatLocation->continent()) {
        const std::string continent = values.combatLocation->continent()->id();
        assets::Asset::atlasDisinterest({"assets/{X}/map_" + continent, "assets/{X}/locations_" + continent});
    }

    const auto screen = make<CombatScreen>(values.tutorialActive);
    kernel::DebugUtils::addTimeLogConstruct(screen.get());
    mediateFunctionalItemGroups(*this, screen->converts(), screen->mediPacks());
    mediate<UserMonsterStatusMediator>(screen->userStatus());
    mediate<OpponentMonsterStatusMediator>(screen->opponentStatus());
    send(GUINotifications::ADD_INTERACTION_SCREEN, &screen->info());
    mediate<AnimatedCombatInfoMediator>(screen->info());
    add<CombatScreenMediator>(CombatScreenMediator::SCREEN_ID, *screen,
                              kernel::NoteVO::local(GUINotifications::COMBAT_SCREEN_CONSTRUCTED));
    // False keeps the member open until the done command runs.
    return false;
}

std::string_view CombatInitPhaseDoneCommand::memberKey() const {
    return ScopeNames::SCOPE_UI;
}

bool CombatInitPhaseDoneCommand::executePhase() {
    // Mapped anew by each way in, so it is removed after one use.
    unmap(GUINotifications::COMBAT_SCREEN_CONSTRUCTED);
    kernel::DebugUtils::addTimeLog("done ui", this);
    return true;
}

std::string_view CombatExitPhaseCommand::memberKey() const {
    return ScopeNames::SCOPE_UI;
}

bool CombatExitPhaseCommand::executePhase() {
    run<GeneralTearDownPhaseCommand>();
    unmapKernel(KernelNotifications::PHASE_COMBAT_EXIT);
    unmapKernel(KernelNotifications::REPLAY_COMBAT_POST);
    unmapFightTurnCommands(*this);
    unmapPreconditionPopupCommands(*this);
    unmapCombatMonsterPopupCommands(*this);
    auto& resources = kernel::ResourceManager::getInstance();
    // Walks a copy of the chain, so that the loop stays valid even if removing a bundle touches
    // the original.
    for (const std::string& locale : std::vector(resources.localeChain())) {
        resources.removeBundle(BATTLE_LOG_BUNDLE, locale);
    }
    auto& values = proxy<ValueProxy>();
    values.combatActive = false;
    values.combatOverActive = false;
    return true;
}

// Needed for the first fight alone; after that GeneralTearDownPhaseCommand restores this mapping.
void mapCombatPhaseCommands(const mvc::Actor& module) {
    module.mapKernel<CombatInitPhaseCommand>(KernelNotifications::PHASE_COMBAT_INIT);
}

}  // namespace gui
