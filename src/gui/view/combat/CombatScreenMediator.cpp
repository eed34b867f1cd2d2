/*
 * Turns fight data into what the combat screen shows, and the player's choices into requests to
 * the kernel. Registration subscribes first and then asks for the owned skus and the combat data;
 * each data answer refreshes the player's side and the opponent's side separately. An attack, a
 * swap or an item disables the screen as it is sent on, and later kernel messages enable it again.
 * Enabled and blocked are two separate switches on the view, and both matter for whether a choice
 * is possible. Flags kept for the screen's life decide what happens once, what a rematch resets
 * and whether the atlases are held.
 */
#include "gui/view/combat/CombatScreenMediator.h"

#include "assets/Asset.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/QuestionVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "platform/runtime/Json.h"

namespace gui {
namespace {

using kernel::ActionVO;
using kernel::CombatActionTypeE;
using kernel::CombatMonsterVO;

// Valid sort indexes run from 0 to 3; slotsOf drops an action outside that range.
constexpr int SLOTS = 4;
constexpr int TECHNICAL_LEVEL = 1;
constexpr double AMBIENT_VOLUME = 0.25;

Ref<ActionVO> emptySlot(CombatMonsterVO& owner, int slot) {
    auto action = make<ActionVO>(CombatActionTypeE::SKIP);
    // The EMPTY id is the mark by which onAttackSelected knows a skipped turn. The owner has to be
    // set as well, since that method throws for an action without one.
    action->source = make<kernel::ActionAndEffectSourceVO>(
        kernel::ActionAndEffectSourceVO::Fields{.id = ActionVO::EMPTY, .owner = &owner, .sortIndex = slot});
    action->totalCount = -1;
    action->maxCooldown = -1;
    action->setDamage(-1);
    return action;
}

// Places each action at its own sort index, not in list order. With indexes 0, 2 and 5, slots 0
// and 2 are taken, 5 is dropped, and 1 and 3 become empty slots. If two actions share an index,
// the later one in the list wins.
std::vector<Ref<ActionVO>> slotsOf(CombatMonsterVO& monster) {
    std::vector<Ref<ActionVO>> slots(SLOTS);
    for (const auto& action : monster.actions) {
        const int index = action->sortIndex();
        if (!action->listedInFight || action->isPassive || index < 0 || index >= SLOTS) continue;
        // Swapping is started from onSwap, which looks this action up itself, so it must not take
        // up an attack slot.
        if (action->logType == CombatActionTypeE::SWAP_MONSTER) continue;
        slots[index] = action;
    }
    // Fills the gaps, so the view gets exactly SLOTS entries and none of them is null.
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (!slots[slot]) slots[slot] = emptySlot(monster, slot);
    }
    return slots;
}

std::vector<Ref<CombatMonsterVO>> ableToFight(const kernel::CombatMonsters& monsters) {
    std::vector<Ref<CombatMonsterVO>> able;
    for (const auto& monster : monsters) {
        if (monster->isAbleToFight()) able.push_back(monster);
    }
    return able;
}

}  // namespace

