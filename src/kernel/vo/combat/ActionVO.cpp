/*
 * Keeps the record of when an action was picked and played, and rates it for the computer's
 * choice. A pick notes its round in `stacks_` and raises the stack size of all the owner's
 * actions, so that they agree on the round of the next pick; `setCombatRound` works that stack
 * down. Charges left and cooldown are not stored but derived from `stacks_` and `usages_`.
 * `prepareFormula` has to run before `sorting` gives a number.
 */
#include "kernel/vo/combat/ActionVO.h"

#include "interpreting/formula/Formula.h"
#include "kernel/log/Logger.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace kernel {
namespace {

constexpr double DEFAULT_RATING = 0.5;

Ref<ActionVO> sharedSkip;
const core::OnReset forgetSkip([] { sharedSkip = nullptr; });

}  // namespace

ActionVO& ActionVO::emptyAction() {
    if (!sharedSkip) sharedSkip = make<ActionVO>(CombatActionTypeE::SKIP);
    return *sharedSkip;
}

void ActionVO::setActive(bool active) {
    if (std::exchange(active_, active) != active) invalidate();
}

// Going from round 3 to 5 turns a stack of 3 into 1. The check keeps an empty stack from growing
// when the round is set back, since the difference is then negative.
void ActionVO::setCombatRound(int round) {
    const int roundsPassed = round - std::exchange(combatRound_, round);
    if (stackSize_ > 0) setStackSize(stackSize_ - roundsPassed);
    invalidate();
}

// With nothing left to work off, the picked rounds are forgotten, while `usages_` stays and goes
// on counting against charges and cooldown.
void ActionVO::setStackSize(int size) {
    stackSize_ = std::max(0, size);
    if (stackSize_ == 0) stacks_.clear();
    invalidate();
}

// The round is noted before the sizes grow, because `stackRound` includes this action's own size.
// In round 2 with an empty stack, the first pick is noted for round 2 and the owner's next one for
// round 3.
void ActionVO::stackIt(const ActionList& actions) {
    stacks_.push_back(stackRound());
    for (const auto& action : actions) action->setStackSize(action->stackSize_ + 1);
}

// Without a pick of this action for that round, the sizes must stay untouched, or the owner's
// later picks would be noted a round too early.
void ActionVO::destackIt(const ActionList& actions, int round) {
    if (!lists::removeFirst(stacks_, round)) return;
    for (const auto& action : actions) action->setStackSize(action->stackSize_ - 1);
}

void ActionVO::useIt() {
    usages_.push_back(combatRound_);
    active_ = true;
    invalidate();
}

int ActionVO::lastInteractedRound() const {
    int latest = -1;
    for (const int round : stacks_) latest = std::max(latest, round);
    for (const int round : usages_) latest = std::max(latest, round);
    return latest;
}

int ActionVO::availableCount() const {
    const int charges = activityCharges();
    return charges < 0 ? charges : charges - lists::count(stacks_) - lists::count(usages_);
}

// With a maximum of 3, a last round of 4 and the next pick due in round 5, 3 - (5 - 4) leaves 2.
// In round 7 the result is 0, which becomes `READY`, as does an action never picked or played.
int ActionVO::activityCooldown() const {
    const int lastRound = lastInteractedRound();
    const int roundsLeft = maxCooldown - (stackRound() - lastRound);
    return lastRound < 0 || roundsLeft < 1 ? READY : roundsLeft;
}

// A missing bound defaults to an infinity and so excludes nothing. Both bounds are inclusive.
bool ActionVO::allowedByPreconditions() const {
    if (!source || !source->owner()) return true;
    const double share = source->owner()->healthShare();
    return !(share > preconditions.get("hpPercentBelow", numbers::INFINITE) ||
             share < preconditions.get("hpPercentAbove", -numbers::INFINITE));
}

void ActionVO::prepareFormula(const interpreting::FormulaVariables& variables) {
    if (formula_) formula_->dispose();
    // Installed before the parsing, so that it remains in place when the formula is empty or its
    // constructor throws.
    formula_ = make<interpreting::FormulaValue>(logType == CombatActionTypeE::SKIP ? 0 : DEFAULT_RATING);
    if (sortingFormula.empty()) return;
    try {
        formula_ = make<interpreting::Formula>(sortingFormula,
                                               interpreting::Formula::Variables(variables.begin(), variables.end()));
    } catch (const std::invalid_argument& error) {
        Logger::instance().log(LogLevelE::WARNING, this, fmt::format("malformed rating of {}: {}", uid, error.what()));
    }
}

double ActionVO::sorting() const {
    return formula_ ? numbers::clamp(formula_->result(), 0, 1) : numbers::NOT_SET;
}

void ActionVO::discardFormula() {
    if (formula_) formula_->dispose(true);
    formula_ = nullptr;
}

std::string ActionVO::formulaString() const {
    return formula_ ? formula_->toString() : "no formula found";
}

bool ActionVO::ongoingUsageWanted(int roundIndex) const {
    // Compares the text without spaces and does not evaluate the formula, so "s_lu == 1" matches
    // too.
    return roundIndex - lastUsed == 1 && text::contains(text::replaceAll(sortingFormula, " ", ""), "s_lu==1");
}

std::string ActionVO::battleLogId() const {
    return logIdWith("");
}

std::string ActionVO::battleLogDebugId() const {
    return logIdWith(fmt::format("; {} [{}] [{}]; {} [{},{}]", lastInteractedRound(), fmt::join(stacks_, ","),
                                 fmt::join(usages_, ""), stackRound(), combatRound_, stackSize_));
}

std::string ActionVO::logIdWith(const std::string& cooldownDetails) const {
    std::string id = uid;
    if (totalCount >= 0) id += fmt::format(" (charges {}/{})", usageCount, totalCount);
    if (maxCooldown >= 0) id += fmt::format(" (cooldown {}/{}{})", activityCooldown(), maxCooldown, cooldownDetails);
    return id;
}

}  // namespace kernel
