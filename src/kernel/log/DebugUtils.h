#pragma once

#include <string>
#include <vector>

#include "kernel/log/LogVO.h"

namespace kernel {

/// One line of a time log.
struct TimeLogVO {
    /// Milliseconds since the log was started.
    int time = 0;
    std::string source;
    std::string message;

    /// For example "0:05.4 -> [ShellModule] startup mvc framework".
    std::string toString() const;
};

/// Time logs, which show in the debug output where the start and the way into a fight spend their time. One log is
/// current at a time; without one, lines are ignored.
struct DebugUtils {
    static void startTimeLog(const std::string& id);
    static void closeTimeLog();

    static void addTimeLog(const std::string& message, const LogSource& source);
    static void addTimeLogConstruct(const LogSource& source) { addTimeLog("construct", source); }
    static void addTimeLogInitialize(const LogSource& source) { addTimeLog("initialize", source); }
    static void addTimeLogRegister(const LogSource& source) { addTimeLog("register", source); }
    static void addTimeLogMediate(const LogSource& source) { addTimeLog("mediate", source); }
    static void addTimeLogCommitProperties(const LogSource& source) { addTimeLog("commit properties", source); }

    /// The lines by log id. They are only kept while a `closer` is registered.
    static const OrderedMap<std::string, std::vector<TimeLogVO>>& timeLogs();
    /// The id of the log that was started last.
    static const std::string& lastTimeLogging();

    /// `observer` is given the log's id after each kept line; `closer` is called when a log is closed.
    static void addTimeLogObserver(const Callback<std::string>& observer, const Callback<>& closer = nullptr);
    static void removeTimeLogObserver(const Callback<std::string>& observer, const Callback<>& closer = nullptr);
};

}  // namespace kernel
