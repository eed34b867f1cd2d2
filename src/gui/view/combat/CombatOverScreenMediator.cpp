/*
 * Runs the screen after a combat: it fetches the result, reacts to the chest and to a skipped
 * location, and leads on to a replay or back to the map. The ways to the map meet in toMap, which
 * waits for the map's atlases before clearing the screens. A replay removes this screen directly
 * instead, and replay_ then tells onPopped and onRemove to leave the combat and its ambient sound
 * alone.
 */
#include "gui/view/combat/CombatOverScreenMediator.h"

#include "assets/Asset.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"

namespace gui {
namespace {

constexpr auto AMBIENT = "combat_over_screen";
constexpr auto BACK_TO_CONTINENT = "back-to-continent";
constexpr auto CHEST_OPENING = "chestOpening";

}  // namespace

void CombatOverScreenMediator::onRegister() {
    kernel::SoundManager::instance().playAmbient(AMBIENT, kernel::SoundManager::GUI_GROUP);
    auto& screen = view();
    // Ahead of the base, which lets the mediator go when the screen leaves the stack.
    screen.onPopped.add(bind(this, &CombatOverScreenMediator::onPopped));
    ScreenMediatorBase::onRegister();
    screen.onAgain.add(bind(this, &CombatOverScreenMediator::onAgain));
    screen.onMap.add(bind(this, &CombatOverScreenMediator::toMap));
    screen.onChest.add(bind(this, &CombatOverScreenMediator::onChest));
    addKernelHandler(KernelNotifications::CHEST_REWARDS_RECEIVED, bind(this, [this] { view().disableChest(); }));
    addKernelHandler(KernelNotifications::SKIP_COMBAT_LOCATION_COMPLETE,
                     bind(this, &CombatOverScreenMediator::onSkipped));
    addHandler(GUINotifications::EXIT_COMBAT_OVER, bind(this, [this] {
                   view().abortAnimations();
                   toMap();
               }));
    addHandler(GUINotifications::GROUPING_SCREEN_HIDDEN, bind(this, [this] { view().reenableTouch(); }));
    addKernelHandler(KernelNotifications::NEW_CHEST_AVAILABLE, bind(this, [this](kernel::ChamberSlotVO* slot) {
                         // The first slot is kept; a chest that becomes available later does not
                         // replace it.
                         if (!view().slot()) view().setSlot(slot);
                     }));
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_RESULT, bind(this, &CombatOverScreenMediator::onResult));
    sendKernel(KernelNotifications::REQUEST_COMBAT_RESULT);
    addKernelHandler(KernelNotifications::REPLAY_COMBAT_PRE, bind(this, &CombatOverScreenMediator::onReplay));
}

void CombatOverScreenMediator::onResult(kernel::CombatResultVO* result) {
    if (!result) return;
    // Without monsters there is nothing to fetch, so the result is shown at once.
    if (result->monsters.empty()) return view().setResult(result);
    std::vector<std::string> ids;
    for (const auto& monster : result->monsters) ids.push_back(monster->id());
    // The callback may run after this method has returned, when the raw pointer alone would not
    // keep the result alive. The reference captured with it does.
    const Ref<kernel::CombatResultVO> held(result);
    sendKernel(KernelNotifications::REQUEST_USER_MONSTERS,
               kernel::RequestMonstersVO{
                   .source = ids,
                   .complexity = kernel::ComplexityE::LOW,
                   .listCallback = bind(this, [this, held](const kernel::MonsterList&) { view().setResult(held); })});
}

void CombatOverScreenMediator::onAgain() {
    auto* result = view().result();
    // Without an original location there is nothing to repeat, so touch is given back and the
    // player can choose another way.
    if (!result || !result->original) return view().reenableTouch();
    result->original->replay = true;
    send(GUINotifications::SHOW_GROUPING_SCREEN, kernel::CombatLocationChoice{result->original});
}

void CombatOverScreenMediator::onChest() {
    auto* slot = view().slot();
    const auto* chest = slot ? slot->chest() : nullptr;
    // A chest for which collect() is true leads nowhere. Otherwise an open one goes to the opening
    // screen and one not yet open to its popup.
    if (!chest || chest->collect()) return;
    send(chest->open() ? GUINotifications::SHOW_CHEST_OPENING_SCREEN : GUINotifications::SHOW_CHEST_POPUP, slot);
}

void CombatOverScreenMediator::onSkipped(kernel::CombatLocationVO* location) {
    const auto* result = view().result();
    // Compared by kindId, so a skipped location of the same kind also stops the timer. A missing
    // location or result leaves it running.
    if (location && result && result->location && result->location->kindId() == location->kindId()) {
        view().killTimer();
    }
}

void CombatOverScreenMediator::removeScreen() {
    view().abortAnimations();
    toMap();
}

void CombatOverScreenMediator::toMap() {
    // The road runs once, however many ways lead onto it.
    if (leaving_) return;
    // Set before the sends, so that a notification leading back here during them is stopped by the
    // test above.
    leaving_ = true;
    sendKernel(KernelNotifications::REQUEST_LOADER, {BACK_TO_CONTINENT});
    send(GUINotifications::SHOW_SPLASH_AFTER_COMBAT);
    // The screens are cleared in the callback, after both atlases of the continent are there, so
    // the map is not uncovered without its pictures. For a continent "c1" these end in map_c1 and
    // locations_c1.
    assets::Asset::atlasInterest(
        bind(this,
             [this] {
                 send(GUINotifications::RECENTER_MAP);
                 // The chest-opening screen is spared, so a chest being opened from here is not
                 // cut off.
                 sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, std::string(CHEST_OPENING));
             }),
        {"assets/{X}/map_" + view().continentId(), "assets/{X}/locations_" + view().continentId()});
}

void CombatOverScreenMediator::onPopped() {
    // On a replay the combat goes on, and leaving it here would end what is about to start again.
    if (!replay_) sendKernel(KernelNotifications::EXIT_COMBAT);
}

void CombatOverScreenMediator::onReplay() {
    // Must be set before the removal below, which can lead to onPopped and onRemove; both read it.
    replay_ = true;
    view().setVisible(false);
    send(GUINotifications::REMOVE_SCREEN_DIRECTLY, std::string(SCREEN_ID));
}

void CombatOverScreenMediator::onRemove() {
    ScreenMediatorBase::onRemove();
    auto& screen = view();
    const auto* result = screen.result();
    // The location's ambient sound keeps playing through a replay and is stopped only on the way
    // out. Kind "k" and id "7" give "worlds-k_7", in the continent's group or, without a
    // continent, in the group with the empty name.
    if (!replay_ && result && result->location) {
        const auto& location = *result->location;
        const std::string group = location.continent() ? location.continent()->id() : std::string();
        kernel::SoundManager::instance().stopAmbient("worlds-" + location.kind() + "_" + location.id(), group);
    }
    screen.onAgain.remove(bind(this, &CombatOverScreenMediator::onAgain));
    screen.onMap.remove(bind(this, &CombatOverScreenMediator::toMap));
    screen.onChest.remove(bind(this, &CombatOverScreenMediator::onChest));
    screen.onPopped.remove(bind(this, &CombatOverScreenMediator::onPopped));
    kernel::SoundManager::instance().stopAmbient(AMBIENT, kernel::SoundManager::GUI_GROUP);
}

}  // namespace gui
