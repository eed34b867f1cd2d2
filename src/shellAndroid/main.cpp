#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"
#include "shellAndroid/AndroidMain.h"

// The client takes no command line: its folders and its server come from the QUORBITS_* environment variables.
int main() {
    // A second game on the same storage ends before it opens a window.
    if (!shellAndroid::AndroidMain::holdStorage()) return runtime::exitStatus();
    runtime::window().open();
    const Ref<shellAndroid::AndroidMain> application = make<shellAndroid::AndroidMain>();
    runtime::run();
    return runtime::exitStatus();
}
