/*
 * Runs the player's item use and the skills' mini-games in a fight, both in two stages around a
 * load. An item request is checked, counted and built into an action; once that action has loaded,
 * the item is paid for and a turn goes on to target compilation. A mini-game request waits for the
 * configuration and is then answered with a start or with a fallback result. What the second stage
 * needs is kept in members, because the load callbacks take no arguments.
 */
#include "net/controller/combat/ItemCommands.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/MiniGameVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/combat/fightState.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "platform/runtime/EventLoop.h"

namespace net {

using namespace kernel;

namespace {

/// The combat screen shows the use first, and then why it is refused.
constexpr double REFUSAL_DELAY_MS = 123;
constexpr auto TUTORIAL_CATCH = "Convert_Tutorial";

}  // namespace

// The stock is only tested here and goes down in onLoaded, so an item whose load ends after the
// fight is not used up. onLoaded reads item_, action_ and fight_, so all three are set before the
// load is requested.
void UseFunctionalItemCommand::execute(const UseFunctionalItemVO& request) {
    if (!request.item || request.item->amount() == 0) return;
    if (!checkPrecondition(request)) return;

    item_ = request.item;
    fight_ = &data();
    countUse(item_->id);
    if (item_->id == TUTORIAL_CATCH) combat().combatOverSuggested = true;
    action_ = buildAction(*item_);
    // Without a monster in the request, or without an animation on the item, the name stays empty
    // and the load is requested all the same.
    const std::string animation =
        item_->animation && request.monster ? item_->animation->getAnimation(*request.monster->monster) : "";
    action_->setCombatRound(round().roundCounter);
    action_->addLoadInfo(item_->impactId, animation, {}, bind(this, &UseFunctionalItemCommand::onLoaded));
}

// Refuses only when the list holds an entry of the needed type that is not fulfilled. With A
// fulfilled and B not, an item that needs A passes and one that needs B is refused; a type that
// the list does not contain does not refuse.
bool UseFunctionalItemCommand::checkPrecondition(const UseFunctionalItemVO& request) {
    const std::string& needed = request.item->precondition;
    if (needed.empty()) return true;
    for (const auto& precondition : request.preconditions) {
        if (precondition->type() != needed || precondition->fulfilled()) continue;
        // The message goes out after this method has returned, so the entry is kept in a member
        // for the timer to read.
        unfulfilled_ = precondition;
        runtime::setTimeout(
            bind(this, [this] { sendKernel(KernelNotifications::SHOW_PRECONDITION_UNFULFILLED, unfulfilled_); }),
            REFUSAL_DELAY_MS);
        return false;
    }
    return true;
}

// Case does not matter, and the first match wins: "Convert_Tutorial" raises convertsUsed by one,
// while an id with both words would count as healing only. Other ids leave the parameters
// untouched.
void UseFunctionalItemCommand::countUse(const std::string& itemId) {
    const std::string id = text::toLower(itemId);
    const char* counter = text::contains(id, "medipack")  ? "healingUsed"
                          : text::contains(id, "convert") ? "convertsUsed"
                                                          : nullptr;
    if (!counter) return;
    runtime::Json& parameters = Dudiz::params(Dudiz::COMBAT_COMPLETE);
    parameters.set(counter, parameters[counter].number() + 1);
}

// Wraps the item as an action so that a turn can carry it like a monster's skill. It is neutral
// and deals no damage, and its source takes the side from the player's person, not from a monster.
Ref<ActionVO> UseFunctionalItemCommand::buildAction(const FunctionalItemVO& item) const {
    auto action = make<ActionVO>(CombatActionTypeE::USE_FUNCTIONAL_ITEM);
    action->uid = item.id;
    action->kind = MonsterSkillKindE::FUNCTIONAL_ITEM;
    action->setElement(ElementE::NEUTRAL);
    action->setDamage(0);
    action->sortingFormula = "1";
    action->isPassive = false;
    action->listedInFight = false;
    action->source = make<ActionAndEffectSourceVO>(ActionAndEffectSourceVO::Fields{
        .id = item.id,
        .atlasName = item.atlasName(),
        .atlasNameDisabled = item.atlasNameDisabled(),
        .textureName = item.textureName(),
        .userSide = fightUser(*this).person().side(),
        .sortIndex = 0,
        .bundleName = item.bundleName(),
        .resourceId = item.resourceId(),
        .resourceData = item.resourceData(),
        .activityKind = item.activityKind(),
        .activitySubKind = item.activitySubKind(),
        .activityCharges = item.activityCharges(),
        .activityCooldownMax = item.activityCooldownMax(),
        .activityDamage = item.activityDamage(),
        .expanded = item.expanded(),
    });
    return action;
}

void UseFunctionalItemCommand::onLoaded() {
    // The load may end after the fight has.
    const CombatProxy* current = findProxy<CombatProxy>();
    // Only the very same data object counts as the same fight. On any mismatch the method leaves
    // before the amount is lowered or a turn is sent.
    if (!current || !fight_ || &current->data() != fight_.get() || current->combatOverTriggered) return;

    // The performer is the monster that is active now, which may differ from the one at the time
    // of the request.
    const auto turn = make<TurnActionResultVO>(make<TurnActionVO>(action_, data().playerActive()));
    // Tested again because the amount may have changed during the load; it must not fall below
    // zero.
    if (item_->amount() > 0) item_->setAmount(item_->amount() - 1);
    battleLines::localized(BattleLog::PLAYER, "usesItem", {fightUser(*this).person().name(), item_->title()});
    send(NetModuleNotifications::COMPILE_TARGETS, turn);
    sendKernel(KernelNotifications::CLOSE_SHOP_EXTERNAL);
}

// Works on a copy, since withTutorial is set here and time only when the configuration has
// arrived.
void RequestMiniGameCommand::execute(const StartMiniGameVO& request) {
    request_ = request;
    request_->withTutorial = !miniGameSeen(*this, request.gameId);
    proxy<MonsterConfigLoaderProxy>().loadMiniGames(bind(this, &RequestMiniGameCommand::onConfigLoaded));
}

// The first game with the requested id wins. If none matches, the fallback result carries the
// monster and the turn result of the request, so that the waiting turn still gets its answer.
void RequestMiniGameCommand::onConfigLoaded() {
    const runtime::Xml games = proxy<MonsterConfigLoaderProxy>().miniGames();
    for (const runtime::Xml& game : games.children()) {
        if (game.attribute("id") != request_->gameId) continue;
        request_->time = numbers::toInt32(numbers::fromText(game.attribute("duration")));
        return sendKernel(KernelNotifications::START_MINI_GAME, *request_);
    }
    sendKernel(KernelNotifications::MINI_GAME_RESULT,
               {MiniGameResultVO::FALLBACK, request_->combatMonster, request_->turnActionResult});
}

void MarkMiniTutorialCommand::execute(const std::string& gameId) {
    markMiniGameSeen(*this, gameId);
}

}  // namespace net
