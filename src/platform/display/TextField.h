#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"

namespace display {

struct TextLayout;
class TextPicture;

/// Text in one format. It is measured on demand, without stage or GPU, and rasterised for the size at which it shows.
class TextField : public DisplayObject {
public:
    explicit TextField(std::string text = {}, TextFormat format = {});
    ~TextField() override;
    void dispose() override;

    /// UTF-8; a line feed or a carriage return breaks the line.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);
    const TextEffect& effect() const { return effect_; }
    void setEffect(const TextEffect& effect);
    /// Breaks lines at the box's width: between words, and inside one that is too long by itself.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

    /// The box in which the text is aligned and wrapped, unscaled. NaN, the default, follows the text. Text that does
    /// not fit sticks out.
    void setBox(double width, double height);
    /// These size the box and leave the scale alone.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// The width (x) and height (y) that the text needs when it wraps, if it does, at `availableWidth` (NaN: no
    /// limit). An empty text is one line high.
    Point measure(double availableWidth = numbers::NOT_SET) const;
    int numLines() const;
    /// From the top to the first line's baseline.
    double baseline() const;

    Rect localBounds() const override;
    void paint(Painter& painter) override;

protected:
    /// Where a caret before that code point of the first line stands.
    double caretX(int index) const;

private:
    const TextLayout& layoutFor(double availableWidth) const;
    void invalidate();

    std::string text_;
    TextFormat format_;
    TextEffect effect_;
    bool wordWrap_ = false;
    Point box_{numbers::NOT_SET, numbers::NOT_SET};
    mutable std::unique_ptr<TextLayout> layout_;
    std::unique_ptr<TextPicture> picture_;
};

}  // namespace display
