#include "kernel/log/LogVO.h"

namespace kernel {

std::string LogLevelE::toString() const {
    static constexpr const char* NAMES[] = {"INFO", "DEBUG", "WARNING", "ERROR", "FATAL"};
    return value() >= INFO && value() <= FATAL ? NAMES[value()] : "UNKNOWN";
}

LogSource::LogSource(const Object* object) : name(core::qualifiedClassName(typeid(*object))) {}

LogVO::LogVO(LogLevelE level, LogSource source, std::string message, std::string stackTrace)
    : level(level), source(std::move(source.name)), message(std::move(message)), stackTrace(std::move(stackTrace)) {}

void LogVO::append(const std::string& more) {
    if (more.empty()) return;
    if (!stackTrace.empty()) stackTrace += '\n';
    stackTrace += more;
}

}  // namespace kernel
