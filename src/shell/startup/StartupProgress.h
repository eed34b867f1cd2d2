#pragma once

#include "shell/startup/StartupDisplay.h"

namespace runtime {
class Load;
}

namespace shell {

/// The start's progress, as the splash's bar shows it: a whole unit for each step of the start, and the share of the
/// bytes that its two loads have brought, the version file and the sign-in.
class StartupProgress final : public core::Object {
public:
    explicit StartupProgress(StartupDisplay& display) : display_(display) {}

    void add(double amount);
    /// To the nearest whole unit, once a load is over.
    void round();
    /// Adds a load's share as its bytes arrive.
    void follow(runtime::Load& load);

    /// The theme can draw the percentage: it shows from now on, and counts as the first unit.
    void showPercentage();
    void localizePercentage();
    void hide();

private:
    void draw() {
        if (StartupDisplay* display = display_) display->showProgress(state_);
    }

    /// The display list owns the display; it goes when it steps down.
    Weak<StartupDisplay> display_;
    StartupProgressState state_;
    double lastBytes_ = 0;
};

}  // namespace shell
