/*
 * Drives the status panel of one combat slot from kernel messages: combat data, screen positions,
 * health changes, effects and animation nodes each reach a handler that updates the panel. Data
 * that arrives before the fight starts is held and taken at the start. Two separate flags, one for
 * hiding animations and one for moves away from home, keep the panel hidden until both are clear
 * or the turn ends. Nodes are matched to the slot through the turn action remembered at the turn's
 * start.
 */
#include "gui/view/combat/monsterStatus/MonsterStatusMediators.h"

#include "gui/GUINotifications.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/lists/CombatEffectList.h"
#include "kernel/combatEffects/trigger/Triggers.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationNodes.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/core/OrderedMap.h"
#include "platform/display/Stage.h"

namespace gui {
namespace {

constexpr double ABOVE_HEAD = 60;
constexpr double BELOW_FEET = 8;
constexpr double MIN_HEIGHT = 52;
/// The badges of the effect icons stick out this far above the panel's top: a panel pushed to the top edge of the
/// screen keeps them on it.
constexpr double BADGE_ROOM = 2;
/// Kept free between the two panels at the middle of the screen.
constexpr double MIDDLE_GAP = 6;
/// The animations of the monster's own model during which its panel is out of the way.
constexpr std::string_view HIDE_ANIMATIONS[] = {"jump", "win", "lose"};
// A mover with this destination ends the monster's absence; one with any other destination begins
// it.
constexpr auto HOME = "home";

// Looks for the words inside the lower-cased set name, so a set called "HighJump" counts through
// "jump". The words in HIDE_ANIMATIONS must therefore stay in lower case.
bool hidingAnimation(const libraries::AnimationNodeVO& node) {
    const auto* animation = dynamic_cast<const libraries::AnimationNode3D*>(&node);
    if (!animation) return false;
    const std::string set = text::toLower(animation->animationSet());
    return std::ranges::any_of(HIDE_ANIMATIONS,
                               [&set](std::string_view word) { return set.find(word) != std::string::npos; });
}

/// A move of the monster: away from its place, or back home.
const libraries::AnimationNodeMover* moverOf(const libraries::AnimationNodeVO& node) {
    return dynamic_cast<const libraries::AnimationNodeMover*>(&node);
}

// An effect with neither condition nor trigger holds. With both, the condition must have been met
// and the trigger's count must be in range.
bool holds(const kernel::CombatEffect& effect) {
    if (effect.hasCondition() && !effect.getCondition()->wasMet()) return false;
    return !effect.hasTrigger() || effect.getTrigger()->isCountInRange(effect.getEffectContext());
}

bool inSlot(const kernel::CombatEffect& effect, const std::string& slot) {
    const auto* target = effect.getEffectContext().getTargetMonsterStatus();
    return target && target->presentation == slot;
}

}  // namespace

// Builds the entries in one pass, then sorts them. A lone effect is keyed by its id, and the first
// with that id wins; effects with a list id are grouped by list id and type. Two effects of one
// list and type but from different sources give one icon with two members, and a third from either
// source adds nothing.
std::vector<Ref<kernel::ICombatEffect>> effectsInSlot(const std::vector<Ref<kernel::CombatEffect>>& effects,
                                                      const std::string& slot) {
    OrderedMap<std::string, Ref<kernel::ICombatEffect>> entries;
    for (const auto& effect : effects) {
        if (!effect || !holds(*effect) || !inSlot(*effect, slot)) continue;
        if (effect->listId().empty()) {
            if (!entries.contains(effect->getId())) entries.set(effect->getId(), effect);
            continue;
        }
        const std::string key = kernel::CombatEffectList::buildKey(effect->listId(), effect->getType());
        if (!entries.contains(key))
            entries.set(key, make<kernel::CombatEffectList>(effect->listId(), effect->getType()));
        // Lone effects and groups share the map, so this relies on no effect id being equal to a
        // list key: a reference cast to the wrong type throws.
        auto& group = dynamic_cast<kernel::CombatEffectList&>(*entries.get(key));
        const bool known = std::ranges::any_of(
            group.list, [&effect](const auto& member) { return member->sourceId() == effect->sourceId(); });
        if (!known) group.list.push_back(effect);
    }
    std::vector<Ref<kernel::ICombatEffect>> row;
    for (const auto& [key, entry] : entries) row.push_back(entry);
    // Highest effect index first; entries of equal index keep the order they had in the map.
    std::ranges::stable_sort(row, std::greater{}, [](const auto& entry) { return entry->getEffectIndex(); });
    return row;
}

UserMonsterStatusMediator::UserMonsterStatusMediator()
    : BaseMonsterStatusMediator(kernel::CombatMonsterVO::PLAYER_SLOT) {}

OpponentMonsterStatusMediator::OpponentMonsterStatusMediator()
    : BaseMonsterStatusMediator(kernel::CombatMonsterVO::OPPONENT_SLOT) {}

void UserMonsterStatusMediator::onRegister() {
    BaseMonsterStatusMediator::onRegister();
    // The base knows its view only as a BaseMonsterStatusComponent, so the cast relies on this
    // mediator being attached to its declared View type.
    static_cast<UserMonsterStatusComponent&>(view()).onDropped.add(bind(this, &UserMonsterStatusMediator::dropped));
}

void UserMonsterStatusMediator::onRemove() {
    static_cast<UserMonsterStatusComponent&>(view()).onDropped.remove(bind(this, &UserMonsterStatusMediator::dropped));
    BaseMonsterStatusMediator::onRemove();
}

void UserMonsterStatusMediator::dropped(kernel::MonsterVO* monster) {
    send(GUINotifications::SWAP_MONSTER, monster);
}

void BaseMonsterStatusMediator::onRegister() {
    view().onTapped.add(bind(this, &BaseMonsterStatusMediator::onTapped));
    addKernelHandler(KernelNotifications::RESPONSE_COMBAT_DATA, bind(this, &BaseMonsterStatusMediator::onCombatData));
    addKernelHandler(KernelNotifications::COMBAT_START, bind(this, &BaseMonsterStatusMediator::onStart));
    addKernelHandler(KernelNotifications::REPLAY_COMBAT_PRE, bind(this, &BaseMonsterStatusMediator::onReplay));
    addKernelHandler(KernelNotifications::UPDATE_HEALTH_BAR, bind(this, &BaseMonsterStatusMediator::onHealth));
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
                     bind(this, &BaseMonsterStatusMediator::onPosition));
    addKernelHandler(KernelNotifications::UPDATE_EFFECTS_IN_MODULES, bind(this, &BaseMonsterStatusMediator::onEffects));
    addKernelHandler(KernelNotifications::TURN_ANIMATION_START, bind(this, &BaseMonsterStatusMediator::onTurnStart));
    addKernelHandler(KernelNotifications::ANIMATION_NODE_RECEIVED,
                     bind(this, &BaseMonsterStatusMediator::onNodeReceived));
    addKernelHandler(KernelNotifications::ANIMATION_NODE_COMPLETE,
                     bind(this, &BaseMonsterStatusMediator::onNodeComplete));
    addKernelHandler(KernelNotifications::TURN_ANIMATION_COMPLETE,
                     bind(this, &BaseMonsterStatusMediator::onTurnComplete));
}

