#pragma once

namespace core {

/// Registers a function that puts a static holder back into its initial state. Define one next to the holder:
///
///     const core::OnReset forgetBilling([] { billing = nullptr; });
struct OnReset {
    explicit OnReset(void (*reset)());
};

/// Runs every registered function, in no particular order, and deletes what they let go of. Tests start and end so.
void resetStatics();

}  // namespace core
