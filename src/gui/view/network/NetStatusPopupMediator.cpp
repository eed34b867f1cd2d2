/*
 * Shows, updates and hides the popup about a missing connection. The command fills the popup,
 * attaches the mediator and adds it as an error screen; from then on kernel notifications refresh
 * its text or take it down.
 */
#include "gui/view/network/NetStatusPopupMediator.h"

#include "gui/GUINotifications.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/Net.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

// A connection without WLAN gets "downloadNeedWLAN" and the action button; no connection gets
// "netNeeded" without it, as there is nothing to accept. With both present the popup keeps its
// last text.
void explain(NetStatusPopup& popup, const kernel::NetStatus& status) {
    if (status.net && status.wlan) return;
    popup.setInfoKey(status.net ? "downloadNeedWLAN" : "netNeeded");
    popup.setShowAction(status.net);
}

}  // namespace

void ShowNetStatusPopupCommand::execute(const kernel::NetStatus& status) {
    const auto popup = make<NetStatusPopup>();
    explain(*popup, status);
    mediate<NetStatusPopupMediator>(*popup);
    send(GUINotifications::ADD_ERROR_SCREEN, popup);
}

void NetStatusPopupMediator::onRegister() {
    view().onAction.add(bind(this, &NetStatusPopupMediator::acceptCellularNetwork));
    addKernelHandler(KernelNotifications::UPDATE_NET_STATUS_POPUP, bind(this, &NetStatusPopupMediator::update));
    addKernelHandler(KernelNotifications::HIDE_NET_STATUS_POPUP, bind(this, &NetStatusPopupMediator::hide));
}

void NetStatusPopupMediator::acceptCellularNetwork() {
    // Set before the status is queried, so the query already runs under the new setting.
    kernel::Net::transmitter()->setAvoidWlan(true);
    kernel::Net::transmitter()->status();
}

void NetStatusPopupMediator::update(const kernel::NetStatus& status) {
    explain(view(), status);
}

void NetStatusPopupMediator::hide() {
    view().onAction.remove(bind(this, &NetStatusPopupMediator::acceptCellularNetwork));
    send(GUINotifications::REMOVE_ERROR_SCREEN, &view());
    unmediate(view());
}

}  // namespace gui
