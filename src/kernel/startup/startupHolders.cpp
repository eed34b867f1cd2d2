/*
 * Defines the application version; a reset empties it and puts the rounding factor back to 2.
 */
#include "kernel/startup/SplashBar.h"
#include "kernel/startup/Versions.h"
#include "platform/core/ResetList.h"

namespace kernel {

std::string Versions::APP;

namespace {

const core::OnReset forgetStartup([] {
    Versions::APP.clear();
    SplashBar::ROUND_FACTOR = 2;
});

}  // namespace
}  // namespace kernel
