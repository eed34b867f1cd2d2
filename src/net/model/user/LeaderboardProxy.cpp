/*
 * Asks the server for the leaderboard, turns the reply into rows, announces them and holds them
 * until a timer drops them. `requestList` starts the round, `onEntries` hands its rows to
 * `setList`, and the timer ends in `clearList`, which starts the next round when reloading is on.
 * The loader taken by a request is given back by whichever reply handler runs.
 */
#include "net/model/user/LeaderboardProxy.h"

#include "domain/proto/account.pb.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LeaderboardVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/settings/SharedObjectProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/utils/PersonUtils.h"

namespace net {

using namespace kernel;

void LeaderboardProxy::setList(Rows rows) {
    list_ = std::move(rows);
    sendKernel(KernelNotifications::RESPONSE_LEADERBOARD, *list_);
    // Stops the timer of the previous rows, so that the new ones get their full time: a setting of
    // 5 gives 300,000 ms from here.
    clearing_.cancel();
    const int minutes = proxy<SharedObjectProxy>().settings().leaderboardCacheTime;
    clearing_ = runtime::setTimeout(bind(this, &LeaderboardProxy::clearList), minutes * MINUTE_MS);
}

void LeaderboardProxy::clearList() {
    clearing_.cancel();
    list_.reset();
    if (reloadOnClear_) requestList();
}

void LeaderboardProxy::requestList() {
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    proxy<UserServicesProxy>().leaderboard(bind(this, &LeaderboardProxy::onEntries),
                                           bind(this, &LeaderboardProxy::onFailure));
}

void LeaderboardProxy::onEntries(const std::vector<domain::LeaderboardEntry>& entries) {
    const auto& user = *proxy<UserProxy>().userVO();
    const auto levels = proxy<UserConfigLoaderProxy>().level();
    Rows rows;
    int position = 0;
    for (const auto& entry : entries) {
        // Ranks follow the order of the reply, starting at 1; only the previous rank is read from
        // the entry.
        ++position;
        const auto previous = static_cast<int>(entry.previous_rank());
        // The player's own row takes person and country from the local user, not from the entry.
        if (entry.id() == user.person().id()) {
            rows.push_back(make<LeaderboardVO>(user.person(), text::toLower(user.country), position, previous));
        } else {
            auto person = PersonUtils::createVoFromLeaderboardDto(entry, levels);
            rows.push_back(make<LeaderboardVO>(*person, text::toLower(entry.country_code()), position, previous));
        }
    }
    setList(std::move(rows));
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
}

void LeaderboardProxy::onFailure() {
    sendKernel(KernelNotifications::RELEASE_LOADER, LOADER_HOLDER);
}

void LeaderboardProxy::onRemove() {
    // Must precede `clearList`, which would otherwise send a new request during removal.
    reloadOnClear_ = false;
    clearList();
}

}  // namespace net
