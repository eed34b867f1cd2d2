/*
 * Fills a small popup with a title, an action label and a centred text in the player's language.
 */
#include "gui/components/download/DownLoadPopup.h"

#include "gui/components/text/MultiLineLabel.h"

namespace gui {

DownLoadPopup::DownLoadPopup(kernel::RarityE rarity) : Popup(localized("ui", "downloadPopupTitle")) {
    addStyleName("small");
    setRarity(rarity);
    setActionLabel(localized("ui", "buttonLabelDownload"));
}

void DownLoadPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    content_ = make<MultiLineLabel>("small", HAlign::Center, VAlign::Middle);
    place(*content_, fill());
    // The constructor has set title and action label already, but the content can only be written
    // now that its label exists.
    localesChanged();
}

void DownLoadPopup::localesChanged() {
    setTitle(localized("ui", "downloadPopupTitle"));
    setActionLabel(localized("ui", "buttonLabelDownload"));
    if (content_) content_->setText(localized("ui", "downloadPopupContent"));
}

}  // namespace gui
