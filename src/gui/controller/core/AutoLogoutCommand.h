#pragma once

#include "kernel/log/LogVO.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Puts the logout notice above everything on "AUTO_LOGOUT", lets the loading screen go, and stops the layers from
/// taking further views.
class AutoLogoutCommand final : public mvc::Command<kernel::AutoLogOutVO> {
public:
    void execute(const kernel::AutoLogOutVO& vo) override;
};

}  // namespace gui
