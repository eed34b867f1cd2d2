/*
 * Opens the download popup for a rarity and, when the player agrees, locks the loader, starts the
 * download and closes the popup.
 */
#include "gui/view/download/DownLoadPopupMediator.h"

namespace gui {

namespace {

constexpr auto LOADER_HOLDER = "download";

}  // namespace

void ShowDownLoadPopupCommand::execute(const kernel::RarityE& rarity) {
    mediate<DownLoadPopupMediator>(*make<DownLoadPopup>(rarity));
}

void DownLoadPopupMediator::onAction() {
    // The lock comes before the start, since a start that needs no packs may end before its
    // message returns.
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    sendKernel(KernelNotifications::START_DOWN_LOAD);
    PopupMediatorBase::onClose();
}

}  // namespace gui
