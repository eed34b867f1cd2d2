/*
 * Shows the logout notice, drops the loader if one is registered, and only then stops the layers,
 * which would otherwise refuse the notice.
 */
#include "gui/controller/core/AutoLogoutCommand.h"

#include "gui/GUINotifications.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/model/LoaderProxy.h"

namespace gui {

void AutoLogoutCommand::execute(const kernel::AutoLogOutVO& vo) {
    send(GUINotifications::ADD_ERROR_SCREEN, make<AutoLogoutPopup>(vo));
    if (auto* loader = findProxy<LoaderProxy>()) loader->killLoader();
    send(GUINotifications::KILL_UI_HANDLING);
}

}  // namespace gui
