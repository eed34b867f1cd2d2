#pragma once

#include <string>
#include <vector>

namespace kernel {

/// Lists and large numbers, worded in the player's language.
struct StringUtils {
    /// "a, b and c".
    static std::string buildList(const std::vector<std::string>& elements);

    /// Shortens to one decimal from ten thousand on: "12.3k", "1.3M".
    static std::string shortenThousand(double input);
    /// Shortens only from a million on.
    static std::string shortenMillion(double input);
};

}  // namespace kernel
