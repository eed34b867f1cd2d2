#pragma once

#include <string>

namespace kernel {

/// The version of the running application, such as "1.4.2". The sign-in view sets it when it is made.
struct Versions {
    static inline std::string APP;
};

}  // namespace kernel