void CombatScreenMediator::onRegister() {
    kernel::DebugUtils::addTimeLogRegister(this);
    MediatorWithUser::onRegister();
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_DATA, bind(this, &CombatScreenMediator::onCombatData));
    addKernelHandler(KernelNotifications::COMBAT_READY, bind(this, &CombatScreenMediator::onReady));
    // Within this class this is the one place that lifts a block; onReady and onCombatOver only
    // set it.
    addKernelHandler(KernelNotifications::COMBAT_USER_CAN_SELECT,
                     bind(this, [this](bool canSelect) { view().setBlocked(!canSelect); }));
    addKernelHandler(KernelNotifications::TURN_OVER, bind(this, [this] { view().setItemUsed(false); }));
    // The screen was disabled when the choice was made, so a refused one has to enable it again or
    // the player could not choose anything else.
    addKernelHandler(KernelNotifications::SHOW_PRECONDITION_UNFULFILLED,
                     bind(this, [this] { view().setEnabled(true); }));
    addKernelHandler(KernelNotifications::COMBAT_COUNTDOWN_STARTED, bind(this, [this](kernel::TimerVO* timer) {
                         view().setCountDownTimer(timer);
                         view().setShowClock(true);
                     }));
    // Positions of other slots come through the same message and are ignored.
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
                     bind(this, [this](const kernel::MonsterScreenPositionVO& position) {
                         if (position.screenName == CombatMonsterVO::PLAYER_SLOT)
                             view().setCandyPosition(position.point);
                     }));
    addHandler(GUINotifications::SWITCH_COMBAT_COUNTDOWN, bind(this, [this](bool show) { view().setShowClock(show); }));
    // From here until a replay, onExit no longer attaches the surrender to its question.
    addKernelHandler(KernelNotifications::COMBAT_ENDS, bind(this, [this] { combatEnds_ = true; }));
    addKernelHandler(KernelNotifications::COMBAT_OVER, bind(this, &CombatScreenMediator::onCombatOver));
    addKernelHandler(KernelNotifications::REPLAY_COMBAT_PRE, bind(this, &CombatScreenMediator::onReplay));
    // This only stores the list. Opponent entries that are already built keep the catchable flag
    // they were given.
    addKernelHandler(KernelNotifications::RESPONSE_USER_MONSTER_SKUS,
                     bind(this, [this](const std::vector<std::string>& skus) { skus_ = skus; }));
    addHandler(GUINotifications::USE_FUNCTIONAL_ITEM, bind(this, &CombatScreenMediator::onUseItem));
    addHandler(GUINotifications::SWAP_MONSTER, bind(this, &CombatScreenMediator::onSwap));
    // Both requests follow the kernel handlers above, so an answer finds its handler in place. The
    // skus go first because updateOpponentSide reads them when it builds the reserve.
    sendKernel(KernelNotifications::REQUEST_USER_MONSTER_SKUS);
    sendKernel(KernelNotifications::REQUEST_COMBAT_DATA);

    auto& screen = view();
    screen.onAttackSelected.add(bind(this, &CombatScreenMediator::onAttackSelected));
    screen.onElements.add(bind(this, [this] { send(GUINotifications::SHOW_ELEMENTS_POPUP); }));
    screen.onExit.add(bind(this, &CombatScreenMediator::onExit));
    screen.onMonster.add(bind(this, [this](kernel::CombatMonsterVO* monster) {
        sendKernel(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP, {monster});
    }));
    screen.onPopped.add(bind(this, [this] { unmediate(view()); }));
    addHandler(GUINotifications::SCREEN_REACTIVE, bind(this, &CombatScreenMediator::onReactive));
    addHandler(GUINotifications::SCREEN_INACTIVE, bind(this, &CombatScreenMediator::onInactive));
}

void CombatScreenMediator::onRemove() {
    auto& screen = view();
    send(GUINotifications::REMOVE_INTERACTION_SCREEN, &screen.info());
    screen.onAttackSelected.remove(bind(this, &CombatScreenMediator::onAttackSelected));
    screen.onExit.remove(bind(this, &CombatScreenMediator::onExit));
    data_ = nullptr;
    skus_.clear();
    // The list is taken while the screen is still whole, because it is needed after dispose.
    const auto atlases = screen.listAtlasInterest();
    unmediate(screen.info());
    unmediate(screen.converts());
    unmediate(screen.mediPacks());
    unmediate(screen.userStatus());
    unmediate(screen.opponentStatus());
    screen.dispose();
    // An inactive screen has already given up its atlases in onInactive; releasing them again here
    // would count twice.
    if (active_) assets::Asset::atlasDisinterest(atlases);
}

void CombatScreenMediator::onCombatData(kernel::CombatDataVO* data) {
    if (!data) return;
    // Plays once in the screen's life: the flag is not raised again for a rematch. Data without a
    // location leaves it pending for the next answer.
    if (ambientPending_ && data->location) {
        const auto& location = *data->location;
        const std::string group = location.continent() ? location.continent()->id() : std::string();
        kernel::SoundManager::instance().playAmbient("worlds-" + location.kind() + "_" + location.id(), group, true,
                                                     AMBIENT_VOLUME);
        ambientPending_ = false;
    }
    data_ = data;
    updatePlayerSide(*data);
    updateOpponentSide(*data);
}

