#pragma once

#include "gui/toolkit.h"

namespace gui {

/// A block of text that breaks into lines at spaces to fit its width, one label per line. A "<br>" or a line feed
/// starts a new paragraph. Owners set a new text when the language changes.
class MultiLineLabel : public LayoutGroup {
public:
    /// The style goes to every line; the alignments place the lines inside the block.
    explicit MultiLineLabel(std::string labelStyleName = {}, HAlign horizontalAlign = HAlign::Center,
                            VAlign verticalAlign = VAlign::Top);
    void dispose() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void setWidth(double width) override;
    /// The block arranges its lines itself.
    void setLayout(const Layout&) override {}

    /// The texts of the lines as they were last packed.
    std::vector<std::string> lines() const;

protected:
    void draw() override;

private:
    void applyLines(const std::vector<std::string>& lines);

    std::string text_;
    std::string labelStyleName_;
    bool textDirty_ = false;
};

/// Greedy packing of words into lines narrower than `available`, measured with labels of that style. A word that does
/// not fit on a line of its own stands alone.
std::vector<std::string> packWords(std::vector<std::string> words, double available, const std::string& styleName);

/// Puts one label per line text into `group`, reusing the labels that it has.
void applyLineLabels(display::Container& group, const std::vector<std::string>& lines, const std::string& styleName);

}  // namespace gui
