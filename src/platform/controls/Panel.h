#pragma once

#include "platform/controls/Header.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace controls {

/// A scroll container between a header and an optional footer. Both are made in the first `draw`, after the styles.
class Panel : public ScrollContainer {
public:
    static constexpr auto HEADER_STYLE = "panel-header";

    using FooterFactory = Ref<LayoutGroup> (*)();

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { setAndInvalidate(title_, title, Invalid::Data); }

    /// Null until the first `draw`; the footer also without a factory.
    Header* header() const { return header_; }
    LayoutGroup* footer() const { return footer_; }
    void setHeaderStyleName(const std::string& name) { setStyled(headerStyleName_, name); }
    void setFooterFactory(FooterFactory factory) { setStyled(footerFactory_, factory); }
    /// Around header, content and footer together, whereas the padding surrounds only the content.
    void setOuterPadding(const Insets& padding) { setStyled(outerPadding_, padding); }

protected:
    /// Overrides call the base and then fill `header()` or `footer()`.
    virtual void createHeader();
    virtual void createFooter();

    void draw() override;
    Insets viewPortInsets() override;
    void childLayoutChanged(Control& child) override;
    const std::type_info& styleKind() const override { return typeid(Panel); }

    Styled<std::string> headerStyleName_{HEADER_STYLE};

private:
    void updateBars();
    void stretchBars(double panelWidth);

    std::string title_;
    Styled<FooterFactory> footerFactory_;
    Styled<Insets> outerPadding_;
    Ref<Header> header_;
    Ref<LayoutGroup> footer_;
};

/// A panel that serves as a whole screen, and has styles of its own for that.
class PanelScreen : public Panel {
public:
    static constexpr auto HEADER_STYLE = "panel-screen-header";

    PanelScreen() { headerStyleName_.value = HEADER_STYLE; }

protected:
    const std::type_info& styleKind() const override { return typeid(PanelScreen); }
};

}  // namespace controls
