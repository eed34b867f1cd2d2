/*
 * Stores each log record through a listener and judges them all in the destructor, so an
 * expectation may be added before or after its message.
 */
#include "support/kernel/LogWatcher.h"

#include <gmock/gmock.h>

#include "kernel/log/Logger.h"

namespace support {
namespace {

bool mentionsAny(const std::string& message, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const auto& part) { return text::contains(message, part); });
}

}  // namespace

LogWatcher::LogWatcher() : listener_(unowned([this](const kernel::LogVO& record) { records_.push_back(record); })) {
    kernel::Logger::onRecord.add(listener_);
}

LogWatcher::~LogWatcher() {
    // Unhooked before anything is judged, because the listener holds `this`.
    kernel::Logger::onRecord.remove(listener_);
    const auto logged = problems();
    for (const auto& part : expected_) EXPECT_THAT(logged, testing::Contains(testing::HasSubstr(part)));
    for (const auto& message : logged) {
        // An expected part excuses each message that contains it, not just the first. With both
        // lists empty, each problem fails the test.
        if (mentionsAny(message, expected_) || mentionsAny(message, allowed_)) continue;
        ADD_FAILURE() << "Unexpected in the log: " << message;
    }
}

std::vector<std::string> LogWatcher::problems() const {
    std::vector<std::string> messages;
    for (const auto& record : records_) {
        if (record.level >= kernel::LogLevelE::WARNING) messages.push_back(record.message);
    }
    return messages;
}

}  // namespace support
