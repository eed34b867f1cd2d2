/*
 * Breaks a text into lines that fit a set width and keeps one label for each line. The setters
 * mark the text as dirty and the packing waits for draw(), which splits the text into paragraphs,
 * lets packWords() fill the lines and hands them to applyLineLabels(). Those two are free
 * functions that know nothing of the block, so another component can use them on a group of its
 * own.
 */
#include "gui/components/text/MultiLineLabel.h"

namespace gui {

namespace {

double measure(Label& meter, const std::string& text) {
    // Validating right after the text is set makes width() answer for this text and not for the
    // one measured before it.
    meter.setText(text);
    meter.validate();
    return meter.width();
}

std::vector<std::string> paragraphsOf(std::string text) {
    text = text::replaceAll(text::replaceAll(text, "<br>", "\n"), "\r", "\n");
    return text::split(text, "\n");
}

}  // namespace

std::vector<std::string> packWords(std::vector<std::string> words, double available, const std::string& styleName) {
    if (words.size() <= 1) return words;
    const auto meter = make<Label>(styleName);
    std::vector<std::string> lines;
    std::size_t next = 0;
    while (next < words.size()) {
        std::string line = words[next++];
        std::size_t lineWords = 1;
        double width = measure(*meter, line);
        // A line as wide as the space already counts as too wide. With 100 available and widths of
        // 40, 90 and 130 for one, two and three words, the loop stops after the third word, which
        // then goes back to open the next line.
        while (width < available && next < words.size()) {
            line += " " + words[next++];
            ++lineWords;
            width = measure(*meter, line);
        }
        // A lone word is kept even if it is too wide: putting it back would stop `next` from
        // advancing, and the outer loop would not end.
        if (width >= available && lineWords > 1) {
            --next;
            line.resize(line.size() - words[next].size() - 1);
        }
        lines.push_back(line);
    }
    meter->dispose();
    return lines;
}

void applyLineLabels(display::Container& group, const std::vector<std::string>& lines, const std::string& styleName) {
    while (group.numChildren() > lists::count(lines)) group.removeChildAt(group.numChildren() - 1, true);
    for (int index = 0; index < lists::count(lines); ++index) {
        if (index < group.numChildren()) {
            // The group may hold nothing but labels, since this cast throws on another kind of
            // child. A reused label keeps the style it was made with.
            dynamic_cast<Label&>(group.childAt(index)).setText(lines[index]);
        } else {
            group.addChild(*make<Label>(styleName, lines[index]));
        }
    }
}

MultiLineLabel::MultiLineLabel(std::string labelStyleName, HAlign horizontalAlign, VAlign verticalAlign)
    : LayoutGroup(VerticalLayout{.horizontalAlign = horizontalAlign, .verticalAlign = verticalAlign}),
      labelStyleName_(std::move(labelStyleName)) {}

void MultiLineLabel::dispose() {
    text_.clear();
    LayoutGroup::dispose();
}

void MultiLineLabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    textDirty_ = true;
    invalidate(Invalid::Size);
}

void MultiLineLabel::setWidth(double width) {
    // An equal width is skipped only once a width has been set explicitly, because draw() packs by
    // the explicit width and needs the first one.
    if (numbers::same(width, this->width()) && isSet(explicitWidth())) return;
    textDirty_ = true;
    LayoutGroup::setWidth(width);
}

std::vector<std::string> MultiLineLabel::lines() const {
    std::vector<std::string> texts;
    for (const auto& child : children()) texts.push_back(dynamic_cast<const Label&>(*child).text());
    return texts;
}

void MultiLineLabel::draw() {
    const double available = explicitWidth();
    // Without a usable width the flag stays set, so the text is packed in a later draw.
    if (textDirty_ && !isDisposed() && isSet(available) && available > 0) {
        textDirty_ = false;
        std::vector<std::string> lines;
        if (!text_.empty()) {
            for (const auto& paragraph : paragraphsOf(text_)) {
                for (auto& line : packWords(text::split(paragraph, " "), available, labelStyleName_)) {
                    lines.push_back(std::move(line));
                }
            }
        }
        applyLines(lines);
    }
    // Comes after the labels are in place, so that the layout arranges the new lines.
    LayoutGroup::draw();
}

void MultiLineLabel::applyLines(const std::vector<std::string>& lines) {
    applyLineLabels(*this, lines, labelStyleName_);
}

}  // namespace gui
