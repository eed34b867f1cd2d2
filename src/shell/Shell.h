#pragma once

#include <optional>

#include "gui/components/core/DisplayLayers.h"
#include "kernel/Signal.h"
#include "kernel/vo/common/StartupVO.h"
#include "kernel/vo/user/AccountRecords.h"

namespace runtime {
struct KeyEvent;
}

namespace shell {

class ShellModule;

/// The root of the 2D display list, with its six layers. Once it has both the 3D scene and the start parameters, it
/// creates the shell module, which starts the other modules.
class Shell final : public gui::DisplayLayers {
public:
    /// Null until the start.
    ShellModule* core() const { return core_; }

    /// Only the first start parameters count.
    void setStartParameter(const kernel::StartParameters& parameters);
    void setScene(Object& scene);

    /// Set by the sign-in before the start parameters.
    Ref<kernel::IDownloadManager> downloadManager;

    const std::optional<kernel::LoginStateVO>& login() const { return login_; }
    void setLogin(const kernel::LoginStateVO& login);
    kernel::Signal<kernel::LoginStateVO> onLoginChanged;

    /// Gives the back key to the newest popup or screen, when one can take it.
    void onKey(runtime::KeyEvent& event);

private:
    void tryToStart();

    Ref<ShellModule> core_;
    std::optional<kernel::StartParameters> startParameter_;
    Ref<Object> scene_;
    std::optional<kernel::LoginStateVO> login_;
};

}  // namespace shell
