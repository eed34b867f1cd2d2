/*
 * Edits one line of text from the runtime's text and key events, which it listens to only between
 * `setFocus` and `clearFocus`. The caret and the anchor bound the selection and are equal when
 * nothing is selected. Typing and erasing both end in `replaceSelection`, which sets the text,
 * then the caret, then raises `onChange`. The frame scheduler drives the blinking while the focus
 * lasts.
 */
#include "platform/display/TextEditor.h"

#include "platform/display/render/Painter.h"
#include "platform/runtime/input.h"

namespace display {

namespace {

using runtime::Key;

constexpr double BLINK_PERIOD = 1;
constexpr double CARET_WIDTH = 0.75;
constexpr std::uint32_t SELECTION_COLOR = 0x3C8CE6;
constexpr double SELECTION_ALPHA = 0.6;

Weak<TextEditor> focused;
const core::OnReset forgetFocus([] { focused = nullptr; });

}  // namespace

// The listeners go before the focus does, so disposing a focused editor does not raise
// `onFocusOut`.
void TextEditor::dispose() {
    onChange.removeAll();
    onEnter.removeAll();
    onFocusIn.removeAll();
    onFocusOut.removeAll();
    clearFocus();
    TextField::dispose();
}

bool TextEditor::hasFocus() const {
    return focused == this;
}

void TextEditor::setFocus() {
    if (hasFocus()) return;
    // Must run before `focused` changes: the old editor would otherwise find itself without focus,
    // return early and keep its listeners.
    if (focused) focused->clearFocus();
    focused = this;
    moveCaret(text::length(text()));
    runtime::input().text.add(bind(this, &TextEditor::insert));
    runtime::input().keyDown.add(bind(this, &TextEditor::handleKey));
    FrameScheduler::instance().add(*this);
    onFocusIn.emit();
}

void TextEditor::clearFocus() {
    if (!hasFocus()) return;
    focused = nullptr;
    runtime::input().text.remove(bind(this, &TextEditor::insert));
    runtime::input().keyDown.remove(bind(this, &TextEditor::handleKey));
    FrameScheduler::instance().remove(*this);
    onFocusOut.emit();
}

void TextEditor::selectAll() {
    moveCaret(text::length(text()));
    // Set after `moveCaret`, which puts the anchor where the caret is.
    anchor_ = 0;
}

void TextEditor::placeCaret(double x) {
    // The text is painted shifted left by the offset, so it is added back. With carets at 0, 6 and
    // 12, a wanted 8 picks index 1; a tie keeps the lower index.
    const double wanted = x + scrollOffset();
    int nearest = 0;
    for (int index = 1, length = text::length(text()); index <= length; ++index) {
        if (std::abs(caretX(index) - wanted) < std::abs(caretX(nearest) - wanted)) nearest = index;
    }
    moveCaret(nearest);
}

void TextEditor::insert(const std::string& typed) {
    std::u32string characters = text::toCodePoints(typed);
    // Control characters such as line feeds and tabs are dropped, which keeps typed text on one
    // line.
    std::erase_if(characters, [](char32_t character) { return character < ' '; });
    if (maxChars_ > 0) {
        const auto [first, last] = selection();
        // The selection will be replaced, so it does not count: a limit of 10, 9 characters and 3
        // of them selected leave room for 4. A text set beyond the limit gives a negative room,
        // clamped to 0.
        const int room = maxChars_ - (text::length(text()) - (last - first));
        characters.resize(std::clamp(room, 0, lists::count(characters)));
    }
    if (!characters.empty()) replaceSelection(characters);
}

void TextEditor::handleKey(runtime::KeyEvent& event) {
    const auto [first, last] = selection();
    switch (event.key) {
        case Key::Enter: return onEnter.emit();
        case Key::Backspace: return erase(-1);
        case Key::Delete: return erase(1);
        case Key::Left: return moveCaret(first == last ? first - 1 : first);
        case Key::Right: return moveCaret(first == last ? last + 1 : last);
        case Key::Home: return moveCaret(0);
        case Key::End: return moveCaret(text::length(text()));
        case Key::A:
            if (event.control) selectAll();
            return;
        default: return;
    }
}

/// Erases the selection, or else the character on that side of the caret.
void TextEditor::erase(int direction) {
    if (const auto [first, last] = selection(); first == last) {
        // Also brings a caret beyond the text back to its end. From caret 3, backspace puts the
        // anchor at 2 and so selects 2 to 3. At the text's start the anchor becomes -1,
        // `selection` clamps it to 0, and nothing is erased.
        moveCaret(first);
        anchor_ += direction;
    }
    if (const auto [first, last] = selection(); first != last) replaceSelection({});
    anchor_ = caret_;
}

void TextEditor::replaceSelection(std::u32string_view replacement) {
    const auto [first, last] = selection();
    // Positions count code points, not UTF-8 bytes, hence the round trip.
    setText(text::fromCodePoints(text::toCodePoints(text()).replace(first, last - first, replacement)));
    moveCaret(first + lists::count(replacement));
    onChange.emit();
}

void TextEditor::moveCaret(int index) {
    caret_ = anchor_ = std::clamp(index, 0, text::length(text()));
    // Restarts the blink in its visible half, so the caret shows right after each move.
    blinkTime_ = 0;
}

// Clamped because `setText` can shorten the text without moving the caret or the anchor.
std::pair<int, int> TextEditor::selection() const {
    const int length = text::length(text());
    return {std::clamp(std::min(caret_, anchor_), 0, length), std::clamp(std::max(caret_, anchor_), 0, length)};
}

/// How far a text that is too long is moved left to keep the caret in view.
double TextEditor::scrollOffset() const {
    // A caret at 105 in a box 100 wide shifts the text by 105 + 0.75 - 100 = 5.75.
    return hasFocus() ? std::max(0.0, caretX(caret_) + CARET_WIDTH - localBounds().width) : 0;
}

void TextEditor::advanceTime(double seconds) {
    blinkTime_ = std::fmod(blinkTime_ + seconds, BLINK_PERIOD);
}

void TextEditor::paint(Painter& painter) {
    const Rect box = localBounds();
    // The margin at the sides keeps a caret at the box's edge from being cut off.
    painter.clipTo(box.inflated(CARET_WIDTH, box.height));
    Painter scrolled = painter.within({.tx = -scrollOffset()});
    if (!hasFocus()) return TextField::paint(scrolled);

    const auto [first, last] = selection();
    const double height = measure().y;
    // Filled before the text is painted, so that it lies behind the letters.
    scrolled.within({}, SELECTION_ALPHA).fill(Rect::fromEdges(caretX(first), 0, caretX(last), height), SELECTION_COLOR);
    TextField::paint(scrolled);
    if (first == last && blinkTime_ < BLINK_PERIOD / 2) {
        scrolled.fill({caretX(caret_), 0, CARET_WIDTH, height}, format().color);
    }
}

}  // namespace display
