/*
 * Shows the chamber and sends a tapped slot on to the right view. The command raises the loader,
 * the mediator asks for the chamber, and the answer fills the list and releases the loader.
 */
#include "gui/view/chest/ChamberScreenMediator.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/vo/chest/ChamberSlotVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowChamberScreenCommand::execute() {
    // `handleChamber` releases the loader under this same holder name; the two must match.
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    add<ChamberScreenMediator>(ChamberScreen::SCREEN_ID, *make<ChamberScreen>());
}

void ChamberScreenMediator::onRegister() {
    view().onOpen.add(bind(this, &ChamberScreenMediator::open));
    // In place before the request is sent, so an immediate answer is caught.
    addKernelHandler(KernelNotifications::RESPONSE_CHAMBER, bind(this, &ChamberScreenMediator::handleChamber));
    ScreenMediatorBase::onRegister();
    sendKernel(KernelNotifications::REQUEST_CHAMBER);
    sendKernel(KernelNotifications::TUTORIAL_CHAMBER_SCREEN, {});
}

void ChamberScreenMediator::handleShown() {
    ScreenMediatorBase::handleShown();
    sendKernel(KernelNotifications::TUTORIAL_CHAMBER_SCREEN, {});
}

void ChamberScreenMediator::handleChamber(const kernel::ChamberMap& chamber) {
    // A filled list is left as it is by later answers. If no slot qualified, the next answer tries
    // again.
    if (view().slots().empty()) {
        std::vector<Ref<kernel::ChamberSlotVO>> listed;
        for (const auto& slot : chamber.values()) {
            if (slot->free && !slot->locked()) listed.push_back(slot);
        }
        std::ranges::stable_sort(listed, {}, [](const auto& slot) { return slot->id(); });
        view().setSlots(std::move(listed));
    }
    // Outside the condition, so the loader goes even when the list is empty or already filled.
    sendKernel(KernelNotifications::RELEASE_LOADER, ShowChamberScreenCommand::LOADER_HOLDER);
}

void ChamberScreenMediator::open(kernel::ChamberSlotVO* slot) {
    kernel::ChestVO* chest = slot ? slot->chest() : nullptr;
    // An empty slot, or a chest whose `collect()` is true, ignores the tap.
    if (!chest || chest->collect()) return;
    if (chest->open()) return send(GUINotifications::SHOW_CHEST_OPENING_SCREEN, slot);
    send(GUINotifications::SHOW_CHEST_POPUP, slot);
}

}  // namespace gui
