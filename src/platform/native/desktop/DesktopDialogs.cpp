/*
 * Keeps the open alerts in order of opening and rebuilds a single view for the newest after each
 * change. Taps and the Back key both go through `choose` to `close`. There the alert is dropped
 * first and its listeners told last.
 */
#include "platform/native/desktop/DesktopDialogs.h"

#include "platform/display/Stage.h"
#include "platform/native/desktop/AlertView.h"
#include "platform/runtime/input.h"

namespace native {

void DesktopDialogs::show(Alert& alert) {
    if (lists::contains(open_, &alert)) return;
    open_.emplace_back(alert);
    runtime::input().keyDownCapture.add(bind(this, &DesktopDialogs::onKeyDown));
    refreshView();
}

void DesktopDialogs::choose(int option) {
    Alert* alert = showing();
    if (alert && (option != Alert::NO_OPTION || alert->cancelable)) close(*alert, option);
}

void DesktopDialogs::close(Alert& alert, int option) {
    if (!lists::removeFirst(open_, &alert)) return;
    // Redrawn before the event goes out, so a handler that shows another alert finds the list and
    // view in step.
    refreshView();
    alert.onClosed.emit(option);
}

void DesktopDialogs::refreshView() {
    if (view_) std::exchange(view_, nullptr)->removeFromParent(true);
    display::Stage* stage = display::Stage::current();
    if (showing() && stage) view_ = stage->add<AlertView>(*showing(), bind(this, &DesktopDialogs::choose));
}

void DesktopDialogs::onKeyDown(runtime::KeyEvent& event) {
    if (!showing()) return;
    event.preventDefault();
    if (event.key == runtime::Key::Back) choose(Alert::NO_OPTION);
}

}  // namespace native
