#pragma once

#include "shell/view/GameServicesInit.h"

namespace shellAndroid {

/// The sign-in view of the Android build: it signs in with the platform's game service when it can, and brings the
/// notifications and the store.
class AndroidInit final : public shell::GameServicesInit {
public:
    explicit AndroidInit(std::string appId);

protected:
    void initANEs() override;
    std::string getMarketUrl(const std::string& appId) const override;
    std::string service() const override { return "google:play:game:services"; }
    std::string serviceId() const override;
    std::string getPlayerName(const native::Player& player) const override;
};

}  // namespace shellAndroid
