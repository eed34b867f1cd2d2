/*
 * Passes reward requests on to the one registered animator, and drops them while there is none. A
 * reset of the core forgets the animator, after which another can be registered.
 */
#include "kernel/utils/RewardAnimator.h"

#include "platform/runtime/Device.h"

namespace kernel {
namespace {

Ref<IRewardAnimator> registered;
const core::OnReset forgetAnimator([] { registered.reset(); });

}  // namespace

IRewardAnimator* RewardAnimatorInstance::instance() {
    return registered;
}

void RewardAnimatorInstance::setInstance(IRewardAnimator& animator) {
    if (registered) {
        // A second registration is only traced, not thrown, so the caller goes on and the first
        // animator keeps receiving the requests.
        runtime::trace("[WARNING] Unable to set reward animator instance, due to existing instance.");
        return;
    }
    registered = animator;
}

void RewardAnimatorInstance::animate(AnimatedRewardE kind, int delta, ITextureAtlasPresentation* presentation) {
    if (registered) registered->animate(kind, delta, presentation);
}

// Clamps before narrowing, so that a large difference keeps its sign: 3,000,000,000 becomes
// 2,147,483,647.
int RewardAnimatorInstance::deltaOf(std::int64_t difference) {
    return static_cast<int>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void RewardAnimatorInstance::unlockEquipment(MonsterEquipmentVO& equipment) {
    if (registered) registered->unlockEquipment(equipment);
}

void RewardAnimatorInstance::abort() {
    if (instance()) instance()->abort();
}

}  // namespace kernel
