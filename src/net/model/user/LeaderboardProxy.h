#pragma once

#include <optional>
#include <vector>

#include "domain/fwd.h"
#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"
#include "platform/runtime/EventLoop.h"

namespace net {

/// The leaderboard as the server last gave it, kept for the cache time of the player's settings so that opening it
/// again does not ask the server again.
class LeaderboardProxy final : public mvc::Proxy {
public:
    static constexpr auto LOADER_HOLDER = "leaderboard";

    using Rows = std::vector<Ref<kernel::LeaderboardVO>>;

    /// Absent while nothing is cached.
    const std::optional<Rows>& list() const { return list_; }
    /// Announces the rows as `RESPONSE_LEADERBOARD` and keeps them for the cache time.
    void setList(Rows rows);
    /// Drops the rows, and asks again at once when `reloadOnClear` is set.
    void clearList();
    void requestList();

    bool reloadOnClear() const { return reloadOnClear_; }
    void setReloadOnClear(bool reload) { reloadOnClear_ = reload; }

private:
    static constexpr double MINUTE_MS = 60'000;

    void onRemove() override;
    void onEntries(const std::vector<domain::LeaderboardEntry>& entries);
    void onFailure();

    std::optional<Rows> list_;
    runtime::Timer clearing_;
    bool reloadOnClear_ = false;
};

}  // namespace net
