#pragma once

#include "kernel/Signal.h"

namespace shell {

/// How far the start has come, in the units of `kernel::SplashBar`, and what of it the splash shows.
struct StartupProgressState {
    double amount = 0;
    /// The percentage under the bar shows once the theme can draw it.
    bool percentShown = false;
    /// Once the start's texts are loaded, the percentage is written as the player's language writes it.
    bool percentLocalized = false;
    /// A version too old hides the bar and its percentage.
    bool hidden = false;
};

/// What the start draws on: the splash that the shell shows while the start runs. The start tells it what to show,
/// and when to go.
class StartupDisplay : public virtual core::Object {
public:
    /// Raised once, when the display is laid out and can draw.
    kernel::Signal<> onReady;
    /// Raised when the display is disposed, whoever disposed it.
    kernel::Signal<> onGone;

    virtual bool isReady() const = 0;
    virtual void showProgress(const StartupProgressState& progress) = 0;
    /// Leaves the stage, for the interface's own splash has taken over.
    virtual void stepDown() = 0;
};

}  // namespace shell
