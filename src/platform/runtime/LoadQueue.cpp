/*
 * Runs loads in order, at most `maxConnections_` at a time. Adding, starting, resuming and the end
 * of a load all lead to `startWaitingLoads`, which fills free places and reports when nothing is
 * left.
 */
#include "platform/runtime/LoadQueue.h"

namespace runtime {
namespace {

std::map<std::string, Ref<LoadQueue>> namedQueues;
const core::OnReset forgetQueues([] { namedQueues.clear(); });

}  // namespace

// The limit and `autoLoad` count only on the first call for a name; later calls get the existing
// queue unchanged.
LoadQueue& LoadQueue::named(const std::string& name, int maxConnections, bool autoLoad) {
    Ref<LoadQueue>& queue = namedQueues[name];
    if (!queue) queue = make<LoadQueue>(maxConnections, autoLoad);
    return *queue;
}

LoadQueue::LoadQueue(int maxConnections, bool autoLoad) : maxConnections_(maxConnections), autoLoad_(autoLoad) {}

void LoadQueue::append(Load& load) {
    waiting_.emplace_back(load);
    adopt(load);
}

void LoadQueue::prepend(Load& load) {
    waiting_.emplace_front(load);
    adopt(load);
}

void LoadQueue::start() {
    paused_ = false;
    working_ = true;
    startWaitingLoads();
}

void LoadQueue::resume() {
    paused_ = false;
    if (autoLoad_ && !waiting_.empty()) working_ = true;
    startWaitingLoads();
}

void LoadQueue::dispose() {
    // Each cancel below comes back through `release`, which now starts and reports nothing. The
    // lists are emptied before their loads are cancelled, so `release` cannot alter what is being
    // iterated.
    working_ = false;
    onAllDone.removeAll();
    for (Load* load : std::exchange(waiting_, {})) load->cancel();
    for (Load* load : std::exchange(running_, {})) load->cancel();
    std::erase_if(namedQueues, [this](const auto& entry) { return entry.second == this; });
}

void LoadQueue::adopt(Load& load) {
    load.queue_ = this;
    if (autoLoad_) working_ = true;
    startWaitingLoads();
}

void LoadQueue::release(Load& load) {
    if (!lists::removeFirst(running_, &load)) lists::removeFirst(waiting_, &load);
    startWaitingLoads();
}

void LoadQueue::startWaitingLoads() {
    if (!working_) return;
    // With a limit of 2 and three loads waiting, two start and the third waits for a `release`.
    while (!paused_ && !waiting_.empty() && lists::count(running_) < maxConnections_) {
        running_.push_back(waiting_.front());
        waiting_.pop_front();
        running_.back()->start();
    }
    if (!waiting_.empty() || !running_.empty()) return;
    // Cleared before the listeners run, so a load that one of them appends can set the queue
    // working again.
    working_ = false;
    onAllDone.emit();
}

}  // namespace runtime
