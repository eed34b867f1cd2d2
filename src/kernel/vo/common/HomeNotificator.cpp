/*
 * Keeps the badge counts in one shared object, which is made at first use and dropped on a core
 * reset. Each setter stores its count before it invalidates, even when the value is unchanged.
 */
#include "kernel/vo/common/HomeNotificator.h"

namespace kernel {
namespace {

Ref<HomeNotificator> shared;
const core::OnReset forgetShared([] { shared.reset(); });

}  // namespace

HomeNotificator& HomeNotificator::instance() {
    if (!shared) shared = make<HomeNotificator>();
    return *shared;
}

void HomeNotificator::setBonusCount(int count) {
    bonusCount_ = count;
    invalidate();
}

void HomeNotificator::setMonsterCount(int count) {
    monsterCount_ = count;
    invalidate();
}

void HomeNotificator::setChestCount(int count) {
    chestCount_ = count;
    invalidate();
}

}  // namespace kernel
