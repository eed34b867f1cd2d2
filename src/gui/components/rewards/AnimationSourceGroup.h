#pragma once

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/IDestructible.h"

namespace gui {

/// A group from which rewards fly. It tells its owner to stop updating its content while they do.
class AnimationSourceGroup : public LayoutGroup, public IRewardAnimationParticipant, public kernel::IDestructible {
public:
    using LayoutGroup::LayoutGroup;

    void initRewardAnimation(kernel::AnimatedRewardE) override { onUpdateEnabled.execute(false); }
    void startRewardAnimation(int) override {}
    void completeRewardAnimation(bool) override { onUpdateEnabled.execute(true); }
    /// Nothing is reported afterwards.
    void destructor() override { onUpdateEnabled.dispose(); }

    /// False while rewards fly out of the group.
    Signal<bool> onUpdateEnabled;
};

}  // namespace gui
