#pragma once

#include <span>
#include <string_view>

// How much of each kind of record one reply of the game server may hold.

namespace domain {

/// The most records of one kind that a reply may hold, all its lists together. A record that is a message is of the
/// kind named by its type ("Monster"); a text in a list is of the kind named by its list ("User.tutorials"); a field
/// that the schema does not list, which the message keeps, is of the kind UNLISTED_FIELD.
struct RecordCeiling {
    std::string_view kind;
    int most;
};

inline constexpr std::string_view UNLISTED_FIELD = "UnlistedField";

/// Every kind of record that a reply of the game server lists, each with its ceiling.
std::span<const RecordCeiling> replyCeilings();

}  // namespace domain