// Rebuilds the slots and the reserve when the active monster's id differs from the one shown, or
// when no actions are shown yet. Other answers leave the existing action objects in place.
void CombatScreenMediator::updatePlayerSide(kernel::CombatDataVO& data) {
    auto& screen = view();
    CombatMonsterVO* active = data.playerActive();
    if (!active) return;
    const auto* shown = screen.userMonster();
    if (shown && shown->id() == active->id() && !screen.actions().empty()) return;
    screen.setActions(slotsOf(*active));
    screen.setUserMonster(active);
    screen.setUserMonsters(ableToFight(data.playerTeam->rest));
}

// Does nothing while the active record is the one already shown, so the reserve list is also
// renewed only when the opponent changes.
void CombatScreenMediator::updateOpponentSide(kernel::CombatDataVO& data) {
    auto& screen = view();
    CombatMonsterVO* active = data.opponentActive();
    // A wild monster's id is its kind's, so a second one of the same kind is told apart by the record itself.
    if (!active || screen.opponentMonster() == active) return;
    screen.setOpponentMonster(active);
    std::vector<Ref<CombatOpponentEntry>> reserve;
    if (data.opponentTeam) {
        for (const auto& monster : data.opponentTeam->rest) {
            // Entries need the monster record for the sku test below, so a fighter without one is
            // left out.
            if (!monster->isAbleToFight() || !monster->monster) continue;
            auto entry = make<CombatOpponentEntry>();
            entry->combatMonster = monster;
            entry->monster = monster->monster;
            // A monster counts as catchable here when its sku is not among those the kernel
            // reported for the user.
            entry->catchable = !lists::contains(skus_, monster->monster->sku());
            reserve.push_back(entry);
        }
    }
    screen.setOpponentMonsters(std::move(reserve));
}

// Prepares the next choice: blocks a monster that cannot act freely, asks for fresh data, then
// lets the view's queued action decide whether the screen is enabled.
void CombatScreenMediator::onReady() {
    // Like the ambient sound, this is played for the first ready message only and not again after
    // a replay.
    if (startSoundPending_) {
        startSoundPending_ = false;
        kernel::SoundManager::instance().playFX("combat_screen_start_combat", kernel::SoundManager::GUI_GROUP);
    }
    auto& screen = view();
    if (data_ && data_->playerActive()) {
        const auto* active = data_->playerActive();
        if (active->isConfused() || active->isDisabled() || active->isFrozen()) screen.setBlocked(true);
    }
    sendKernel(KernelNotifications::REQUEST_COMBAT_DATA);
    screen.setEnabled(screen.checkQueuedAction());
}

// Resolves the chosen slot to an action of its owner and requests the attack. The screen is
// disabled first, so a second choice cannot follow while this one is under way. A null action is
// ignored, but one that cannot be resolved throws.
void CombatScreenMediator::onAttackSelected(kernel::ActionVO* action) {
    if (!action) return;
    view().setEnabled(false);
    auto& log = kernel::BattleLog::instance();
    CombatMonsterVO* owner = action->source ? action->source->owner() : nullptr;
    ActionVO* chosen = nullptr;
    // An empty slot is not in the owner's action list, so it is sent as it is; the search below
    // would not find it.
    if (action->source && action->source->id() == ActionVO::EMPTY) {
        chosen = action;
        log.addToLog("User skipped attack", -1, TECHNICAL_LEVEL);
    } else if (owner) {
        for (const auto& candidate : owner->actions) {
            // Matching by uid sends the record from the owner's own list, even if the view holds
            // another object for the same action.
            if (candidate->uid == action->uid) {
                chosen = candidate.get();
                break;
            }
        }
        if (chosen) log.addToLog("User selected skill " + chosen->battleLogId(), -1, TECHNICAL_LEVEL);
    }
    if (!chosen || !owner) throw std::logic_error("Action was not found in available list");
    sendKernel(KernelNotifications::REQUEST_ATTACK, make<kernel::TurnActionVO>(chosen, owner));
    view().checkBouncing();
}

