#pragma once

#include "shell/startup/StartupPlatform.h"

namespace shellAndroid {

/// The Android build's part of the start: it signs in with the platform's game service when it can, and brings the
/// notifications, the billing and the store.
class AndroidInit final : public shell::StartupPlatform {
public:
    /// The affiliate that the Android build signs in and downloads as.
    static constexpr auto AFFILIATE = "android";

    void initServices() override;
    std::string marketUrl(const std::string& appId) const override;
    std::string gameService() const override { return "google:play:game:services"; }
    std::string gameServiceId() const override;
    std::string playerName(const native::Player& player) const override;
};

}  // namespace shellAndroid
