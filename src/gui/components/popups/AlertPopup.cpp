/*
 * Fills a one-button popup from an alert record, with localized texts for a title or button label
 * that the record leaves empty.
 */
#include "gui/components/popups/AlertPopup.h"

#include "gui/components/text/ScrollLabel.h"

namespace gui {

AlertPopup::AlertPopup() : Popup({}, false, false) {
    addStyleName("small");
}

void AlertPopup::dispose() {
    vo_ = {};
    Popup::dispose();
}

void AlertPopup::setVo(kernel::AlertVO vo) {
    vo_ = std::move(vo);
    refresh();
}

void AlertPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    label_ = add<ScrollLabel>(fill(), "small");
    refresh();
}

void AlertPopup::refresh() {
    setTitle(vo_.title.empty() ? localized("ui", "alertPopupTitle") : vo_.title);
    setActionLabel(vo_.actionLabel.empty() ? localized("ui", "buttonLabelOk") : vo_.actionLabel);
    // The label exists only after initialize(), which refreshes again and so shows a message set
    // earlier.
    if (label_) label_->setText(vo_.message);
}

}  // namespace gui
