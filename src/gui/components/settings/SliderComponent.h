#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

/// A horizontal slider with its title above it on the left and its value on the right. Its value snaps to whole
/// steps counted from 0; the knob follows the finger freely.
class SliderComponent : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 100;

    struct Texts {
        std::string titleResource;
        std::string titleBundle;
        std::string valueResource;
        std::string valueBundle;
    };

    /// NaN for `min` or `max` clamps nothing on that side.
    SliderComponent(double min, double steps, double max, Texts texts, std::string style = "green");
    void dispose() override;

    double min() const { return min_; }
    double steps() const { return steps_; }
    double max() const { return max_; }
    double value() const { return value_; }
    /// Clamps and snaps, and always reports the value as not dragged.
    void setValue(double value);
    void setIsEnabled(bool enabled) override;

    Button* knob() const { return knob_; }
    std::string valueText() const { return valueLabel_ ? valueLabel_->text() : std::string(); }

    /// Whether a finger is dragging the knob.
    Signal<bool> onChange;

protected:
    void initialize() override;
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;
    void localesChanged() override { showTexts(); }

private:
    static constexpr int NO_TOUCH = -1;

    double clamped(double value) const;
    double snapped(double value) const;
    void placeKnob();
    void showTexts();
    void followTouch(TouchEvent& event);
    void endDrag();

    double min_;
    double steps_;
    double max_;
    Texts texts_;
    std::string style_;
    double value_ = 0;
    double raw_ = 0;
    double track_ = 0;
    int touchId_ = NO_TOUCH;
    Weak<display::Stage> listened_;
    Ref<Label> title_;
    Ref<Label> valueLabel_;
    Ref<Button> knob_;
};

/// A button that switches between on (green) and off (red). Its label follows the language.
class OnOffButton : public Localised<Button> {
public:
    explicit OnOffButton(bool on = true, DisplayObject* icon = nullptr);
    void dispose() override;

    bool on() const { return on_; }
    /// Reports nothing; only a tap does.
    void setOn(bool on);

    /// A tap has switched it.
    Signal<> onChange;

protected:
    void draw() override;
    void localesChanged() override;

private:
    static constexpr auto INVALID_STATE = ownFlag(0);

    void toggle();

    bool on_;
    Ref<DisplayObject> icon_;
};

}  // namespace gui
