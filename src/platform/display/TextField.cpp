/*
 * Keeps a layout, built when a measurement or a drawing first needs it, and a picture that paints
 * it. The setters drop what they make stale: text, format and wrapping drop both, the effect and
 * the box at most the picture. `layoutFor` also replaces a layout made for another width limit.
 */
#include "platform/display/TextField.h"

#include "platform/display/render/TextPicture.h"

namespace display {

TextField::TextField(std::string text, TextFormat format) : text_(std::move(text)), format_(std::move(format)) {}

TextField::~TextField() = default;

void TextField::dispose() {
    invalidate();
    DisplayObject::dispose();
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void TextField::setFormat(const TextFormat& format) {
    if (std::exchange(format_, format) != format_) invalidate();
}

void TextField::setEffect(const TextEffect& effect) {
    if (std::exchange(effect_, effect) != effect_) picture_.reset();
}

void TextField::setWordWrap(bool wordWrap) {
    // Compared with the argument, since for built-in types the order in which the two sides are
    // evaluated is unspecified.
    if (std::exchange(wordWrap_, wordWrap) != wordWrap) invalidate();
}

void TextField::setBox(double width, double height) {
    // Unwrapped text aligned left looks the same in a box of any width, so its picture can stay.
    const bool widthMatters = wordWrap_ || format_.align != TextAlign::Left;
    if (widthMatters && !numbers::same(width, box_.x)) picture_.reset();
    box_ = {width, height};
}

void TextField::setWidth(double width) {
    // The box is unscaled: a width of 200 at scale 2 makes it 100 wide. A scale of 0 cannot be
    // divided by.
    setBox(scaleX() == 0 ? width : width / std::abs(scaleX()), box_.y);
}

void TextField::setHeight(double height) {
    setBox(box_.x, scaleY() == 0 ? height : height / std::abs(scaleY()));
}

Point TextField::measure(double availableWidth) const {
    return layoutFor(availableWidth).size;
}

int TextField::numLines() const {
    return lists::count(layoutFor(box_.x).lines);
}

double TextField::baseline() const {
    return TextLayout::ASCENT * format_.size;
}

Rect TextField::localBounds() const {
    return {0, 0, std::isnan(box_.x) ? measure().x : box_.x, std::isnan(box_.y) ? measure(box_.x).y : box_.y};
}

void TextField::paint(Painter& painter) {
    if (!picture_) picture_ = std::make_unique<TextPicture>();
    const double boxWidth = localBounds().width;
    picture_->paint(painter, layoutFor(box_.x), effect_, boxWidth);
}

double TextField::caretX(int index) const {
    // Taken before the reference below: `localBounds` may call `layoutFor`, which replaces the
    // layout on each call while the font is missing.
    const double boxWidth = localBounds().width;
    const TextLayout& layout = layoutFor(box_.x);
    double x = layout.indentOf(layout.lines.front(), boxWidth);
    for (const Glyph& glyph : layout.lines.front().glyphs) {
        // Advances are in ems. A glyph that stands for several characters counts whole once the
        // index is past its first.
        if (glyph.cluster < index) x += glyph.advance * format_.size;
    }
    return x;
}

const TextLayout& TextField::layoutFor(double availableWidth) const {
    // Without wrapping the width has no influence, so one layout serves them all.
    const double limit = wordWrap_ ? availableWidth : numbers::NOT_SET;
    // A text that was measured before its font was embedded is measured again.
    if (!layout_ || !layout_->font || !numbers::same(layout_->limit, limit)) {
        layout_ = std::make_unique<TextLayout>(text_, format_, limit);
    }
    return *layout_;
}

void TextField::invalidate() {
    layout_.reset();
    picture_.reset();
}

}  // namespace display
