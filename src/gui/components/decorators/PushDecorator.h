#pragma once

#include "gui/components/decorators/ControlDecorator.h"
#include "platform/controls/Callout.h"

namespace gui {

/// Shrinks the control while a finger is on it and plays the press and release sounds. A release up to 10 points
/// outside the control still counts as a tap. A tap on the disabled control can explain in a callout why it is.
class PushDecorator : public ControlDecorator {
public:
    static constexpr double pushScale = 0.9;
    /// How far a finger may stray outside the control before the press is given up.
    static constexpr double SLACK = 10;
    static constexpr double DISABLED_CALLOUT_WIDTH = 150;

    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    explicit PushDecorator(Control& target, Horizontal horizontal = Horizontal::Center,
                           Vertical vertical = Vertical::Middle);
    void dispose() override;

    PushDecorator& setupDisabledCallout(std::string content, std::optional<CalloutPositions> directions = std::nullopt);
    /// Makes a release trigger the control, for containers that do not trigger by themselves.
    PushDecorator& triggerEvent();
    /// Whether a release triggers the control, which then takes taps though it is no button.
    bool triggers() const { return triggers_; }
    bool pushInProgress() const { return pushInProgress_; }

    std::string disabledCallout;
    std::optional<CalloutPositions> disabledCalloutDirections;
    /// The middle word of the sounds "btn_<sound>_down" and "btn_<sound>_up".
    std::string sound = "def";

protected:
    void initialize() override;
    bool arrange() override;
    void arrangePush();

private:
    static constexpr int NO_TOUCH = -1;

    void followTouch(TouchEvent& event);
    void release(const Touch& touch);
    void playSound(const char* phase);
    bool isOutside(Point point, double slack) const;

    Horizontal horizontal_;
    Vertical vertical_;
    bool triggers_ = false;
    bool pushInProgress_ = false;
    int touchId_ = NO_TOUCH;
};

}  // namespace gui
