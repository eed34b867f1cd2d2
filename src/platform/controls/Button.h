#pragma once

#include "platform/controls/Control.h"
#include "platform/display/TextFormat.h"

namespace display {
class TextField;
}

namespace controls {

/// A state without a skin or icon of its own shows that of `Up`; a selected one tries `Selected` before that.
enum class ButtonState { Up, Down, Disabled, Selected, SelectedDisabled };
enum class IconPosition { Left, Right };

/// A push button with a label and an icon. It raises TRIGGERED when a finger that came down on it is lifted over it.
/// A label that is too long for an explicit width shrinks.
class Button : public Control {
public:
    explicit Button(const std::string& styleName = {}, std::string label = {});
    ~Button() override;
    void dispose() override;

    const std::string& label() const { return label_; }
    void setLabel(const std::string& label) { setAndInvalidate(label_, label, Invalid::Data); }
    void setIsEnabled(bool enabled) override;
    virtual ButtonState state() const;

    /// A skin that is replaced is disposed.
    display::DisplayObject* skin(ButtonState state) const { return lookOf(state).skin.value.object(); }
    void setSkin(ButtonState state, display::DisplayObject* skin);
    /// An icon that is replaced stays usable; those that the button has in the end are disposed with it.
    display::DisplayObject* icon(ButtonState state) const { return lookOf(state).icon.value; }
    void setIcon(ButtonState state, display::DisplayObject* icon) { setStyled(lookOf(state).icon, icon); }
    display::DisplayObject* defaultIcon() const { return icon(ButtonState::Up); }
    void setDefaultIcon(display::DisplayObject* icon) { setIcon(ButtonState::Up, icon); }

    IconPosition iconPosition() const { return iconPosition_.value; }
    void setIconPosition(IconPosition position) { setStyled(iconPosition_, position); }
    double gap() const { return gap_.value; }
    void setGap(double gap) { setStyled(gap_, gap); }
    using Control::padding;
    using Control::setPadding;

    /// Shifts from the centred places; they do not count towards the size.
    double labelOffsetX() const { return labelOffsetX_.value; }
    double labelOffsetY() const { return labelOffsetY_.value; }
    double iconOffsetX() const { return iconOffsetX_.value; }
    double iconOffsetY() const { return iconOffsetY_.value; }
    void setLabelOffsetX(double offset) { setStyled(labelOffsetX_, offset); }
    void setLabelOffsetY(double offset) { setStyled(labelOffsetY_, offset); }
    void setIconOffsetX(double offset) { setStyled(iconOffsetX_, offset); }
    void setIconOffsetY(double offset) { setStyled(iconOffsetY_, offset); }
    /// How far label and icon sink while the button is pressed.
    void setPressDepth(double depth) { setStyled(pressDepth_, depth); }

    const display::TextFormat& labelFormat() const { return format_.value; }
    void setLabelFormat(const display::TextFormat& format) { setStyled(format_, format); }
    void setLabelEffect(const display::TextEffect& effect) { setStyled(effect_, effect); }

protected:
    void draw() override;
    void removedFromStage() override;
    void childLayoutChanged(Control& icon) override;
    const std::type_info& styleKind() const override { return typeid(Button); }

private:
    static constexpr int NO_TOUCH = -1;

    struct Look {
        Styled<Skin> skin;
        Styled<Ref<display::DisplayObject>> icon;
    };

    Look& lookOf(ButtonState state) { return looks_[static_cast<int>(state)]; }
    const Look& lookOf(ButtonState state) const { return looks_[static_cast<int>(state)]; }
    void showLook();
    void placeContent(Size label, Size icon, double gap);
    void followTouch(display::TouchEvent& event);
    void releaseTouch();

    std::string label_;
    std::array<Look, 5> looks_;
    Styled<IconPosition> iconPosition_{IconPosition::Left};
    Styled<double> gap_;
    Styled<double> labelOffsetX_;
    Styled<double> labelOffsetY_;
    Styled<double> iconOffsetX_;
    Styled<double> iconOffsetY_;
    Styled<double> pressDepth_;
    Styled<display::TextFormat> format_;
    Styled<display::TextEffect> effect_;
    Ref<display::TextField> field_;
    Ref<display::DisplayObject> shownIcon_;
    int touchId_ = NO_TOUCH;
    bool pressed_ = false;
};

/// A button that each tap selects or deselects.
class ToggleButton : public Button {
public:
    ToggleButton();

    bool isSelected() const { return selected_; }
    void setIsSelected(bool selected);
    ButtonState state() const override;

    Event<> onChange;

protected:
    const std::type_info& styleKind() const override { return typeid(ToggleButton); }

private:
    bool selected_ = false;
};

}  // namespace controls
