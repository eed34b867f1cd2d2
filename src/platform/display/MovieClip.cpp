/*
 * Moves a playhead, counted in fractional frames, and shows the texture of the frame it is in.
 * Changes to the playhead are followed by `showCurrentFrame`, which keeps the texture in step.
 */
#include "platform/display/MovieClip.h"

#include "platform/core/numbers.h"

namespace display {

MovieClip::MovieClip(TextureList frames, double framesPerSecond) : frames_(std::move(frames)), fps_(framesPerSecond) {
    // The texture comes first, as `readjustSize` reads its size.
    showCurrentFrame();
    readjustSize();
}

void MovieClip::dispose() {
    FrameScheduler::instance().remove(*this);
    onComplete.removeAll();
    Image::dispose();
}

void MovieClip::stop() {
    pause();
    setCurrentFrame(0);
}

int MovieClip::currentFrame() const {
    // The slack keeps two sixtieths of a second from falling just short of a frame at 30 to the second.
    constexpr double ROUNDING_SLACK = 1e-6;
    // The outer `max` makes an empty list give 0 rather than -1. A finished clip has its playhead
    // at or past the end and stays on the last frame.
    return std::max(0, std::min(numbers::toInt32(playhead_ + ROUNDING_SLACK), numFrames() - 1));
}

void MovieClip::setCurrentFrame(int frame) {
    playhead_ = std::max(0, std::min(frame, numFrames() - 1));
    showCurrentFrame();
}

void MovieClip::advanceTime(double seconds) {
    if (!isPlaying() || frames_.empty()) return;
    playhead_ += seconds * fps_;
    const bool reachedEnd = playhead_ >= numFrames();
    // Keeps the overshoot, so the pace stays even: 10.5 of 10 frames becomes 0.5. A step over
    // several runs still raises `onComplete` once.
    if (reachedEnd && loop_) playhead_ = std::fmod(playhead_, numFrames());
    showCurrentFrame();
    if (reachedEnd) onComplete.emit();
}

void MovieClip::showCurrentFrame() {
    if (!frames_.empty()) setTexture(frames_[currentFrame()]);
}

}  // namespace display
