/*
 * Takes a chest from its countdown to open and collected, while a free chest's opening and closing
 * move the home screen's badge.
 */
#include "kernel/vo/chest/ChestVO.h"

#include "kernel/utils/Push.h"
#include "kernel/vo/common/HomeNotificator.h"

namespace kernel {

ChestVO::ChestVO() : wait_(bind(this, &ChestVO::unlock)), notification_(Push::CATEGORY_CHEST) {}

void ChestVO::setWait(int seconds) {
    if (seconds == wait_.stored()) return;
    notification_.follow(wait_, seconds, "chestRarity_" + std::to_string(rarity_.value()));
    wait_.set(seconds);
    invalidate();
}

void ChestVO::setOpen(bool open) {
    // Keeps a repeated call from counting the chest twice.
    if (open == open_) return;
    if (free) HomeNotificator::instance().addChests(open ? 1 : -1);
    change(open_, open);
}

void ChestVO::setCollect(bool collect) {
    if (collect_ && !collect) setOpen(false);
    collect_ = collect;
    invalidate();
}

void ChestVO::destructor() {
    rewards_.clear();
    setWait(0);
    RadioSignalVO::destructor();
}

void ChestVO::unlock() {
    setOpen(true);
    // Also clears the stored seconds, so that a later wait of the same length is not ignored.
    // Listeners are told last and find the chest open.
    setWait(0);
    onWaitComplete_.execute(*this);
}

}  // namespace kernel
