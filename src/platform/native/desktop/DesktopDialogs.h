#pragma once

#include "platform/native/Dialogs.h"
#include "platform/native/desktop/StandIn.h"

namespace native {

/// Shows the newest open alert.
class DesktopDialogs final : public StandIn<Dialogs> {
public:
    void show(Alert& alert) override;
    void dismiss(Alert& alert) override { close(alert, Alert::NO_OPTION); }

    /// The alert that the player sees, if any.
    Alert* showing() const { return open_.empty() ? nullptr : open_.back().get(); }
    /// Answers it, as a tap on that option does.
    void choose(int option);

private:
    void close(Alert& alert, int option);

    std::vector<Ref<Alert>> open_;
};

}  // namespace native
