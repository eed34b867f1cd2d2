#pragma once

#include "gui/toolkit.h"

namespace gui {

/// Wraps one control to give it the game's touch feedback without changing the control. The decorator becomes the
/// control's parent when it is initialised, mirrors the control's size, enabled state and visibility, and arranges the
/// control again whenever one of them changes. It stays enabled itself, so that it still hears taps on a disabled
/// control.
class ControlDecorator : public Control {
public:
    explicit ControlDecorator(Control& target);
    void dispose() override;

    /// Null once disposed.
    Control* target() const { return target_; }

    bool isEnabled() const override { return target_ && target_->isEnabled(); }
    void setIsEnabled(bool enabled) override;
    bool visible() const override { return target_ ? target_->visible() : Control::visible(); }
    void setVisible(bool visible) override;
    /// The decorator's own when it has been given any, else the control's.
    LayoutData layoutData() const override;

    /// Whether the decorator may animate and use its own sounds: its own flag is set, the control is enabled and
    /// visible, and no popup is open unless the decorator is part of one.
    bool active();
    void setActive(bool active);
    /// Whether a popup or a tutorial screen holds the decorator. Settled once either, or a screen, is found above.
    bool isPartOfPopup();

    void rearrange();
    /// Lets the control take the width of new content.
    void unlockWidth();

protected:
    void initialize() override;
    void draw() override;
    void childLayoutChanged(Control& child) override;
    /// Places the control. Subclasses return false when they could not.
    virtual bool arrange();
    /// Hands the decorator's explicit size and limits on to the control.
    void updateTargetDimensions();

private:
    Ref<Control> target_;
    bool ownActive_ = true;
    std::optional<bool> partOfPopup_;
};

}  // namespace gui
