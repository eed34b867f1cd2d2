/*
 * Drives tweens and timelines from one shared frame listener. An animation adds itself to a global
 * list when constructed, and the ticker, made along with the first, advances those that are
 * neither paused nor owned by a timeline. From the elapsed time, seek works out a run number and a
 * moment within that run, which the subclass renders. Killing only marks an animation; the sweep
 * at the end of a tick removes it, so loops over the list can kill as they go.
 */
#include "platform/tween/Animation.h"

#include <cmath>

#include "platform/runtime/EventLoop.h"

namespace tween {
namespace {

/// The clock counts whole microseconds, so frame times can fall a hair short of the duration that they add up to.
constexpr double TIME_TOLERANCE = 1e-5;

std::vector<Ref<Animation>> animations;
bool allPaused = false;

}  // namespace

/// Moves all animations on at every frame.
class Ticker final : public virtual Object {
public:
    void tick(double seconds) {
        if (allPaused) return;
        // The count is taken beforehand, so animations that callbacks add during this tick wait
        // for the next. The second test covers a list that has been cleared meanwhile.
        for (std::size_t i = 0, count = animations.size(); i < count && i < animations.size(); ++i) {
            Animation& animation = *animations[i];
            if (animation.abandoned()) animation.kill();
            if (animation.active() && !animation.paused_ && !animation.inTimeline_) {
                animation.seek(animation.elapsed_ + seconds);
            }
        }
        std::erase_if(animations, [](const Ref<Animation>& animation) { return !animation->active(); });
    }
};

namespace {

Ref<Ticker> ticker;

const core::OnReset forgetAnimations([] {
    animations.clear();
    allPaused = false;
    ticker = nullptr;
});

}  // namespace

Animation::Animation(double duration, Options options)
    : duration_(duration > 0 ? duration : 0), options_(std::move(options)) {
    // Negated so that NaN becomes 0 as well.
    if (!(options_.delay > 0)) options_.delay = 0;
    // An endless animation stays listed until it is killed or abandoned, and strong callbacks
    // would keep their receivers alive just as long. It never finishes, so it needs no onComplete.
    if (options_.repeat >= 0) return;
    options_.onStart = options_.onStart.weak();
    options_.onUpdate = options_.onUpdate.weak();
    options_.onComplete = nullptr;
}

void Animation::constructed() {
    if (!ticker) {
        ticker = make<Ticker>();
        runtime::events().frame.add(bind(ticker.get(), &Ticker::tick));
    }
    animations.emplace_back(this);
}

const std::vector<Ref<Animation>>& Animation::all() {
    return animations;
}

void Animation::kill() {
    ended_ = true;
    options_.onStart = options_.onUpdate = options_.onComplete = nullptr;
}

double Animation::totalDuration() const {
    if (options_.repeat < 0) return numbers::INFINITE;
    // The pause falls between runs, not after the last: delay 1, duration 2, repeat 2 and
    // repeatDelay 0.5 give 1 + 2 + 2 * 2.5 = 8.
    return options_.delay + duration_ + options_.repeat * (duration_ + options_.repeatDelay);
}

void Animation::seek(double elapsed) {
    elapsed_ = elapsed;
    if (finished_ || ended_ || elapsed + TIME_TOLERANCE < options_.delay) return;
    if (!begun_) {
        begun_ = true;
        begin();
        options_.onStart();
        // onStart may have killed this animation.
        if (ended_) return;
    }

    const bool over = elapsed + TIME_TOLERANCE >= totalDuration();
    const double period = duration_ + options_.repeatDelay;
    const double time = numbers::max(0, elapsed - options_.delay);
    // With the numbers above, elapsed 4.2 is 3.2 after the delay: run 1, moment 0.7. At 3.3 it is
    // 2.3 into run 0, in the pause, so the moment is held at 2.
    const int run = over ? options_.repeat : period > 0 ? numbers::toInt32(time / period) : 0;
    render(run, over ? duration_ : numbers::min(time - run * period, duration_));
    options_.onUpdate();
    if (over) finish();
}

void Animation::finish() {
    finished_ = true;
    // Copied first because kill clears the options. A timeline's step is only marked finished, so
    // that it can run again.
    const Callback<> onComplete = options_.onComplete;
    if (!inTimeline_) kill();
    onComplete();
}

void killTweensOf(const Object* target) {
    for (const auto& animation : animations) {
        // Delayed calls and timelines have a null target, so without the first test a null
        // argument would kill them all.
        if (target && animation->target() == target) animation->kill();
    }
}

bool isTweening(const Object* target) {
    return target && std::any_of(animations.begin(), animations.end(), [target](const Ref<Animation>& animation) {
               return animation->active() && animation->target() == target;
           });
}

void pauseAll() {
    allPaused = true;
}

void resumeAll() {
    allPaused = false;
}

}  // namespace tween
