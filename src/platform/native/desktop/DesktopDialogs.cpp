#include "platform/native/desktop/DesktopDialogs.h"

namespace native {

void DesktopDialogs::show(Alert& alert) {
    if (!lists::contains(open_, &alert)) open_.emplace_back(alert);
}

void DesktopDialogs::choose(int option) {
    Alert* alert = showing();
    if (alert && (option != Alert::NO_OPTION || alert->cancelable)) close(*alert, option);
}

void DesktopDialogs::close(Alert& alert, int option) {
    if (!lists::removeFirst(open_, &alert)) return;
    alert.onClosed.emit(option);
}

}  // namespace native
