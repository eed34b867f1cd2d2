#pragma once

#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace kernel {

/// The longest that a text from outside the client may be where it is shown, in code points. The texts of the game
/// server's replies and of the device's store are cut to these where they are made into records, so that no reply
/// can make a screen lay out more than it can show.
struct TextLimits {
    /// A player's name, as the change of name lets it be typed: the player's own, a rival's, a leaderboard row's.
    static constexpr std::size_t PLAYER_NAME = 32;
    /// The title of the logout notice: one line.
    static constexpr std::size_t ERROR_REASON = 100;
    /// The text of the logout notice, which scrolls.
    static constexpr std::size_t ERROR_MESSAGE = 2000;
    /// A store's pack: its name and description in a callout, its price on its tile. A store may add the game's
    /// name to the pack's.
    static constexpr std::size_t PRODUCT_TITLE = 128;
    static constexpr std::size_t PRODUCT_DESCRIPTION = 256;
    static constexpr std::size_t PRICE = 32;

    /// Never inside a character.
    static std::string cut(std::string_view whole, std::size_t limit) {
        return std::string(text::firstCodePoints(whole, limit));
    }
};

}  // namespace kernel
