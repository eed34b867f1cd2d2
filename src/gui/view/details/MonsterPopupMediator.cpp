/*
 * Opens the monster popup once its atlases are loaded, and on registration asks for the full
 * record through the request that fits the monster's ownership.
 */
#include "gui/view/details/MonsterPopupMediator.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

using kernel::ComplexityE;
using kernel::KernelNotifications;
using kernel::OwnershipE;

}  // namespace

// Without a monster no popup is made.
void ShowMonsterPopupCommand::execute(kernel::MonsterVO* monster) {
    if (!monster) return;
    loadAndMediate<MonsterPopupMediator>(*make<MonsterPopup>(monster));
}

void MonsterPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    auto* monster = view().monster();
    if (!monster) return;
    kernel::RequestMonstersVO request{.source = std::vector<std::string>{monster->id()},
                                      .complexity = ComplexityE::HIGH};
    // A wild monster is always shown as an opponent, with the equipment it would bring to a fight.
    if (monster->ownership == OwnershipE::FREE) {
        // Set before sending, and for free monsters alone; the other requests keep the field's
        // default.
        request.useUserSide = false;
        return sendKernel(KernelNotifications::REQUEST_FREE_MONSTERS, request);
    }
    // Checked after the free branch, so a free monster is asked for even at HIGH, while an owned
    // or opposing one at HIGH sends nothing.
    if (monster->complexity() == ComplexityE::HIGH) return;
    if (monster->ownership == OwnershipE::USER)
        sendKernel(KernelNotifications::REQUEST_USER_MONSTERS, request);
    else
        sendKernel(KernelNotifications::REQUEST_PVP_MONSTERS, request);
}

}  // namespace gui
