#pragma once

#include "platform/native/Dialogs.h"
#include "platform/native/desktop/StandIn.h"

namespace runtime {
struct KeyEvent;
}

namespace native {

class AlertView;

/// Shows the newest open alert on top of the 2D stage, since the desktop's own message boxes would block the loop.
class DesktopDialogs final : public StandIn<Dialogs> {
public:
    void show(Alert& alert) override;
    void dismiss(Alert& alert) override { close(alert, Alert::NO_OPTION); }

    /// The alert that the player sees, if any.
    Alert* showing() const { return open_.empty() ? nullptr : open_.back().get(); }
    /// Answers it, as a tap on that option does. `Alert::NO_OPTION` cancels it, if it allows that.
    void choose(int option);

private:
    void close(Alert& alert, int option);
    void refreshView();
    void onKeyDown(runtime::KeyEvent& event);

    std::vector<Ref<Alert>> open_;
    Ref<AlertView> view_;
};

}  // namespace native
