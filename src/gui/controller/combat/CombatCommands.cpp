/*
 * Answers what happens in a fight and switches those answers on and off. CombatOverCommand takes
 * the turn mappings away and CombatReplayCommand puts them back, and both flip the two combat
 * flags in ValueProxy along with them. The result screen is built at once but shown later, when
 * the fight's texts have ended or a timer runs out, whichever comes first.
 */
#include "gui/controller/combat/CombatCommands.h"

#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/model/ShopStartupProxy.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/combat/CombatOverScreenMediator.h"
#include "gui/view/minigames/MiniGameCommands.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"

namespace gui {

void AttackResponseReceivedCommand::execute(kernel::TurnActionResultVO* result) {
    send(GUINotifications::ATTACK_RESPONCE_RECEIVED, result);
    // The result is passed on even when it is null; only the walk over its tree needs one.
    if (!result || !result->animationTree) return;
    for (const auto& node : result->animationTree->root()) {
        if (node->type() == libraries::AnimationNodeVO::TYPE_DEFAULT) {
            send(GUINotifications::ANIMATION_NODE_RECEIVED, node.get());
        }
    }
}

void CombatOverCommand::execute(const std::string&) {
    // Unmapped first, so that the server's later verdict of the same fight shows no second screen.
    unmapFightTurnCommands(*this);
    auto& values = proxy<ValueProxy>();
    values.combatActive = false;
    values.combatOverActive = true;
    const auto screen = make<CombatOverScreen>();
    if (values.combatLocation && values.combatLocation->continent()) {
        screen->setContinentId(values.combatLocation->continent()->id());
    }
    screen->setTutorial(values.tutorialActive);
    // Stored before either callback is set up, because show() does nothing while the field is
    // empty.
    screen_ = screen;
    // The texts lie over every screen and would rise over the result as it comes in: it waits until they have played
    // out, though not for ever.
    longestWait_ = runtime::setTimeout(bind(this, &CombatOverCommand::show), LONGEST_WAIT_MS);
    kernel::AnimatedCombatInfo::instance().afterTheTexts(bind(this, &CombatOverCommand::show));
}

void CombatOverCommand::show() {
    // The timer and the texts both lead here. The first call empties the field as it hands the
    // screen over, so a second one stops at this check.
    if (!screen_) return;
    longestWait_.cancel();
    add<CombatOverScreenMediator>(CombatOverScreenMediator::SCREEN_ID, *std::exchange(screen_, nullptr));
}

void CombatReplayCommand::execute() {
    auto& values = proxy<ValueProxy>();
    values.combatActive = true;
    values.combatOverActive = false;
    mapFightTurnCommands(*this);
}

void ShowCombatShopCommand::execute(const kernel::CombatShopVO& shop) {
    proxy<ShopStartupProxy>().combat = shop;
}

void mapFightTurnCommands(const mvc::Actor& actor) {
    actor.mapKernel<AttackResponseReceivedCommand>(KernelNotifications::RESPONSE_ATTACK);
    actor.mapKernel<CombatOverCommand>(KernelNotifications::COMBAT_OVER);
    actor.mapKernel<ChangePlayerActiveCommand>(KernelNotifications::CHANGE_PLAYER_ACTIVE);
    actor.map<ShowCombatShopCommand>(GUINotifications::SHOW_COMBAT_SHOP);
    mapMiniGameCommands(actor);
}

// Has to mirror mapFightTurnCommands() entry by entry: a mapping left out here would outlive the
// fight and be mapped again by a rematch.
void unmapFightTurnCommands(const mvc::Actor& actor) {
    actor.unmapKernel(KernelNotifications::RESPONSE_ATTACK);
    actor.unmapKernel(KernelNotifications::COMBAT_OVER);
    actor.unmapKernel(KernelNotifications::CHANGE_PLAYER_ACTIVE);
    actor.unmap(GUINotifications::SHOW_COMBAT_SHOP);
    unmapMiniGameCommands(actor);
}

}  // namespace gui
