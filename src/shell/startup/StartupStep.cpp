#include "shell/startup/StartupStep.h"

#include "kernel/analysis/Dudiz.h"

namespace shell {

void reportStep(StartupStep step, const std::string& text, bool completed) {
    kernel::Dudiz::hook().commit(kernel::Dudiz::APP_START, {static_cast<int>(step), text, completed});
}

}  // namespace shell
