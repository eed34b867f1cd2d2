#pragma once

#include "platform/display/Container.h"
#include "platform/display/Touch.h"

namespace gpu {
class Context;
}
namespace runtime {
struct KeyEvent;
struct PointerEvent;
}  // namespace runtime

namespace display {

class Renderer;
class TexturePage;

/// The root of the display list, measured in points and shown in a view port of the window. It has no loop of its
/// own: its owner calls `nextFrame` after the 3D scene has been drawn. It starts out stopped.
/// `setTouchable(false)` on the stage keeps new touches from everything; a touch that hits nothing goes to the stage.
class Stage final : public Container {
public:
    /// The stage that was made last, until it is disposed.
    static Stage* current();

    /// The view port starts out at one pixel to the point.
    Stage(double width, double height);
    ~Stage() override;
    void dispose() override;

    double stageWidth() const { return size_.x; }
    double stageHeight() const { return size_.y; }
    /// Raises `onResize` if the size changes.
    void setStageSize(double width, double height);
    /// In the window's pixels.
    const Rect& viewPort() const { return viewPort_; }
    void setViewPort(const Rect& viewPort) { viewPort_ = viewPort; }
    /// Pixels to a point.
    double contentScale() const { return viewPort_.width / size_.x; }
    double pointsPerInch() const;

    /// While it is started the stage follows the runtime's pointers and keys. Stopping it cancels running touches.
    void start();
    void stop();
    bool isStarted() const { return started_; }

    /// Advances by the time since the last call and draws. Without a context it only advances.
    void nextFrame(gpu::Context* context);
    /// Runs the frame scheduler, `onEnterFrame` and `onValidate`, unless the stage is stopped. Needs no GPU.
    void advance(double seconds);
    /// Draws over whatever the back buffer holds; the caller clears and presents.
    void draw(gpu::Context& context);
    /// The one that was last drawn into, if any.
    const gpu::Context* context() const;
    /// Pages that a screen about to come will draw: after drawing each frame, the stage does `AHEAD_BYTES_PER_FRAME`
    /// of their preparing, in the order given, so that the frame that first draws them has less to do. Replaces the
    /// pages given before; none stops it.
    void preparePagesAhead(const std::vector<Ref<TexturePage>>& pages);
    /// About a millisecond's decoding on a desktop: a small part of a frame, also on a slow device.
    static constexpr std::size_t AHEAD_BYTES_PER_FRAME = std::size_t{1} << 20;
    /// The draw calls of the last `draw`.
    int drawCount() const { return drawCount_; }
    /// The seconds that the stage has been advanced by.
    double time() const { return time_; }

    /// Reports a finger at a point of the stage, and delivers the event at once.
    void touch(int id, TouchPhase phase, Point position, double pressure = 1);

    Rect localBounds() const override { return {0, 0, size_.x, size_.y}; }
    DisplayObject* hitTest(Point point) override;

    Event<> onResize;
    /// With the seconds since the last frame.
    Event<double> onEnterFrame;
    /// The last step of a frame before it is drawn, in which controls lay themselves out.
    Event<> onValidate;
    Event<runtime::KeyEvent&> onKeyDown;

protected:
    void constructed() override;

private:
    void followPointer(const runtime::PointerEvent& event);
    void forwardKey(runtime::KeyEvent& event);
    Touch* findTouch(int id);
    void deliver(Touch& touch);
    void cancelTouch(Touch& touch);
    void preparePagesAhead();

    Point size_;
    Rect viewPort_;
    bool started_ = false;
    double time_ = 0;
    double lastFrameAt_ = 0;
    int drawCount_ = 0;
    std::vector<Touch> touches_;
    Ref<Renderer> renderer_;
    std::vector<Weak<TexturePage>> pagesAhead_;
};

}  // namespace display
