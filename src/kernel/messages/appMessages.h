#pragma once

#include <string>

// Payloads of the messages about the start, the network and the 3D assets.

namespace kernel {

struct SplashProgress {
    double current = 0;
    double max = 0;
};

struct NetStatus {
    bool net = false;
    bool wlan = false;
};

/// A 3D file that will probably be needed soon.
struct PreloadHint {
    std::string url;
    int priority = 0;
};

}  // namespace kernel