void BaseMonsterStatusMediator::onRemove() {
    view().onTapped.remove(bind(this, &BaseMonsterStatusMediator::onTapped));
    heldData_ = nullptr;
    combatMonster_ = nullptr;
    lastTurnAction_ = nullptr;
}

void BaseMonsterStatusMediator::onEffects(const std::vector<Ref<kernel::CombatEffect>>& effects) {
    view().setCombatEffects(effectsInSlot(effects, presentation_));
}

// Before the start only the latest data is kept, each arrival replacing the one before; afterwards
// data is taken at once.
void BaseMonsterStatusMediator::onCombatData(kernel::CombatDataVO* data) {
    if (!data) return;
    if (!combatStarted_) {
        heldData_ = data;
        return;
    }
    take(*data);
}

void BaseMonsterStatusMediator::onStart() {
    combatStarted_ = true;
    if (const Ref<kernel::CombatDataVO> held = std::exchange(heldData_, nullptr)) take(*held);
}

// Goes back to waiting for a start. The monster must be forgotten too: takeMonster skips a record
// it already shows, and would not refill the panel if the same one came again.
void BaseMonsterStatusMediator::onReplay() {
    combatStarted_ = false;
    heldData_ = nullptr;
    combatMonster_ = nullptr;
}

void BaseMonsterStatusMediator::take(kernel::CombatDataVO& data) {
    for (kernel::CombatMonsterVO* active : {data.playerActive(), data.opponentActive()}) {
        if (active && active->presentation == presentation_) return takeMonster(*active);
    }
}

void BaseMonsterStatusMediator::takeMonster(kernel::CombatMonsterVO& monster) {
    // Two wild monsters of one kind share their id, so only the very same record counts as shown already.
    if (combatMonster_.get() == &monster) return;
    combatMonster_ = &monster;
    auto& panel = view();
    if (monster.monster) {
        panel.setMonsterTitle(monster.monster->title());
        panel.setMonsterLevel(monster.monster->shownLevel());
    }
    panel.setMonsterElement(monster.element());
    // The bar starts from the record's last values, while the lastAnimation fields are set to the
    // current ones.
    panel.setHp(monster.lastHp(), monster.lastMaxHp());
    monster.lastAnimationHp = monster.getCurrentHP();
    monster.lastAnimationMaxHp = monster.getMaxHealth();
    showPower();
    if (placed_ && !isAnimating_ && !isMoving_) panel.show();
}

// Runs when a monster is taken and again after each turn. A fighter without a monster record
// passes NOT_SET as the second value.
void BaseMonsterStatusMediator::showPower() {
    if (!combatMonster_) return;
    view().setMonsterPower(combatMonster_->power(),
                           combatMonster_->monster ? combatMonster_->monster->power() : numbers::NOT_SET);
}

void BaseMonsterStatusMediator::onTurnStart(kernel::TurnActionResultVO* action) {
    lastTurnAction_ = action;
}

