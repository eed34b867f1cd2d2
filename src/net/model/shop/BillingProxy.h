#pragma once

#include <string>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace net {

/// Connects the device's billing provider to the game: it holds the loader lock while a purchase runs, and has the
/// server validate what was bought.
class BillingProxy final : public mvc::Proxy {
public:
    /// Sets the provider up. Only the first call counts.
    void initialize(kernel::UserVO& user);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void holdLoader(const std::string& productId);
    void releaseLoader(const std::string& productId);
    void validate(const std::string& productId, const std::string& transactionId, const std::string& receipt,
                  const std::string& developerPayload);

    bool initialized_ = false;
};

}  // namespace net
