#pragma once

#include <string>
#include <vector>

#include "kernel/log/LogVO.h"

namespace support {

/// Watches the game's log while it lives. When it ends, it fails the test for each record of level WARNING or above
/// that was not expected, and for each expected one that never came.
class LogWatcher {
public:
    LogWatcher();
    LogWatcher(const LogWatcher&) = delete;
    ~LogWatcher();

    /// At least one problem whose message contains `part` must be logged, before this call or after it.
    void expect(std::string part) { expected_.push_back(std::move(part)); }
    /// Such problems may be logged, or not.
    void allow(std::string part) { allowed_.push_back(std::move(part)); }

    /// Every record so far, of any level.
    const std::vector<kernel::LogVO>& records() const { return records_; }
    /// The messages of those of level WARNING and above.
    std::vector<std::string> problems() const;

private:
    Callback<kernel::LogVO> listener_;
    std::vector<kernel::LogVO> records_;
    std::vector<std::string> expected_;
    std::vector<std::string> allowed_;
};

}  // namespace support
