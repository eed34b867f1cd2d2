#pragma once

#include <string>
#include <string_view>

#include "kernel/utils/TextLimits.h"
#include "platform/core/text.h"

namespace kernel {

/// Which names the server takes for a player, so that the change-name popup and the dev server judge a name alike:
/// its length counts code points and leaves out the blanks at either end, which the server drops.
struct PlayerName {
    static constexpr std::size_t MINIMUM = 2;
    static constexpr std::size_t MAXIMUM = TextLimits::PLAYER_NAME;

    /// The name as the server keeps it.
    static std::string kept(std::string_view typed) { return text::trim(typed); }
    /// The length that the limits are held to.
    static std::size_t length(std::string_view typed) { return text::toCodePoints(kept(typed)).size(); }
    static bool taken(std::string_view typed) {
        const std::size_t counted = length(typed);
        return counted >= MINIMUM && counted <= MAXIMUM;
    }
};

}  // namespace kernel
