#pragma once

namespace controls {

/// The motion of a scroller along one axis: following a finger, gliding after a throw, springing back from beyond an
/// edge, and travelling to a given position. Positions are points, times seconds.
class ScrollAxis {
public:
    double position() const { return position_; }
    double maxPosition() const { return max_; }
    bool isDragging() const { return motion_ == Motion::Drag; }
    bool isAtRest() const { return motion_ == Motion::None; }

    void setMaxPosition(double max);
    void setElastic(bool elastic) { elastic_ = elastic; }
    /// The share of its speed that a throw keeps per millisecond.
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    /// Goes to a position inside the range, at once when the duration is 0.
    void travelTo(double target, double duration);
    /// Stays where it is, even beyond an edge; `release` brings it back from there.
    void hold() { motion_ = Motion::None; }

    void beginDrag();
    /// `distance` counts from the beginning of the drag.
    void dragBy(double distance);
    void release(double pointsPerSecond);

    void advance(double seconds);

private:
    enum class Motion { None, Drag, Glide, Travel };

    double clamped(double position) const;
    void glide(double seconds);
    void travel(double seconds);
    void settle();

    Motion motion_ = Motion::None;
    double position_ = 0;
    double max_ = 0;
    bool elastic_ = true;
    double decelerationRate_ = 0.998;
    double velocity_ = 0;
    double from_ = 0;
    double target_ = 0;
    double elapsed_ = 0;
    double duration_ = 0;
};

}  // namespace controls
