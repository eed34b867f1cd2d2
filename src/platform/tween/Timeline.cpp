/*
 * Plays its steps by seeking each to the timeline's time minus that step's start. duration_ grows
 * with every step and wait, and so is also where the next step starts. Steps are marked as owned,
 * which keeps the ticker from moving them too.
 */
#include "platform/tween/Timeline.h"

namespace tween {

Timeline& Timeline::wait(double seconds) {
    duration_ += numbers::max(0, seconds);
    return *this;
}

Timeline& Timeline::call(const Callback<>& callback) {
    return append(*make<Tween>(nullptr, 0, std::vector<Channel>(), Options{.onComplete = callback}), false);
}

Timeline& Timeline::append(Animation& step, bool hasTarget) {
    step.inTimeline_ = true;
    if (options_.repeat < 0) {
        for (auto* callback : {&step.options_.onStart, &step.options_.onUpdate, &step.options_.onComplete}) {
            *callback = callback->weak();
        }
    }
    steps_.push_back({duration_, step, hasTarget});
    duration_ += step.totalDuration();
    return *this;
}

void Timeline::kill() {
    Animation::kill();
    for (const Step& step : steps_) step.animation->kill();
}

bool Timeline::abandoned() const {
    const auto moves = [](const Step& step) { return step.hasTarget; };
    const auto stillMoves = [](const Step& step) { return step.hasTarget && step.animation->active(); };
    // Without a step that has a target, such as when it holds only calls and waits, it never
    // counts as abandoned.
    return std::any_of(steps_.begin(), steps_.end(), moves) && std::none_of(steps_.begin(), steps_.end(), stillMoves);
}

void Timeline::render(int run, double time) {
    if (run != run_) {
        // Completes steps that a long frame jumped over, before the flags are cleared for the next
        // run.
        seekSteps(duration_);
        run_ = run;
        for (const Step& step : steps_) step.animation->begun_ = step.animation->finished_ = false;
    }
    seekSteps(time);
}

void Timeline::seekSteps(double time) {
    for (std::size_t i = 0; i < steps_.size(); ++i) steps_[i].animation->seek(time - steps_[i].startsAt);
}

}  // namespace tween
