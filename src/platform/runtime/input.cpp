/*
 * Passes key and pointer input on to listeners in a fixed order, through one shared `Input` that
 * is replaced on a reset, which drops its listeners.
 */
#include "platform/runtime/input.h"

#include "platform/runtime/Window.h"

namespace runtime {
namespace {

const core::OnReset forgetListeners([] { input() = {}; });

}  // namespace

void Input::pressKey(KeyEvent event) {
    keyDownCapture.emit(event);
    // Listeners get this local copy by reference, so their `preventDefault` shows here.
    if (!event.defaultPrevented) keyDown.emit(event);
    if (!event.defaultPrevented && event.key == Key::Back) window().minimize();
}

void Input::movePointer(const PointerEvent& event) {
    if (event.phase == PointerEvent::Phase::Ended) click.emit(event);
    pointer.emit(event);
}

Input& input() {
    static Input instance;
    return instance;
}

}  // namespace runtime
