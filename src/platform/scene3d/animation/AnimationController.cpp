/*
 * Moves a playback time along with the frames, keeps it within a window, writes the timelines'
 * values to the targets and then reports the labels passed. `update` turns frame times into
 * elapsed time and `advance` does the rest; seeking applies the new time at once, without
 * reporting labels.
 */
#include "platform/scene3d/animation/AnimationController.h"

#include "platform/scene3d/graph/Node.h"

namespace scene3d {

AnimationController::AnimationController(std::vector<ScalarRegularTimeline> timelines, bool looping)
    : timelines_(std::move(timelines)) {
    playback_.looping = looping;
    resetPlaybackWindow();
}

double AnimationController::totalTime() const {
    double total = 0;
    for (const auto& timeline : timelines_) total = std::max(total, timeline.duration());
    return total;
}

void AnimationController::seek(const std::string& label) {
    playback_.time = labels_.get(label, 0);
    apply();
}

void AnimationController::setPlaybackWindow(const std::string& startLabel, const std::string& endLabel) {
    playback_.windowStart = labels_.get(startLabel, 0);
    playback_.windowEnd = labels_.get(endLabel, 0);
    seek(startLabel);
}

void AnimationController::resetPlaybackWindow() {
    playback_.windowStart = 0;
    playback_.windowEnd = totalTime();
}

double AnimationController::labelTime(const std::string& label) const {
    if (const double* time = labels_.find(label)) return *time;
    throw std::out_of_range("The animation has no label '" + label + "'.");
}

// The copy gets timelines, labels and playback state, but no targets, label listeners or last
// frame time. Going through `makeAlike` keeps the class of the controller.
Ref<Controller> AnimationController::forCopy() {
    const auto copy = makeAlike(timelines_);
    copy->labels_ = labels_;
    copy->playback_ = playback_;
    return copy;
}

Ref<AnimationController> AnimationController::makeAlike(const std::vector<ScalarRegularTimeline>& timelines) const {
    return make<AnimationController>(timelines);
}

void AnimationController::update(double time) {
    // The frame time is recorded even while stopped, so resuming does not jump over the pause. The
    // first frame after a reset counts as no time elapsed.
    const double previous = std::exchange(lastFrameTime_, time).value_or(time);
    if (!playback_.playing) return;
    const TimeFunction& mapped = playback_.timeFunction;
    advance(mapped ? mapped(time) - mapped(previous) : time - previous);
}

void AnimationController::advance(double elapsed) {
    const double from = playback_.time;
    const double start = playback_.windowStart;
    const double end = playback_.windowEnd;
    const double reached = from + elapsed;
    const bool wraps = reached > end && playback_.looping && end > start;

    // With a window of 100 to 500, going from 450 by 100 reaches 550 and wraps to 100 + fmod(450,
    // 400) = 150. An empty window cannot wrap, which keeps `fmod` from a zero divisor; the time
    // then stays at the end.
    playback_.time = wraps ? start + std::fmod(reached - start, end - start) : std::min(reached, end);
    if (reached >= end && !playback_.looping) stop();
    apply();

    // Kept in a local because a label listener may seek and change the playback time between the
    // two announcements.
    const double now = playback_.time;
    announceLabels(from, wraps ? end : now);
    // The lower bound is exclusive, so it is put just below the start to include a label exactly
    // there.
    if (wraps) announceLabels(std::nextafter(start, -numbers::INFINITE), now);
}

void AnimationController::announceLabels(double after, double upTo) {
    if (onLabelHit.empty()) return;
    for (const std::string& label : labelNames()) {
        const double time = labelTime(label);
        if (time > after && time <= upTo) onLabelHit.emit(*this, label, time);
    }
}

void AnimationController::apply() const {
    // Targets are set at whole milliseconds. Timelines shorter than the animation hold their last
    // value.
    const double time = playback_.time > 0 ? std::floor(playback_.time) : 0;
    for (const auto& target : targetLinks()) {
        if (!target) continue;
        for (const auto& timeline : timelines_) timeline.updateAt(std::min(time, timeline.duration()), *target);
    }
}

}  // namespace scene3d
