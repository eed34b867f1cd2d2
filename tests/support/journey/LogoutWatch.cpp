/*
 * Each AUTO_LOGOUT notice becomes a Logout named by the last call the server received, and is held
 * against the expectations in their order. Notices at an unchanged call count are one logout, and
 * the first of them alone meets an expectation, passes as allowed or fails the test. What is still
 * unmet shows only in checkExpected, which therefore belongs at the end of a test.
 */
#include "support/journey/LogoutWatch.h"

#include <gtest/gtest.h>

#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "support/kernel/MessageRecorder.h"
#include "support/server/TestServer.h"

namespace support {
namespace {

std::string named(const std::string& call) {
    return call.empty() ? "any call" : call;
}

}  // namespace

LogoutWatch::~LogoutWatch() {
    if (recorder_) recorder_->dispose();
}

void LogoutWatch::watchClient() {
    if (recorder_) recorder_->dispose();
    // A new start may log out at the same call count as the one before; without the reset, that
    // logout would pass for a repeat.
    lastLogoutAt_.reset();
    recorder_ = make<MessageRecorder>();
    recorder_->answer(kernel::KernelNotifications::AUTO_LOGOUT, [this](const kernel::AutoLogOutVO& notice) {
        const std::vector<std::string> calls = server_.callNames();
        onNotice({calls.empty() ? std::string() : calls.back(), notice.reason, notice.message}, calls.size());
    });
}

void LogoutWatch::expect(std::string call) {
    expected_.push_back(std::move(call));
}

void LogoutWatch::onNotice(Logout logout, std::size_t callsBefore) {
    seen_.push_back(logout);
    // A reply that cannot be read, for one, is logged as fatal, which logs the player out, and then refused, which
    // does so again.
    if (std::exchange(lastLogoutAt_, callsBefore) == callsBefore) return;
    // Looked at before allowed_, so a matching logout uses up its expectation even while logouts
    // are allowed. A logout that doesn't match leaves met_ where it is.
    if (met_ < expected_.size() && (expected_[met_].empty() || expected_[met_] == logout.call)) {
        ++met_;
        return;
    }
    if (allowed_) return;
    const std::string after = logout.call.empty() ? "before any game call" : "after the game call " + logout.call;
    const std::string awaited =
        met_ < expected_.size() ? "it waits for one after " + named(expected_[met_]) : "it expects none";
    ADD_FAILURE() << "The player was logged out " << after << ", which the test did not ask for (" << awaited
                  << "). The notice: " << logout.reason << ": " << logout.message;
}

void LogoutWatch::checkExpected() const {
    for (std::size_t next = met_; next < expected_.size(); ++next) {
        ADD_FAILURE() << "The logout after " << named(expected_[next]) << " that the test expected never came.";
    }
}

}  // namespace support
