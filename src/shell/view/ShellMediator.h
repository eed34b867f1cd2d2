#pragma once

#include "platform/mvc/Mediator.h"
#include "shell/Shell.h"

namespace kernel {
struct AutoLogOutVO;
}

namespace shell {

/// Answers questions about the sign-in, and stops the log when the player is logged out.
class ShellMediator final : public mvc::Mediator<Shell> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void loginChanged(const kernel::LoginStateVO& login);
    void answerLoginState();
    void autoLogout();
};

}  // namespace shell
