/*
 * Adds each line to the whole text, then hands it to the sink or queues it until one is attached.
 */
#include "kernel/combat/BattleLog.h"

namespace kernel {
namespace {

const core::OnReset forgetLog([] { BattleLog::instance() = {}; });

}  // namespace

BattleLog& BattleLog::instance() {
    static BattleLog log;
    return log;
}

void BattleLog::addToLog(const std::string& line, int side, int level) {
    wholeText_.append("\n").append(line);
    if (sink_) {
        sink_(line, side, level);
    } else {
        waiting_.push_back({line, side, level});
    }
}

void BattleLog::addCallback(const Sink& sink) {
    sink_ = sink.weak();
    if (!sink) return;
    // The queue is emptied before the first call, so a line logged from inside the sink cannot
    // disturb this loop.
    for (const auto& entry : std::exchange(waiting_, {})) sink(entry.line, entry.side, entry.level);
}

void BattleLog::clean() {
    waiting_.clear();
    wholeText_.clear();
}

}  // namespace kernel
