/*
 * Opens a popup for the requested monster and attaches a mediator that signals the combat screen
 * on opening and again on removal. The popup's action may send a swap request, and it closes the
 * popup in either case.
 */
#include "gui/view/combat/popups/CombatMonsterPopupMediator.h"

#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowCombatMonsterPopupCommand::execute(const kernel::CombatMonsterPopupRequest& request) {
    if (!request.monster) return;
    const auto popup = make<CombatMonsterPopup>();
    popup->setMonster(request.monster);
    if (request.effects) popup->setEffects(request.effects);
    loadAndMediate<CombatMonsterPopupMediator>(*popup);
}

void CombatMonsterPopupMediator::onRegister() {
    BasicPopupMediatorWithUser::onRegister();
    // Must stay paired with the call in onRemove, which passes true: without that one the combat
    // screen's choices would stay held back after the popup has gone.
    CombatScreen::onStackProcessingPause.execute(false);
}

void CombatMonsterPopupMediator::onRemove() {
    BasicPopupMediatorWithUser::onRemove();
    CombatScreen::onStackProcessingPause.execute(true);
}

void CombatMonsterPopupMediator::onAction() {
    // The monster may have died, been caught or come in since the button was last enabled.
    const auto* fighter = view().monster();
    if (fighter && fighter->monster && fighter->monster->ownership == kernel::OwnershipE::USER && !fighter->isDead &&
        !fighter->isCaught && !fighter->onScreen) {
        // Sent before unmediate, because the monster is read from the view that unmediate gives
        // up.
        send(GUINotifications::SWAP_MONSTER, fighter->monster.get());
    }
    unmediate(view());
}

void mapCombatMonsterPopupCommands(const mvc::Actor& actor) {
    actor.mapKernel<ShowCombatMonsterPopupCommand>(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP);
}

// Counterpart of mapCombatMonsterPopupCommands; once it has run, a tap on a status panel no longer
// opens this popup.
void unmapCombatMonsterPopupCommands(const mvc::Actor& actor) {
    actor.unmapKernel(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP);
}

}  // namespace gui
