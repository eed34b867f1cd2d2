#pragma once

#include <deque>
#include <map>
#include <string>

namespace devserver {

/// The latest replies of each player, by the key that the client gave each call. A call that comes again under its
/// key, because its reply was lost on the way, is answered as it was the first time and is not carried out again.
class AnsweredCalls {
public:
    /// A client has one call under way at a time, so this leaves room for several devices of one player.
    static constexpr std::size_t KEPT_PER_PLAYER = 64;

    struct Answered {
        std::string key;
        /// As in "UserService/openChest".
        std::string call;
        /// A key may only come again with the same call and request.
        std::size_t requestHash = 0;
        std::string reply;
    };

    /// Null when the player has answered no call of that key, or has forgotten it.
    const Answered* find(const std::string& playerId, const std::string& key) const;
    /// Forgets the player's oldest calls beyond `KEPT_PER_PLAYER`.
    void remember(const std::string& playerId, Answered answered);

private:
    std::map<std::string, std::deque<Answered>> byPlayer_;
};

}  // namespace devserver