// Finds the reserve fighter with the given monster's id and requests its own swap action, with
// that fighter as the source. If no reserve matches or it cannot fight, nothing is requested and
// the screen stays as it was. A match without a swap action throws.
void CombatScreenMediator::onSwap(kernel::MonsterVO* monster) {
    auto& counters = kernel::Dudiz::params(kernel::Dudiz::COMBAT_COMPLETE);
    counters.set("substituteMonsters", counters["substituteMonsters"].number() + 1);
    if (!monster || !data_ || !data_->playerTeam) return;
    for (const auto& reserve : data_->playerTeam->rest) {
        if (!reserve->isAbleToFight() || !reserve->monster || reserve->monster->id() != monster->id()) continue;
        view().setEnabled(false);
        for (const auto& action : reserve->actions) {
            if (action->logType != CombatActionTypeE::SWAP_MONSTER) continue;
            kernel::SoundManager::instance().playFX("combat_screen_swap_monster", kernel::SoundManager::GUI_GROUP);
            sendKernel(KernelNotifications::REQUEST_ATTACK, make<kernel::TurnActionVO>(action.get(), reserve.get()));
            view().checkBouncing();
            return;
        }
        throw std::logic_error("Action was not found in available list");
    }
}

void CombatScreenMediator::onUseItem(const kernel::UseFunctionalItemVO& use) {
    // Returning before the view is touched keeps the screen usable when the item has run out.
    if (!use.item || use.item->amount() == 0) return;
    view().setItemUsed(true);
    view().setEnabled(false);
    sendKernel(KernelNotifications::USE_FUNCTIONAL_ITEM, use);
}

// Leaving goes through a question. Confirming it sends COMBAT_OVER with the surrender reason, but
// once the fight is ending the question carries no such note, so a decided fight is not
// surrendered from here.
void CombatScreenMediator::onExit() {
    kernel::QuestionVO question{.question = localized("ui", "surrenderCombatQuestion")};
    if (!combatEnds_) {
        question.confirmNote =
            kernel::NoteVO::kernel(KernelNotifications::COMBAT_OVER, std::string(kernel::CombatOverReason::SURRENDER));
    }
    send(GUINotifications::SHOW_QUESTION_POPUP, question);
}

// Closes the screen to input in both ways, disabled and blocked, as the result takes over.
void CombatScreenMediator::onCombatOver() {
    auto& screen = view();
    screen.setEnabled(false);
    screen.setBlocked(true);
    screen.setOver(true);
}

// Undoes the end of the fight for a rematch on the same screen. The block set by onCombatOver is
// not lifted here; that waits for COMBAT_USER_CAN_SELECT. The skus are asked for again, so the new
// opponent's reserve is judged by the current list.
void CombatScreenMediator::onReplay() {
    combatEnds_ = false;
    auto& screen = view();
    screen.setEnabled(true);
    screen.setOver(false);
    sendKernel(KernelNotifications::REQUEST_USER_MONSTER_SKUS);
}

// Releases the atlases once per active period. A repeated message finds active_ already false and
// returns, so releases stay paired with the interest taken in onReactive.
void CombatScreenMediator::onInactive(const std::string& id) {
    if (id != SCREEN_ID || !active_) return;
    active_ = false;
    // The texts of the fight lie in a layer over every screen: they go with the fight's screen, and do not stand over
    // the result.
    view().info().clear();
    assets::Asset::atlasDisinterest(view().listAtlasInterest());
}

void CombatScreenMediator::onReactive(const std::string& id) {
    if (id != SCREEN_ID) return;
    const Callback<> answer =
        bind(this, [this] { send(GUINotifications::SCREEN_REACTIVATED, std::string(SCREEN_ID)); });
    // A screen covered before its own push had settled still holds its atlases; the pop waits for its answer all the
    // same.
    if (std::exchange(active_, true)) return answer();
    // The answer is handed over as the callback of the atlas request, so SCREEN_REACTIVATED is
    // sent when the assets report back and not before.
    assets::Asset::atlasInterest(answer, view().listAtlasInterest());
}

}  // namespace gui
