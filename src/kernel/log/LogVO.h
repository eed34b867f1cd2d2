#pragma once

#include <string>

#include "kernel/enums/EnumBase.h"
#include "platform/core/core.h"

namespace kernel {

/// Records above `DEBUG` are sent to the server, and a `FATAL` one logs the player out.
struct LogLevelE : EnumBase<LogLevelE> {
    enum Member { INFO, DEBUG, WARNING, ERROR, FATAL };

    using EnumBase::EnumBase;
    constexpr LogLevelE(Member member = INFO) : EnumBase(member) {}

    std::string toString() const;
};

/// Who writes to a log: an object, which stands for its class, or the name of a class.
struct LogSource {
    LogSource(const Object* object);
    LogSource(const char* className) : name(className) {}
    LogSource(std::string className) : name(std::move(className)) {}

    /// With its namespace, when it comes from an object.
    std::string name;
};

/// One record of the log.
struct LogVO {
    LogVO(LogLevelE level, LogSource source, std::string message, std::string stackTrace = {});

    /// Adds a line to the stack trace, unless `more` is empty.
    void append(const std::string& more);

    LogLevelE level;
    std::string source;
    std::string message;
    /// A stack trace or other details; may be empty.
    std::string stackTrace;
};

/// Why the player has been logged out. `reason` and `message` may hold "{0}" for the time that is left.
struct AutoLogOutVO {
    /// Whether the player is shown `reason` and `message` in place of the general error texts.
    bool showDetails = false;
    std::string reason;
    std::string message;
    /// NaN when nothing is counted down.
    double secondsLeft = numbers::NOT_SET;
};

}  // namespace kernel
