/*
 * Takes a finished id off the list or puts an unfinished one back once; without a list it just
 * reports the mark.
 */
#include "net/model/quest/MiniGameProxy.h"

#include "net/model/services/QuestServicesProxy.h"

namespace net {

void MiniGameProxy::mark(const std::string& id, bool done) {
    if (notSeen_) {
        if (done) {
            lists::removeFirst(*notSeen_, id);
        } else if (!lists::contains(*notSeen_, id)) {
            notSeen_->push_back(id);
        }
    }
    proxy<QuestServicesProxy>().markMiniGame(id, done);
}

}  // namespace net
