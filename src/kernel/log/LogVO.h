#pragma once

#include <string>
#include <string_view>

#include "kernel/enums/EnumBase.h"
#include "platform/core/core.h"

namespace kernel {

/// Records above `DEBUG` are sent to the server, with the value as their level, and a `FATAL` one logs the player out.
struct LogLevelE : EnumBase<LogLevelE> {
    enum Member { INFO = 0, DEBUG = 1, WARNING = 2, ERROR = 3, FATAL = 4 };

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

/// One record of the log. It is shown, kept and uploaded whole, so it has a ceiling: a text that would pass it is cut
/// at a character, and ends in a note of the size that it had.
struct LogVO {
    /// The source, the message and the stack trace together. A first stage's whole battle log, which goes along with
    /// every uploaded record, comes to 10 to 15 KB, and a server may refuse an upload of a megabyte.
    static constexpr std::size_t MAX_BYTES = std::size_t{128} << 10;
    /// The message alone, so that a long one leaves room for the details.
    static constexpr std::size_t MAX_MESSAGE_BYTES = std::size_t{4} << 10;

    LogVO(LogLevelE level, LogSource source, std::string message, std::string stackTrace = {});

    /// Adds a line to the stack trace, unless `more` is empty. What does not fit under the ceiling is cut.
    void append(const std::string& more);

    LogLevelE level;
    std::string source;
    std::string message;
    /// A stack trace or other details; may be empty.
    std::string stackTrace;
};

/// For a record that tells of bytes from outside, such as a reply's body: their size and the first of them, escaped,
/// so that the record stays short and plain text whatever the bytes are: `6 bytes: "<html>"`, or
/// `31457280 bytes, the first 128: "\xff\xff..."`.
std::string excerptOf(std::string_view bytes);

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
