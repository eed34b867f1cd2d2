#pragma once

#include "platform/controls/Control.h"
#include "platform/display/TextFormat.h"

namespace display {
class TextField;
}

namespace controls {

/// A text in the look of a style name. A line feed breaks the line; an empty text is still one line high.
class Label : public Control {
public:
    explicit Label(const std::string& styleName = {}, std::string text = {});
    ~Label() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { setAndInvalidate(text_, text, Invalid::Data); }
    /// Wraps at the explicit or the maximum width.
    void setWordWrap(bool wrap) { setAndInvalidate(wordWrap_, wrap, Invalid::Styles); }

    const display::TextFormat& textFormat() const { return format_.value; }
    void setTextFormat(const display::TextFormat& format) { setStyled(format_, format); }
    const display::TextEffect& textEffect() const { return effect_.value; }
    void setTextEffect(const display::TextEffect& effect) { setStyled(effect_, effect); }
    using Control::padding;
    using Control::setPadding;

protected:
    void draw() override;
    const std::type_info& styleKind() const override { return typeid(Label); }

private:
    std::string text_;
    bool wordWrap_ = false;
    Styled<display::TextFormat> format_;
    Styled<display::TextEffect> effect_;
    Ref<display::TextField> field_;
};

/// Gives a text its look and shrinks it, if it must, to fit `maxWidth`. Returns the size that it then has.
Size fitText(display::TextField& field, const display::TextFormat& format, const display::TextEffect& effect,
             double maxWidth = UNLIMITED);

/// The text as it fits `maxWidth` in that format on one line: whole if it fits, else its longest start that fits with
/// an ellipsis after it, down to the ellipsis alone.
std::string shortenedToFit(const std::string& text, const display::TextFormat& format, double maxWidth);

}  // namespace controls
