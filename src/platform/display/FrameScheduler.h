#pragma once

#include <vector>

#include "platform/core/core.h"

namespace display {

/// Something that moves with the frames while it is on the frame scheduler.
class Animatable : public virtual Object {
public:
    virtual void advanceTime(double seconds) = 0;
};

/// Runs delayed calls and animations in the order in which they were posted. The stage advances it once a frame, so
/// it stands still while the stage is stopped. What is posted during a frame waits for the next one.
class FrameScheduler {
public:
    static FrameScheduler& instance();

    /// Holds the callback's receiver until the call has run or is cancelled. A delay of 0 means the next frame.
    void delayCall(Callback<> call, double seconds = 0);
    /// Cancels every pending call of that callback.
    void cancel(const Callback<>& call);
    bool isPending(const Callback<>& call) const;

    /// Animations are held weakly. Adding one twice adds it once.
    void add(Animatable& animation);
    void remove(Animatable& animation);
    bool contains(Animatable& animation) const;

    void advance(double seconds);

private:
    /// A delayed call, an animation, or neither once it is over.
    struct Entry {
        Callback<> call;
        double secondsLeft = 0;
        Weak<Animatable> animation;
    };

    void advanceEntry(std::size_t index, double seconds);

    std::vector<Entry> entries_;
};

}  // namespace display
