/*
 * Links the shell view to the kernel's messages: a change of login in the view goes out as
 * RESPONSE_LOGIN_STATE, and a request for the state gets the same message, filled with what the
 * view holds at that moment.
 */
#include "shell/view/ShellMediator.h"

#include "kernel/messages/KernelNotifications.h"
#include "shell/ShellModule.h"

namespace shell {

using kernel::KernelNotifications;

void ShellMediator::onRegister() {
    view().onLoginChanged.add(bind(this, &ShellMediator::loginChanged));
    addKernelHandler(KernelNotifications::AUTO_LOGOUT, bind(this, &ShellMediator::autoLogout));
    addKernelHandler(KernelNotifications::REQUEST_LOGIN_STATE, bind(this, &ShellMediator::answerLoginState));
}

void ShellMediator::onRemove() {
    view().onLoginChanged.remove(bind(this, &ShellMediator::loginChanged));
}

void ShellMediator::loginChanged(const kernel::LoginStateVO& login) {
    sendKernel(KernelNotifications::RESPONSE_LOGIN_STATE, login);
}

void ShellMediator::answerLoginState() {
    sendKernel(KernelNotifications::RESPONSE_LOGIN_STATE, view().login());
}

void ShellMediator::autoLogout() {
    // Without a module the message is dropped, so an early logout does nothing.
    if (ShellModule* core = view().core()) core->autoLogout();
}

}  // namespace shell
