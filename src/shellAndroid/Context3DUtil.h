#pragma once

#include <string>

#include "platform/core/core.h"

namespace shellAndroid {

/// Finds the best GPU profile that the device supports. A profile that fails gives way to the next weaker one after
/// 100 ms: "baselineExtended", then "baseline", then "baselineConstrained". Only one probe runs at a time.
struct Context3DUtil {
    /// Calls back once: with the profile that worked and true, or with the last one tried and false. Without a
    /// callback, a failure throws.
    static void supportsProfile(const std::string& profile, const Callback<std::string, bool>& callback);
};

}  // namespace shellAndroid
