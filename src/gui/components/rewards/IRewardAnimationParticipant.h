#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace gui {

/// A view that a flying reward concerns: it freezes what it shows, counts while the reward plays, and shows its real
/// state again when the reward has ended, was aborted (`force`) or could not be shown.
class IRewardAnimationParticipant : public virtual Object {
public:
    virtual void initRewardAnimation(kernel::AnimatedRewardE kind) = 0;
    virtual void startRewardAnimation(int delta) = 0;
    virtual void completeRewardAnimation(bool force) = 0;
};

/// A participant that names the part of itself at which rewards start or end, in stage coordinates.
class IRewardAnimationParticipantCustomBounds : public IRewardAnimationParticipant {
public:
    /// Null falls back to the view's bounds.
    virtual std::optional<display::Rect> generateRewardBounds() const = 0;
};

}  // namespace gui
