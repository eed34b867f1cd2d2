#pragma once

#include <optional>
#include <vector>

#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace display {

class DisplayObject;

/// `Stationary` is a finger that is down while the event is about another one.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger. Its target is what it came down on, and stays so until it is lifted.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    /// In stage coordinates.
    Point position;
    Point previousPosition;
    double pressure = 1;
    /// Seconds of frame time.
    double timestamp = 0;
    /// Set when the touch ended because the stage stopped, not because the finger was lifted.
    bool cancelled = false;
    Ref<DisplayObject> target;

    Point location(const DisplayObject& space) const;
    Point previousLocation(const DisplayObject& space) const;
    /// Whether `object` is the target or one of its ancestors.
    bool isTouching(const DisplayObject& object) const;

    /// The target and its ancestors, as they were when the target was last on the stage.
    std::vector<Ref<DisplayObject>> chain;
};

/// One finger came down, moved or was lifted. The event bubbles from that finger's target to the stage, and carries
/// all the fingers that are down.
class TouchEvent {
public:
    static constexpr int ANY_ID = -1;

    TouchEvent(std::vector<Touch> touches, DisplayObject& target) : touches_(std::move(touches)), target_(target) {}

    DisplayObject& target() const { return target_; }
    const std::vector<Touch>& touches() const { return touches_; }
    /// The first touch that is touching `object`, in that phase and with that id if given.
    const Touch* touch(const DisplayObject& object, std::optional<TouchPhase> phase = {}, int id = ANY_ID) const;
    /// The touch with that id, whatever it is touching.
    const Touch* touchById(int id) const;

    /// The remaining ancestors do not get the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    std::vector<Touch> touches_;
    DisplayObject& target_;
    bool stopped_ = false;
};

}  // namespace display
