#pragma once

#include <string>

namespace kernel {

/// The version of the running application, such as "1.4.2". The shell's start sets it as it begins.
struct Versions {
    /// Defined beside its reset, so that every program that reads or sets it links that reset too.
    static std::string APP;
};

}  // namespace kernel
