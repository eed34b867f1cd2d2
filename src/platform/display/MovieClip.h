#pragma once

#include "platform/display/FrameScheduler.h"
#include "platform/display/Image.h"

namespace display {

/// An image that runs through a list of textures while it is on the frame scheduler. It starts out playing and
/// looping, at the size of its first frame. Without frames it shows nothing.
class MovieClip : public Image, public Animatable {
public:
    explicit MovieClip(TextureList frames, double framesPerSecond = 12);
    /// Also takes the clip off the frame scheduler.
    void dispose() override;

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    /// Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const { return playing_ && !isComplete(); }
    /// Whether a clip that does not loop has reached its end.
    bool isComplete() const { return !loop_ && playhead_ >= numFrames(); }

    int numFrames() const { return lists::count(frames_); }
    int currentFrame() const;
    void setCurrentFrame(int frame);
    double fps() const { return fps_; }
    void setFps(double framesPerSecond) { fps_ = framesPerSecond; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    void advanceTime(double seconds) override;

    /// Raised at the end of every run through the frames.
    Event<> onComplete;

private:
    void showCurrentFrame();

    TextureList frames_;
    double fps_;
    double playhead_ = 0;  // In frames.
    bool playing_ = true;
    bool loop_ = true;
};

}  // namespace display
