#pragma once

#include <string>

#include "platform/core/core.h"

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

/// Asks for the pack of a content file that was found damaged as it loaded to be fetched again. Whoever takes it on
/// sets `accepted` before the message returns, and calls `onRepaired` once that download has ended, well or not.
struct ContentRepair {
    std::string path;
    Callback<> onRepaired;
    bool accepted = false;
};

/// A 3D file that will probably be needed soon.
struct PreloadHint {
    std::string url;
    int priority = 0;
};

}  // namespace kernel