// The node's tree must belong to the remembered action, either as its own tree or by carrying the
// action as data. The target is relative to that action: TARGET_SELF means its source,
// TARGET_OTHER its target. Any other target, or no remembered action, gives false.
bool BaseMonsterStatusMediator::aimedHere(const libraries::AnimationNodeVO& node) const {
    const auto* tree = node.tree();
    if (!lastTurnAction_ || !tree || (tree != lastTurnAction_->animationTree && tree->data() != lastTurnAction_))
        return false;
    const std::string target = node.target();
    const kernel::CombatMonsterVO* aimed = nullptr;
    if (target == libraries::AnimationNodeVO::TARGET_SELF) aimed = lastTurnAction_->getSource();
    if (target == libraries::AnimationNodeVO::TARGET_OTHER) aimed = lastTurnAction_->getTarget();
    return aimed && aimed->presentation == presentation_;
}

void BaseMonsterStatusMediator::onNodeReceived(libraries::AnimationNodeVO* node) {
    if (!node || !aimedHere(*node)) return;
    if (!isAnimating_ && hidingAnimation(*node)) {
        isAnimating_ = true;
        view().hide();
    } else if (const auto* mover = moverOf(*node); !isMoving_ && mover && mover->destination() != HOME) {
        isMoving_ = true;
        view().hide();
    }
}

// Clears only the flag that fits the node, and shows the panel once both are clear. If a jump ends
// while the monster is away, isMoving_ keeps the panel hidden until the mover to home completes.
void BaseMonsterStatusMediator::onNodeComplete(libraries::AnimationNodeVO* node) {
    if (!node || !aimedHere(*node)) return;
    if (isAnimating_ && hidingAnimation(*node)) {
        isAnimating_ = false;
        if (!isMoving_) reappear();
    } else if (const auto* mover = moverOf(*node); isMoving_ && mover && mover->destination() == HOME) {
        isMoving_ = false;
        if (!isAnimating_) reappear();
    }
}

// Positions come by message, so a fresh one is requested for this slot; an answer moves the panel
// through onPosition.
void BaseMonsterStatusMediator::reappear() {
    sendKernel(KernelNotifications::REQUEST_MONSTER_2D_POINT, presentation_);
    view().show();
}

void BaseMonsterStatusMediator::onHealth(const kernel::HealthChangeVO& change) {
    // The id check drops changes for a monster of this slot that is not the one shown.
    if (!combatMonster_ || change.target != presentation_ || change.targetId != combatMonster_->id()) return;
    view().updateHp(change.delta, change.start, change.max);
}

// Turns scene points into stage units and fits the panel around the monster. With a scale of 2, a
// panel width of 120, top (400, 100) and bottom y 300, x is 200 - 60 = 140, y would be 50 - 60 =
// -10 and becomes 2, and the height is 150 - 2 + 8 = 156.
void BaseMonsterStatusMediator::onPosition(const kernel::MonsterScreenPositionVO& position) {
    if (position.screenName != presentation_) return;
    auto& panel = view();
    const double scale = panel.stage() ? panel.stage()->contentScale() : 1;
    const double x = position.top.x / scale - panel.width() / 2;
    const double y = std::max(BADGE_ROOM, position.top.y / scale - ABOVE_HEAD);
    panel.place(keptToItsHalf(x, panel.width()), y);
    panel.setHeight(std::max(MIN_HEIGHT, position.bottom.y / scale - y + BELOW_FEET));
    // Judged by x before it is kept to its half; takeMonster reads this to decide whether it may
    // show the panel at once.
    placed_ = x > 0;
    if (combatMonster_ && !isAnimating_ && !isMoving_) panel.show();
}

// On a stage 800 wide with a panel 120 wide, the player's x is at most 400 - 3 - 120 = 277 and the
// opponent's at least 403, which leaves the gap of 6.
double BaseMonsterStatusMediator::keptToItsHalf(double x, double width) {
    // While the camera still flies in at a fight's start the two monsters stand close, and their panels would
    // overlap: each keeps to its own half of the screen. The reserve drawers at the sides are the combat screen's to
    // keep clear of (the panel's side room), since they reach in further while they are open.
    const auto* stage = view().stage();
    if (!stage) return x;
    const double middle = stage->stageWidth() / 2;
    if (presentation_ == kernel::CombatMonsterVO::PLAYER_SLOT) return std::min(x, middle - MIDDLE_GAP / 2 - width);
    return std::max(x, middle + MIDDLE_GAP / 2);
}

void BaseMonsterStatusMediator::onTurnComplete() {
    // Nodes that arrive before the next turn starts now match no action and are ignored.
    lastTurnAction_ = nullptr;
    showPower();
    // Shown whatever a hiding animation left behind; only its own completion clears its flag.
    if (combatMonster_) view().show();
}

// Passes on the effects as the panel holds them, already filtered and grouped. Before a monster is
// taken, a tap does nothing.
void BaseMonsterStatusMediator::onTapped() {
    if (combatMonster_) {
        sendKernel(KernelNotifications::SHOW_MONSTER_COMBAT_POPUP, {combatMonster_, view().combatEffects()});
    }
}

}  // namespace gui
