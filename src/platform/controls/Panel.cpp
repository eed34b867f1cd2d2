/*
 * Puts a header and an optional footer around the scrolled content by reserving their heights in
 * the view port's insets. Each draw makes and updates the bars, lets the scroll container lay
 * itself out between them, and then positions them by the panel's final size.
 */
#include "platform/controls/Panel.h"

namespace controls {

void Panel::createHeader() {
    header_ = make<Header>();
    Container::addChild(*header_);
}

void Panel::createFooter() {
    footer_ = footerFactory_.value();
    Container::addChild(*footer_);
}

void Panel::draw() {
    updateBars();
    // The bars need their width before the base draws, since that may change the heights that
    // viewPortInsets reports. An unset width is skipped, and the call after the base draw uses the
    // width that came out.
    stretchBars(explicitWidth());
    ScrollContainer::draw();
    stretchBars(actualWidth());

    const Insets& outer = outerPadding_.value;
    header_->setPosition(outer.left, outer.top);
    if (footer_) footer_->setPosition(outer.left, actualHeight() - outer.bottom - footer_->height());
}

void Panel::updateBars() {
    if (!header_) createHeader();
    if (!footer_ && footerFactory_.value) createFooter();
    header_->setStyleName(headerStyleName_.value);
    header_->setTitle(title_);
}

void Panel::stretchBars(double panelWidth) {
    if (!isSet(panelWidth)) return;
    for (Control* bar : std::initializer_list<Control*>{header_, footer_}) {
        if (!bar) continue;
        bar->setWidth(panelWidth - outerPadding_.value.horizontal());
        bar->validate();
    }
}

Insets Panel::viewPortInsets() {
    const Insets& outer = outerPadding_.value;
    // An outer top of 10, a header 40 high and a top padding of 5 start the content at 55.
    return {outer.top + validatedSize(*header_).height + padding().top, outer.right + padding().right,
            outer.bottom + (footer_ ? validatedSize(*footer_).height : 0) + padding().bottom,
            outer.left + padding().left};
}

void Panel::childLayoutChanged(Control&) {
    // The panel resizes its bars in its own draw, which must not invalidate it again.
    if (!isValidating()) invalidate(Invalid::Layout);
}

}  // namespace controls
