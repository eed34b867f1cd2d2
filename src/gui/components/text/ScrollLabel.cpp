/*
 * Shows a long text as a column of line labels in a vertically scrolling container. A new text or
 * width sets a dirty flag; the next draw() with a usable width packs the words at once, but hands
 * the lines to a timer that fills the content later. Until it fires, lines() still reports the old
 * labels.
 */
#include "gui/components/text/ScrollLabel.h"

#include "gui/components/text/MultiLineLabel.h"
#include "gui/utils/scrolling.h"

namespace gui {

ScrollLabel::ScrollLabel(std::string labelStyleName, HAlign horizontalAlign, VAlign verticalAlign)
    : ScrollContainer(VerticalLayout{.horizontalAlign = horizontalAlign, .verticalAlign = verticalAlign}),
      labelStyleName_(std::move(labelStyleName)) {
    useGameScrolling(*this);
    setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::On);
}

void ScrollLabel::dispose() {
    for (auto& timer : pending_) timer.cancel();
    pending_.clear();
    text_.clear();
    ScrollContainer::dispose();
}

void ScrollLabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Lines packed from the previous text must not appear after the text has changed, so their
    // timers are cancelled here.
    for (auto& timer : pending_) timer.cancel();
    pending_.clear();
    textDirty_ = true;
    invalidate(Invalid::Size);
}

void ScrollLabel::setWidth(double width) {
    if (numbers::same(width, this->width()) && isSet(explicitWidth())) return;
    textDirty_ = true;
    ScrollContainer::setWidth(width);
}

std::vector<std::string> ScrollLabel::lines() const {
    std::vector<std::string> texts;
    for (const auto& child : content().children()) texts.push_back(dynamic_cast<const Label&>(*child).text());
    return texts;
}

void ScrollLabel::draw() {
    const double available = explicitWidth();
    if (textDirty_ && !isDisposed() && isSet(available) && available > 0) {
        textDirty_ = false;
        std::vector<std::string> lines;
        // Splits at spaces only, unlike MultiLineLabel, which first cuts the text into paragraphs.
        // An empty text leaves the list empty, which later removes the labels.
        if (!text_.empty()) lines = packWords(text::split(text_, " "), available, labelStyleName_);
        // The callback holds its own copy of the lines, as the local list is gone by the time it
        // runs.
        pending_.push_back(runtime::setTimeout(bind(this,
                                                    [this, lines] {
                                                        if (isDisposed()) return;
                                                        applyLineLabels(content(), lines, labelStyleName_);
                                                    }),
                                               APPLY_DELAY_MS));
    }
    ScrollContainer::draw();
}

}  // namespace gui
