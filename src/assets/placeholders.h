#pragma once

#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace assets {

/// Replaces "{X}", "{x}" and "{D}" in an asset path. `device` is the device's folder, with its slash.
inline std::string expandPlaceholders(std::string_view path, const std::string& device, double scaleFactor) {
    const std::string factor = numbers::toText(scaleFactor) + "x";
    const std::string sized = text::replaceAll(text::replaceAll(path, "{X}", device + factor), "{x}", factor);
    return text::replaceAll(sized, "{D}", device);
}

}  // namespace assets
