#pragma once

#include <cstdint>

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/fwd.h"
#include "platform/core/core.h"

namespace kernel {

/// How the data side asks the GUI to fly rewards to the screen.
class IRewardAnimator : public virtual Object {
public:
    /// `presentation` is the picture to fly, for the kinds that have one: the balance, monster, chest or item.
    virtual void animate(AnimatedRewardE kind, int delta, ITextureAtlasPresentation* presentation) = 0;
    /// Shows that a skill, talent or item has become available.
    virtual void unlockEquipment(MonsterEquipmentVO& equipment) = 0;
    /// Ends every running and waiting animation at once.
    virtual void abort() = 0;
};

/// Holds the GUI's reward animator. Until one is registered, requests do nothing.
struct RewardAnimatorInstance {
    static IRewardAnimator* instance();
    /// The first animator stays; a later one is refused with a line in the debug output.
    static void setInstance(IRewardAnimator& animator);

    static void animate(AnimatedRewardE kind, int delta, ITextureAtlasPresentation* presentation = nullptr);
    /// A difference of unsigned counts from the server as a `delta`, held to what an `int` can count.
    static int deltaOf(std::int64_t difference);
    static void unlockEquipment(MonsterEquipmentVO& equipment);
    static void abort();
};

}  // namespace kernel
