#pragma once

#include "platform/controls/LayoutGroup.h"
#include "platform/controls/scroll/ScrollAxis.h"
#include "platform/display/FrameScheduler.h"

namespace display {
struct Touch;
}

namespace controls {

class SimpleScrollBar;

/// Whether a finger moves the content along an axis: when it overflows, even when it fits, or never.
enum class ScrollPolicy { Auto, On, Off };

/// Base of the controls whose content can be dragged and thrown inside a view port. It takes touches all over.
class Scroller : public Control, public display::Animatable {
public:
    using ScrollBarFactory = Ref<SimpleScrollBar> (*)(Axis);

    /// Whether a scroller has taken this touch over, so that it is no press any more.
    static bool isDraggedBy(const display::Touch& touch);

    ~Scroller() override;
    void dispose() override;
    void validate() override;

    const Layout& layout() const { return content_->layout(); }
    virtual void setLayout(const Layout& layout) { content_->setLayout(layout); }
    using Control::padding;
    using Control::setPadding;
    /// On by default.
    void setClipContent(bool clip) { setAndInvalidate(clipContent_, clip, Invalid::Layout); }

    ScrollPolicy horizontalScrollPolicy() const { return tracks_[X].policy; }
    ScrollPolicy verticalScrollPolicy() const { return tracks_[Y].policy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy) { tracks_[X].policy = policy; }
    void setVerticalScrollPolicy(ScrollPolicy policy) { tracks_[Y].policy = policy; }
    void setScrollPolicy(ScrollPolicy horizontal, ScrollPolicy vertical);
    /// On by default: the content can be pulled beyond its ends, and springs back.
    void setHasElasticEdges(bool elastic);
    /// How far a finger moves before it scrolls.
    void setMinimumDragDistance(double inches) { minimumDragInches_ = inches; }
    /// The share of its speed that a throw keeps per millisecond.
    void setDecelerationRate(double rate);
    void setSnapScrollPositionsToPixels(bool snap) { snapToPixels_ = snap; }
    /// The bars show while the content moves. Null means no bars.
    void setScrollBarFactory(ScrollBarFactory factory) { setStyled(scrollBarFactory_, factory); }

    double horizontalScrollPosition() const { return tracks_[X].motion.position(); }
    double verticalScrollPosition() const { return tracks_[Y].motion.position(); }
    double maxHorizontalScrollPosition() const { return tracks_[X].motion.maxPosition(); }
    double maxVerticalScrollPosition() const { return tracks_[Y].motion.maxPosition(); }
    /// Goes as near as the range allows, with the content laid out first. AUTO leaves an axis alone.
    void scrollToPosition(double horizontal, double vertical, double seconds = 0);
    /// Lets go of the finger and ends a throw or an animation.
    void stopScrolling();
    /// From the start of a drag or an animation until the frame after the content has come to rest.
    bool isScrolling() const { return scrolling_; }
    /// Whether a finger that came down on the scroller is still on it, also before it has moved far enough to drag.
    bool isTouched() const { return touchId_ != NO_TOUCH; }

    display::DisplayObject* hitTest(display::Point point) override;

    Event<> onScroll;
    /// Also after a jump by `scrollToPosition`.
    Event<> onScrollComplete;

protected:
    explicit Scroller(LayoutGroup& content);

    void draw() override;
    void removedFromStage() override;
    /// What lies between the scroller's edges and its view port.
    virtual Insets viewPortInsets() { return padding(); }
    /// The view port has moved or changed its size, and now shows this part of the content.
    virtual void showing(const display::Rect&) {}

    LayoutGroup& content() const { return *content_; }

private:
    static constexpr int NO_TOUCH = -1;

    struct Track {
        ScrollAxis motion;
        ScrollPolicy policy = ScrollPolicy::Auto;
        Ref<SimpleScrollBar> bar;
        double pendingPosition = AUTO;
        /// Where the finger came down, or began to drag.
        double touchStart = 0;
    };

    struct TouchSample {
        display::Point position;
        double time = 0;
    };

    void layOutContent();
    void contentChanged();
    void startPendingScroll();
    void advanceTime(double seconds) override;
    void beginScrolling();
    void showPosition();
    void updateBar(Axis axis);
    bool canDrag(Axis axis) const;
    bool isDragging() const;

    void followTouch(display::TouchEvent& event);
    void beginTouch(const display::Touch& touch);
    void moveTouch(const display::Touch& touch);
    void endTouch(display::Point velocity);
    void rememberTouch(const display::Touch& touch);
    display::Point touchVelocity() const;

    Ref<display::Container> viewPort_;
    Ref<LayoutGroup> content_;
    std::array<Track, 2> tracks_;
    Styled<ScrollBarFactory> scrollBarFactory_;
    std::vector<TouchSample> samples_;
    display::Point shownPosition_;
    double pendingSeconds_ = 0;
    double minimumDragInches_ = 0.04;
    double barAlpha_ = 0;
    int touchId_ = NO_TOUCH;
    bool clipContent_ = true;
    bool snapToPixels_ = false;
    bool scrolling_ = false;
};

}  // namespace controls
