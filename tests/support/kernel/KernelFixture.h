#pragma once

#include "support/Fixture.h"
#include "support/kernel/LogWatcher.h"

namespace support {

/// The base of tests above the platform layer. A warning or error that `log` was not told about fails the test.
class KernelFixture : public Fixture {
public:
    KernelFixture() { driveFrameScheduler(); }

    void restart() {
        Fixture::restart();
        driveFrameScheduler();
    }

    /// Adds an English locale bundle from "key=value" lines, and makes English the language.
    static void addTexts(const std::string& bundleId, const std::string& properties);

    LogWatcher log;

private:
    /// Timers deliver their signals through the frame scheduler, which without a stage nobody else would advance.
    static void driveFrameScheduler();
};

}  // namespace support
