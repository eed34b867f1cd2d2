/*
 * Holds back the start until both the parameters and the scene have arrived, in either order: each
 * setter calls tryToStart, and the one that completes the pair creates the module.
 */
#include "shell/Shell.h"

#include "kernel/utils/DeviceBack.h"
#include "platform/runtime/input.h"
#include "shell/ShellModule.h"

namespace shell {

void Shell::setStartParameter(const kernel::StartParameters& parameters) {
    if (startParameter_) return;
    startParameter_ = parameters;
    tryToStart();
}

void Shell::setScene(Object& scene) {
    scene_ = scene;
    tryToStart();
}

void Shell::setLogin(const kernel::LoginStateVO& login) {
    login_ = login;
    onLoginChanged.execute(login);
}

void Shell::tryToStart() {
    // The modules start once; a scene set again later changes nothing.
    if (!startParameter_ || !scene_ || core_) return;
    // Stored before startup runs, so a call that comes back here during the start stops at the
    // guard.
    core_ = make<ShellModule>();
    core_->startup(*this, *startParameter_, *scene_, downloadManager);
}

void Shell::onKey(runtime::KeyEvent& event) {
    if (event.key != runtime::Key::Back || !kernel::DeviceBack::canUseBack()) return;
    event.preventDefault();
    kernel::DeviceBack::goBack();
}

}  // namespace shell
