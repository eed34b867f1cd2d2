/*
 * Shows a question above a hint. The setters store their text and call refresh(), which fills
 * whichever labels exist, so texts may be set before or after initialize() has built them.
 */
#include "gui/components/popups/QuestionPopup.h"

#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/text/ScrollLabel.h"

namespace gui {

namespace {

constexpr double GAP = 5;

}  // namespace

QuestionPopup::QuestionPopup() : Popup(localized("ui", "questionPopupTitle"), true, true) {
    addStyleName("small");
    setActionLabel(localized("ui", "buttonLabelOk"));
}

void QuestionPopup::dispose() {
    confirmNote.reset();
    denyNote.reset();
    Popup::dispose();
}

void QuestionPopup::setQuestion(std::string question) {
    question_ = std::move(question);
    refresh();
}

void QuestionPopup::setHint(std::string hint) {
    hint_ = std::move(hint);
    refresh();
}

void QuestionPopup::initialize() {
    Popup::initialize();
    setLayout(VerticalLayout{
        .gap = GAP, .padding = {.bottom = GAP}, .horizontalAlign = HAlign::Justify, .verticalAlign = VAlign::Middle});
    questionLabel_ = make<ScrollLabel>("small", HAlign::Center, VAlign::Middle);
    place(*questionLabel_, percent(AUTO, 100));
    hintLabel_ = add<MultiLineLabel>("small");
    // Brings in texts that were set before the labels existed; without it they would stay blank
    // until the next setter call.
    refresh();
}

// Question and hint arrive as finished strings from the caller, so only the popup's own title and
// button are looked up again.
void QuestionPopup::localesChanged() {
    setTitle(localized("ui", "questionPopupTitle"));
    setActionLabel(localized("ui", "buttonLabelOk"));
}

void QuestionPopup::refresh() {
    if (questionLabel_) questionLabel_->setText(question_);
    if (hintLabel_) hintLabel_->setText(hint_);
}

}  // namespace gui
