/*
 * Collects log lines in one list shared by all callers, each stamped with the time since the last
 * `clear`.
 */
#include "libraries/animationTree/AnimationLog.h"

#include "platform/core/numbers.h"
#include "platform/runtime/Clock.h"

namespace libraries {
namespace {

constexpr std::int64_t SECOND = 1000;
constexpr std::int64_t MINUTE = 60 * SECOND;

std::vector<std::string> lines;
double clearedAt = 0;

// With `clearedAt` back at 0, stamps show the clock's own reading until `clear` is called again.
const core::OnReset forgetLines([] {
    lines.clear();
    clearedAt = 0;
});

/// The longer the fight has run, the less precise: "0:00.042", "0:07.5", "1:05".
std::string timeStamp(std::int64_t milliseconds) {
    // For 7540 ms the minutes are 0 and 7540 % 60000 / 1000 is 7, giving "0:07"; the tenths are
    // 540 / 100 = 5, cut off rather than rounded, so "0:07.5".
    const std::string whole = fmt::format("{}:{:02}", milliseconds / MINUTE, milliseconds % MINUTE / SECOND);
    if (milliseconds < SECOND) return fmt::format("{}.{:03}", whole, milliseconds);
    if (milliseconds < MINUTE) return fmt::format("{}.{}", whole, milliseconds % SECOND / 100);
    return whole;
}

}  // namespace

void AnimationLog::addLine(const std::string& line) {
    lines.push_back(timeStamp(numbers::toInt64(runtime::now() - clearedAt)) + " -> " + line);
}

void AnimationLog::clear() {
    lines.clear();
    clearedAt = runtime::now();
}

std::string AnimationLog::toString(std::string_view separator) {
    return text::join(lines, separator);
}

bool AnimationLog::hasContent() {
    return !lines.empty();
}

}  // namespace libraries
