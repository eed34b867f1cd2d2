#pragma once

#include <string_view>

namespace kernel {

/// Switches for testers. They need both a test build and a test environment, so players never meet them.
class QualityAssuranceTest {
public:
    /// Out of line, so that every program that sets the environment also links the reset that clears it.
    static void checkEnvironment(std::string_view environment);
    static bool inTestEnvironment() { return inTestEnvironment_; }

    static bool heal() { return isActive(); }
    static bool miniGame() { return isActive(); }
    static bool thunderstormName() { return isActive(); }

private:
    static constexpr bool ENABLED = false;

    static bool isActive() { return ENABLED && inTestEnvironment_; }

    static inline bool inTestEnvironment_ = false;
};

}  // namespace kernel
