/*
 * Sends a step of the start as an analytics event, with the enum's number as its id.
 */
#include "shell/startup/StartupStep.h"

#include "kernel/analysis/Dudiz.h"

namespace shell {

void reportStep(StartupStep step, const std::string& text, bool completed) {
    kernel::Dudiz::hook().commit(
        kernel::Dudiz::AppStart{.id = static_cast<int>(step), .step = text, .completed = completed});
}

}  // namespace shell
