/*
 * Shows a network notice whose text comes from a locale key, with an optional action button. The
 * key and the resolved text are both kept, so the text can be set before the label exists and
 * looked up again when the language changes.
 */
#include "gui/components/network/NetStatusPopup.h"

#include "kernel/resources/ResourceManager.h"
#include "platform/core/text.h"

namespace gui {
namespace {

constexpr double MARGIN = 10;

}  // namespace

NetStatusPopup::NetStatusPopup()
    : Popup(kernel::localized("generic", "netPopupTitle"), /*addImmediately=*/false, /*showClose=*/false) {
    addStyleName("small");
    setElement(kernel::ElementE::FIRE);
    setRarity(kernel::RarityE::LEGENDARY);
}

void NetStatusPopup::setInfoKey(std::string key) {
    infoKey_ = std::move(key);
    showInfo();
}

void NetStatusPopup::showInfo() {
    // An empty key gives an empty message without a lookup. The locale texts mark line breaks with
    // <br>, which becomes a newline for the label.
    info_ = infoKey_.empty() ? "" : text::replaceAll(kernel::localized("generic", infoKey_), "<br>", "\n");
    if (label_) label_->setText(info_);
}

void NetStatusPopup::setShowAction(bool showAction) {
    showAction_ = showAction;
    setActionLabel(showAction ? kernel::localized("generic", "downloadStartButtonLabel") : "");
}

void NetStatusPopup::localesChanged() {
    setTitle(kernel::localized("generic", "netPopupTitle"));
    // Passing the stored flag again changes no state, but fetches the button's label in the new
    // language.
    setShowAction(showAction_);
    showInfo();
}

void NetStatusPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    label_ = add<Label>(fill(MARGIN), "small");
    label_->setWordWrap(true);
    label_->setText(info_);
}

}  // namespace gui
