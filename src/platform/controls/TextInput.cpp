/*
 * Wraps a text editor as a control: the editor holds the text and the focus, and its events are
 * passed on as the control's own. While on the stage, the field listens to the touches of the
 * whole stage, because it must also notice those outside itself to give up the focus. Drawing
 * applies the format, measures the editor and places it inside the padding.
 */
#include "platform/controls/TextInput.h"

#include "platform/display/Stage.h"
#include "platform/display/TextEditor.h"

namespace controls {

TextInput::TextInput() : editor_(add<display::TextEditor>()) {
    setTouchableAsWhole();
    editor_->onChange.add(bind(this, [this] { onChange.emit(); }));
    editor_->onEnter.add(bind(this, [this] { onEnter.emit(); }));
    editor_->onFocusIn.add(bind(this, [this] { onFocusIn.emit(); }));
}

TextInput::~TextInput() = default;

const std::string& TextInput::text() const {
    return editor_->text();
}

void TextInput::setText(const std::string& text) {
    // Setting the same text raises no event, which also ends a loop of listeners that set each
    // other's text.
    if (text == editor_->text()) return;
    editor_->setText(text);
    onChange.emit();
}

void TextInput::setMaxChars(int maxChars) {
    editor_->setMaxChars(maxChars);
}
bool TextInput::hasFocus() const {
    return editor_->hasFocus();
}
void TextInput::setFocus() {
    editor_->setFocus();
}
void TextInput::clearFocus() {
    editor_->clearFocus();
}
void TextInput::selectAll() {
    editor_->selectAll();
}

void TextInput::draw() {
    editor_->setFormat(textFormat());
    const display::Point needed = editor_->measure();
    setMeasuredSize({needed.x + padding().horizontal(), needed.y + padding().vertical()});
    editor_->setBox(actualWidth() - padding().horizontal(), AUTO);
    // Centres the line vertically between the paddings: with height 40, paddings of 5 and a text
    // 20 high, y is 5 + (40 - 10 - 20) / 2 = 10.
    editor_->setPosition(padding().left, padding().top + (actualHeight() - padding().vertical() - needed.y) / 2);
}

void TextInput::addedToStage() {
    Control::addedToStage();
    stage()->onTouch.add(bind(this, &TextInput::followStageTouch));
}

void TextInput::removedFromStage() {
    // The binding has to match the one from addedToStage, and the stage must still be reachable at
    // this point.
    stage()->onTouch.remove(bind(this, &TextInput::followStageTouch));
}

void TextInput::followStageTouch(display::TouchEvent& event) {
    const auto* touch = event.touch(event.target(), display::TouchPhase::Began);
    if (!touch) return;
    // A disabled field gives up the focus on any new touch, even one on itself.
    if (!isEnabled() || !touch->isTouching(*this)) return clearFocus();
    // The caret comes first, so that a listener for the focus may select the text.
    editor_->placeCaret(touch->location(*editor_).x);
    setFocus();
}

}  // namespace controls
