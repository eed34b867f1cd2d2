/*
 * Keeps the start's progress in one state and passes the whole state to the display after each
 * change.
 */
#include "shell/startup/StartupProgress.h"

#include "kernel/startup/SplashBar.h"
#include "platform/runtime/Load.h"

namespace shell {

void StartupProgress::add(double amount) {
    state_.amount += amount;
    draw();
}

void StartupProgress::round() {
    state_.amount = numbers::round(state_.amount);
    draw();
}

void StartupProgress::follow(runtime::Load& load) {
    lastBytes_ = 0;
    load.onProgress = bind(this, [this](runtime::Load& loading) {
        const auto total = static_cast<double>(loading.bytesTotal());
        const auto loaded = static_cast<double>(loading.bytesLoaded());
        // Adds only what came since the last event: 100 and then 300 of 1000 bytes add 0.1 and
        // 0.2. A total of 0 adds nothing.
        if (total > 0) state_.amount += (loaded - lastBytes_) / total;
        lastBytes_ = loaded;
        draw();
    });
}

void StartupProgress::showPercentage() {
    // The first unit counts once, however often this is called.
    if (!state_.percentShown) {
        state_.amount += kernel::SplashBar::INIT_INITIAL_AMOUNT;
        state_.percentShown = true;
    }
    draw();
}

void StartupProgress::localizePercentage() {
    state_.percentLocalized = true;
    draw();
}

void StartupProgress::hide() {
    state_.hidden = true;
    draw();
}

}  // namespace shell
