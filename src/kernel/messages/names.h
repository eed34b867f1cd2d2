#pragma once

#include "platform/mvc/Actor.h"

namespace kernel {

struct ModuleNames {
    static constexpr auto MODULE_SHELL = "MODULE_SHELL";
    static constexpr auto MODULE_NET = "MODULE_NET";
    static constexpr auto MODULE_IMPACT = "MODULE_IMPACT";
    static constexpr auto MODULE_ENGINE = "MODULE_ENGINE";
    static constexpr auto MODULE_UI = "MODULE_UI";
};

/// Only the kernel scope carries messages. A module's own scope is its key among the members of a phase.
struct ScopeNames {
    static constexpr std::string_view SCOPE_KERNEL = mvc::KERNEL_SCOPE;
    static constexpr std::string_view SCOPE_LOGIC = "SCOPE_LOGIC";
    static constexpr std::string_view SCOPE_SHELL = "SCOPE_SHELL";
    static constexpr std::string_view SCOPE_NET = "SCOPE_NET";
    static constexpr std::string_view SCOPE_IMPACT = "SCOPE_IMPACT";
    static constexpr std::string_view SCOPE_ENGINE = "SCOPE_ENGINE";
    static constexpr std::string_view SCOPE_UI = "SCOPE_UI";
};

}  // namespace kernel
