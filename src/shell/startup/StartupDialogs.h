#pragma once

#include <string>

#include "platform/core/core.h"

namespace native {
struct Alert;
}

namespace shell {

/// The device's own dialogs that the start shows before the interface exists: the offer of an update, and the
/// network's failures with a way to try again. One is open at a time.
class StartupDialogs final : public core::Object {
public:
    /// Offers the store or the end; the callback learns the option taken (0 the store, 1 the end).
    void offerUpdate(const Callback<int>& onClosed);
    /// Returns false when the device has no dialogs, and the start stops there.
    bool showNetworkFailure(const std::string& key, const Callback<>& retry);
    void dismiss();

private:
    Ref<native::Alert> alert_;
};

}  // namespace shell
