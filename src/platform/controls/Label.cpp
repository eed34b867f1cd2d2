/*
 * Measures and places text in three ways. A label passes its text and look to its field, measures
 * it within the width it may use and sizes itself around the result. The two free functions deal
 * with text that is too wide: one scales a field down, the other cuts the string and adds an
 * ellipsis.
 */
#include "platform/controls/Label.h"

#include "platform/display/TextField.h"

namespace controls {

Label::Label(const std::string& styleName, std::string text)
    : text_(std::move(text)), field_(add<display::TextField>()) {
    setStyleName(styleName);
    setTouchableAsWhole();
}

Label::~Label() = default;

void Label::draw() {
    field_->setText(text_);
    field_->setFormat(textFormat());
    field_->setEffect(textEffect());
    field_->setWordWrap(wordWrap_);

    const Extent inner = room()[X].inset(padding().horizontal());
    // An explicit width of 200 with padding of 10 on either side measures the text within 180;
    // without one the maximum applies.
    const double available = valueOr(inner.fixed, inner.max);
    const display::Point needed = field_->measure(available == UNLIMITED ? AUTO : available);
    setMeasuredSize({needed.x + padding().horizontal(), needed.y + padding().vertical()});

    field_->setPosition(padding().left, padding().top);
    // Adding and subtracting the padding must not leave the box a rounding error narrower than the text.
    field_->setBox(inner.resolve(needed.x), AUTO);
}

Size fitText(display::TextField& field, const display::TextFormat& format, const display::TextEffect& effect,
             double maxWidth) {
    // An empty text takes no room at all here, unlike in a label.
    if (field.text().empty()) return {};
    field.setFormat(format);
    field.setEffect(effect);
    const display::Point needed = field.measure();
    // Never enlarges: 300 wide with a limit of 240 gives 0.8, while 200 wide stays at 1.
    const double scale = needed.x > maxWidth && maxWidth > 0 ? maxWidth / needed.x : 1;
    field.setScale(scale);
    return {needed.x * scale, needed.y * scale};
}

std::string shortenedToFit(const std::string& text, const display::TextFormat& format, double maxWidth) {
    static constexpr std::string_view ELLIPSIS = "\u2026";
    const auto probe = make<display::TextField>(text, format);
    const auto fits = [&](const std::string& shown) {
        probe->setText(shown);
        return probe->measure().x <= maxWidth;
    };
    if (fits(text)) return text;
    // The fewest code points that do not fit, found by halving; the start one shorter is the one kept.
    const std::u32string codePoints = text::toCodePoints(text);
    // Cuts by code point, since cutting bytes could split a character. If 6 of 10 fit, the loop
    // tries 5, 7 and 6, and stops with `kept` at 6 and `tooMany` at 7.
    std::size_t kept = 0;
    std::size_t tooMany = codePoints.size();
    while (tooMany - kept > 1) {
        const std::size_t middle = kept + (tooMany - kept) / 2;
        const std::string start = text::trim(text::fromCodePoints(std::u32string_view(codePoints).substr(0, middle)));
        if (fits(start + std::string(ELLIPSIS))) {
            kept = middle;
        } else {
            tooMany = middle;
        }
    }
    // Trimmed as in the test above, so that the result is the very string that was measured.
    return text::trim(text::fromCodePoints(std::u32string_view(codePoints).substr(0, kept))) + std::string(ELLIPSIS);
}

}  // namespace controls
