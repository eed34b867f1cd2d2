#include "platform/native/desktop/desktop.h"

namespace native {
namespace {

std::optional<Desktop> standIns;
std::optional<Services> installed;

const core::OnReset forgetServices([] {
    installed.reset();
    standIns.reset();
});

}  // namespace

Desktop& desktop() {
    if (!standIns) standIns.emplace();
    return *standIns;
}

Services& services() {
    // Filled only once, so a replacement put into the table lasts until the reset.
    if (installed) return *installed;
    const Desktop& all = desktop();
    return installed.emplace(Services{.analytics = all.analytics,
                                      .billing = all.billing,
                                      .clipboard = all.clipboard,
                                      .deviceInfo = all.deviceInfo,
                                      .dialogs = all.dialogs,
                                      .gameServices = all.gameServices,
                                      .localNotifications = all.localNotifications,
                                      .memoryWarnings = all.memoryWarnings,
                                      .networkInfo = all.networkInfo,
                                      .remoteConfig = all.remoteConfig,
                                      .systemVolume = all.systemVolume,
                                      .unpacker = all.unpacker});
}

}  // namespace native
