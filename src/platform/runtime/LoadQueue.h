#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/Load.h"

namespace runtime {

/// Runs loads in order, no more than a given number at a time. The next load starts only after the callback of the one
/// before has returned, so that callback can still pause, reorder or dispose of the queue. Its owner must hold it.
class LoadQueue final : public virtual Object {
public:
    /// The shared queue of that name, which is made with these settings if there is none.
    static LoadQueue& named(const std::string& name, int maxConnections, bool autoLoad);

    LoadQueue(int maxConnections, bool autoLoad);

    void append(Load& load);
    /// Puts the load ahead of all that wait.
    void prepend(Load& load);

    /// Whether a load added to an idle queue starts by itself. Switching it on starts nothing.
    bool autoLoad() const { return autoLoad_; }
    void setAutoLoad(bool autoLoad) { autoLoad_ = autoLoad; }

    /// Ends a pause, and works until the queue is empty.
    void start();
    /// Starts no further load. Those on the wire run to their end.
    void pause() { paused_ = true; }
    /// Ends a pause, and works on if the queue had been started or loads automatically.
    void resume();
    bool paused() const { return paused_; }

    /// Cancels every load, and frees the queue's name.
    void dispose();

    /// The last load has ended, well or badly. A queue that is started empty raises it at once.
    Event<> onAllDone;

private:
    friend class Load;

    void adopt(Load& load);
    void release(Load& load);
    void startWaitingLoads();

    int maxConnections_;
    bool autoLoad_;
    bool working_ = false;
    bool paused_ = false;
    std::deque<Ref<Load>> waiting_;
    std::vector<Ref<Load>> running_;
};

}  // namespace runtime
