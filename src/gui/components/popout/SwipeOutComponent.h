#pragma once

#include "gui/toolkit.h"
#include "platform/display/Quad.h"

namespace gui {

/// A drawer at an edge of the screen that keeps a narrow strip of its content in view. The player pulls it out or taps
/// the strip; a touch anywhere else pushes it back; every movement ends in a short slide.
class SwipeOutComponent final : public Control {
public:
    enum class Direction { Up, Right, Down, Left };
    /// Points a second of sliding covers.
    static constexpr double POINTS_PER_SECOND = 100;

    explicit SwipeOutComponent(Direction openDirection = Direction::Right, double visibleDepth = 5);
    void dispose() override;

    Control* target() const { return target_; }
    SwipeOutComponent& setTarget(Control& target);
    bool opened() const { return opened_; }
    bool closed() const { return !opened_; }
    void open(bool instant = false);
    void close(bool instant = false);
    bool autoClose() const { return autoClose_; }
    void setAutoClose(bool autoClose);
    /// Sizes the catcher to the content; call it after resizing the content.
    void adjustDimension();
    /// Where the content is, relative to the drawer.
    Point contentPosition() const { return container_ ? container_->position() : Point{}; }
    /// How far the content has come out of its closed place, towards where it opens: 0 when closed, its width (or
    /// height) less the strip when open, and more while a slide overshoots.
    double pulledOut() const;

protected:
    void initialize() override;
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    static constexpr int NO_TOUCH = -1;

    Point positionOf(bool open) const;
    bool horizontal() const { return direction_ == Direction::Left || direction_ == Direction::Right; }
    void slide(bool open);
    void place();
    void followTouch(TouchEvent& event);
    void closeOnOutsideTouch(TouchEvent& event);
    void listenToStage(bool listen);

    Direction direction_;
    double depth_;
    Ref<Control> target_;
    bool opened_ = false;
    bool autoClose_ = true;
    Ref<display::Container> container_;
    Ref<display::Quad> front_;
    int touchId_ = NO_TOUCH;
    Point movePoint_;
    Point containerPoint_;
    Weak<display::Stage> listened_;
};

}  // namespace gui
