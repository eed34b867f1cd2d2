#pragma once

#include "platform/controls/Control.h"
#include "platform/display/TextFormat.h"

namespace display {
class TextEditor;
}

namespace controls {

/// A one-line field. A tap gives it the focus, a touch elsewhere takes it away.
class TextInput : public Control {
public:
    TextInput();
    ~TextInput() override;

    const std::string& text() const;
    /// Raises `onChange`, as the user's edits do.
    void setText(const std::string& text);
    /// 0 is no limit.
    void setMaxChars(int maxChars);
    const display::TextFormat& textFormat() const { return format_.value; }
    void setTextFormat(const display::TextFormat& format) { setStyled(format_, format); }
    using Control::padding;
    using Control::setPadding;

    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    void selectAll();

    Event<> onChange;
    Event<> onEnter;
    Event<> onFocusIn;

protected:
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;
    const std::type_info& styleKind() const override { return typeid(TextInput); }

private:
    void followStageTouch(display::TouchEvent& event);

    Styled<display::TextFormat> format_;
    Ref<display::TextEditor> editor_;
};

}  // namespace controls
