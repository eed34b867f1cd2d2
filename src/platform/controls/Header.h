#pragma once

#include "platform/controls/LayoutGroup.h"
#include "platform/display/TextFormat.h"

namespace display {
class TextField;
}

namespace controls {

/// A bar with a row of items at either end and a title in the middle, which shrinks rather than run into them. Rows
/// too wide for the bar together shrink as well.
class Header : public Control {
public:
    Header();
    ~Header() override;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { setAndInvalidate(title_, title, Invalid::Data); }
    /// A picture just left of the title, moved by `offset` from there; null takes it away.
    void setTitleIcon(display::DisplayObject* icon, display::Point offset = {});
    display::DisplayObject* titleIcon() const { return titleIcon_; }
    /// The rows to add items to, from left to right.
    LayoutGroup& leftItems() const { return *left_; }
    LayoutGroup& rightItems() const { return *right_; }

    /// Between the items of a row.
    void setGap(double gap) { setStyled(gap_, gap); }
    /// Between the title and the rows.
    void setTitleGap(double gap) { setStyled(titleGap_, gap); }
    const display::TextFormat& titleFormat() const { return format_.value; }
    void setTitleFormat(const display::TextFormat& format) { setStyled(format_, format); }
    void setTitleEffect(const display::TextEffect& effect) { setStyled(effect_, effect); }
    using Control::padding;
    using Control::setPadding;

protected:
    void draw() override;
    void childLayoutChanged(Control& row) override;
    const std::type_info& styleKind() const override { return typeid(Header); }

private:
    void fitRows();

    std::string title_;
    Styled<double> gap_;
    Styled<double> titleGap_;
    Styled<display::TextFormat> format_;
    Styled<display::TextEffect> effect_;
    Ref<display::TextField> field_;
    Ref<display::DisplayObject> titleIcon_;
    display::Point titleIconOffset_;
    Ref<LayoutGroup> left_;
    Ref<LayoutGroup> right_;
};

}  // namespace controls
