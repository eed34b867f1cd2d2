/*
 * Keeps one shared set of time logs. Starting a log sets its start time and makes its id current;
 * each added line is stamped with the milliseconds since then and traced; closing clears the
 * current id. Lines are also stored and announced to observers, but only while a closer is
 * registered. Stored lines outlast the closing, until their id is started again or the state is
 * reset.
 */
#include "kernel/log/DebugUtils.h"

#include <fmt/format.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"

namespace kernel {
namespace {

struct TimeLogs {
    double startTime = 0;
    std::string current;
    std::string last;
    OrderedMap<std::string, std::vector<TimeLogVO>> lines;
    Event<std::string> lineAdded;
    Event<> closed;
};

TimeLogs logs;
const core::OnReset forgetLogs([] { logs = {}; });

std::string withoutNamespace(const std::string& className) {
    return text::split(className, "::").back();
}

}  // namespace

std::string TimeLogVO::toString() const {
    // 5432 ms gives "0:05.4"; from a minute on the tenths are dropped, so 75432 ms gives "1:15".
    const int seconds = time / 1000;
    const std::string tenths = seconds < 60 ? fmt::format(".{}", time % 1000 / 100) : "";
    return fmt::format("{}:{:02}{} -> [{}] {}", seconds / 60, seconds % 60, tenths, source, message);
}

void DebugUtils::startTimeLog(const std::string& id) {
    if (id.empty()) return;
    logs.startTime = runtime::now();
    logs.lines.set(id, {});
    logs.current = logs.last = id;
}

void DebugUtils::closeTimeLog() {
    logs.current.clear();
    logs.closed.emit();
}

void DebugUtils::addTimeLog(const std::string& message, const LogSource& source) {
    // A copy, since an observer called below may close this log or start another, which changes
    // the current id.
    const std::string id = logs.current;
    if (id.empty()) return;
    const TimeLogVO line{numbers::toInt32(runtime::now() - logs.startTime), withoutNamespace(source.name), message};
    runtime::trace(line.toString());
    if (logs.closed.empty()) return;
    logs.lines[id].push_back(line);
    logs.lineAdded.emit(id);
}

const OrderedMap<std::string, std::vector<TimeLogVO>>& DebugUtils::timeLogs() {
    return logs.lines;
}

const std::string& DebugUtils::lastTimeLogging() {
    return logs.last;
}

void DebugUtils::addTimeLogObserver(const Callback<std::string>& observer, const Callback<>& closer) {
    logs.lineAdded.add(observer);
    logs.closed.add(closer);
}

void DebugUtils::removeTimeLogObserver(const Callback<std::string>& observer, const Callback<>& closer) {
    logs.lineAdded.remove(observer);
    logs.closed.remove(closer);
}

}  // namespace kernel
