/*
 * Keeps a short queue of replies for each player, newest at the back, and searches it by key.
 */
#include "devserver/state/AnsweredCalls.h"

#include <algorithm>

namespace devserver {

const AnsweredCalls::Answered* AnsweredCalls::find(const std::string& playerId, const std::string& key) const {
    const auto player = byPlayer_.find(playerId);
    if (player == byPlayer_.end()) return nullptr;
    const auto found = std::ranges::find(player->second, key, &Answered::key);
    // The pointer leads into the queue, so it must be used before the next remember, which may
    // drop that entry.
    return found == player->second.end() ? nullptr : &*found;
}

void AnsweredCalls::remember(const std::string& playerId, Answered answered) {
    std::deque<Answered>& calls = byPlayer_[playerId];
    calls.push_back(std::move(answered));
    if (calls.size() > KEPT_PER_PLAYER) calls.pop_front();
}

}  // namespace devserver
