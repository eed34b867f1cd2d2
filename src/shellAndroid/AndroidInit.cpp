/*
 * Gives the start-up flow its Android side: push notifications and billing are handed to the
 * kernel, and the store address, the game service's identifier and the player's name are returned
 * on request. The application id and the keys are read from DynamicConfigProvider, so it must be
 * able to answer before these methods run.
 */
#include "shellAndroid/AndroidInit.h"

#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/utils/Push.h"
#include "mobile/BillingProvider.h"
#include "mobile/DynamicConfigProvider.h"
#include "mobile/PushNotifications.h"
#include "platform/native/GameServices.h"

namespace shellAndroid {
namespace {

using mobile::DynamicConfigProvider;

constexpr int ANDROID_BILLING = 1;
constexpr auto STORE_PAGE = "https://store.quorbits.example/app?id=";
/// The runtime puts this in front of the package name under which an application is published.
constexpr auto PACKAGE_PREFIX = "app.";

}  // namespace

void AndroidInit::initServices() {
    const DynamicConfigProvider& config = DynamicConfigProvider::getInstance();
    kernel::Push::setPushNotifications(trellisk::ACCESS, make<mobile::PushNotificationsAndroid>(config.appId()));
    kernel::LocalDevice::setBillingProvider(
        trellisk::ACCESS,
        *make<mobile::BillingProvider>(ANDROID_BILLING, config.appId(), config.getString("googlePlayInAppBillingKey")));
}

std::string AndroidInit::marketUrl(const std::string& appId) const {
    // The prefix is added only where it is missing: "game" and "app.game" both end in
    // "id=app.game".
    const std::string packageName = appId.starts_with(PACKAGE_PREFIX) ? appId : PACKAGE_PREFIX + appId;
    return STORE_PAGE + packageName;
}

std::string AndroidInit::gameServiceId() const {
    return DynamicConfigProvider::getInstance().getString("playServicesId");
}

std::string AndroidInit::playerName(const native::Player& player) const {
    return player.displayName;
}

}  // namespace shellAndroid
