#include "gui/components/network/NetStatusPopup.h"

#include "kernel/resources/ResourceManager.h"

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

void NetStatusPopup::setInfo(std::string info) {
    info_ = std::move(info);
    if (label_) label_->setText(info_);
}

void NetStatusPopup::setShowAction(bool showAction) {
    showAction_ = showAction;
    setActionLabel(showAction ? kernel::localized("generic", "downloadStartButtonLabel") : "");
}

void NetStatusPopup::localesChanged() {
    setTitle(kernel::localized("generic", "netPopupTitle"));
    setShowAction(showAction_);
}

void NetStatusPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    label_ = add<Label>(fill(MARGIN), "small");
    label_->setWordWrap(true);
    label_->setText(info_);
}

}  // namespace gui
