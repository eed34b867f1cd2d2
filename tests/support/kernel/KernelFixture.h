#pragma once

#include "support/Fixture.h"
#include "support/kernel/LogWatcher.h"

namespace support {

/// The base of tests above the platform layer. A warning or error that `log` was not told about fails the test.
class KernelFixture : public Fixture {
public:
    /// Adds an English locale bundle from "key=value" lines, and makes English the language.
    static void addTexts(const std::string& bundleId, const std::string& properties);

    LogWatcher log;
};

}  // namespace support
