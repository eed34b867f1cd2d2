#pragma once

#include "platform/core/core.h"
#include "platform/tween/Ease.h"

namespace tween {

inline constexpr int ENDLESS = -1;

/// The seconds of a duration that is counted in frames.
constexpr double frames(double count) {
    return count / 30;
}

/// How a tween or a timeline runs; times are seconds. An endless one holds its callbacks' receivers weakly.
struct Options {
    double delay = 0;
    Ease ease;
    int repeat = 0;  // Further runs after the first, or `ENDLESS`.
    double repeatDelay = 0;
    bool yoyo = false;  // Every other run of a tween goes backwards.
    Callback<> onStart;
    Callback<> onUpdate;
    Callback<> onComplete;
};

/// What tweens and timelines share: a delay, repeated runs, and a place on the frame loop, which keeps the animation
/// alive until it ends.
class Animation : public virtual Object {
public:
    /// False once it has completed or been killed.
    bool active() const { return !ended_; }

    /// Stops it where it is, without `onComplete`.
    virtual void kill();

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    /// The object that `killTweensOf` and `isTweening` find it by.
    virtual const Object* target() const { return nullptr; }

protected:
    Animation(double duration, Options options);

    /// Every animation that has not ended, oldest first, and some that have ended in this frame.
    static const std::vector<Ref<Animation>>& all();

    virtual void begin() {}
    /// Shows the moment `time` of the run with the number `run`.
    virtual void render(int run, double time) = 0;
    /// Whether there is nothing left that it could change.
    virtual bool abandoned() const = 0;

    void seek(double elapsed);
    bool running() const { return begun_ && !finished_ && !ended_; }
    double totalDuration() const;

    double duration_;
    Options options_;

private:
    friend class Ticker;
    friend class Timeline;

    void constructed() override;
    void finish();

    double elapsed_ = 0;
    bool paused_ = false;
    bool begun_ = false;
    bool finished_ = false;
    bool ended_ = false;
    bool inTimeline_ = false;  // Then the timeline moves it, and may run it again after it has finished.
};

void killTweensOf(const Object* target);
bool isTweening(const Object* target);

inline void killTweensOf(const Object& target) {
    killTweensOf(&target);
}

/// Stops and restarts the time of all tweens, timelines and delayed calls.
void pauseAll();
void resumeAll();

}  // namespace tween
