/*
 * Runs the two countdowns of a timed location, one to its opening and one to its closing. The
 * closing time is only held while an opening is pending, and begins to run when `open` sets it
 * again.
 */
#include "kernel/vo/world/DungeonVO.h"

namespace kernel {

ActivateableCombatLocationVO::ActivateableCombatLocationVO(ContinentVO& continent, std::string id,
                                                           CombatLocationConfig config)
    : CombatLocationVO(continent, std::move(id), std::move(config)),
      opening_(bind(this, &ActivateableCombatLocationVO::open)),
      closing_(bind(this, &ActivateableCombatLocationVO::close)) {}

void ActivateableCombatLocationVO::setActiveIn(int seconds) {
    opening_.set(seconds);
    invalidate();
}

void ActivateableCombatLocationVO::setActiveFor(int seconds) {
    if (opening_.stored() < 0) {
        closing_.set(seconds);
    } else {
        closing_.hold(seconds);
    }
    invalidate();
}

void ActivateableCombatLocationVO::open() {
    // This has to come first: `setActiveFor` checks the stored opening time, and would merely hold
    // the closing time again if that were not negative.
    setActiveIn(UNTIMED);
    setActiveFor(closing_.stored());
    onActiveChange.execute(*this);
}

void ActivateableCombatLocationVO::close() {
    setActiveFor(0);
    onActiveChange.execute(*this);
}

Ref<CombatLocationVO> DungeonVO::clone() const {
    const auto copy = cloneAs<DungeonVO>();
    copy->setActiveFor(activeFor());
    copy->setActiveIn(activeIn());
    return copy;
}

}  // namespace kernel
