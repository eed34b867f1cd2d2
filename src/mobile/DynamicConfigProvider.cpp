#include "mobile/DynamicConfigProvider.h"

#include "platform/native/Analytics.h"
#include "platform/native/system.h"
#include "platform/runtime/EventLoop.h"

namespace mobile {
namespace {

std::optional<DynamicConfigProvider> provider;
const core::OnReset forgetProvider([] { provider.reset(); });

kernel::Properties packagedDefaults() {
    const auto bytes = runtime::File::inPackage("data/basics.properties").read();
    return bytes ? kernel::PropertiesResourceParser().parse(*bytes) : kernel::Properties();
}

}  // namespace

DynamicConfigProvider& DynamicConfigProvider::getInstance() {
    if (!provider) provider = DynamicConfigProvider();
    return *provider;
}

DynamicConfigProvider::DynamicConfigProvider() : defaults_(packagedDefaults()) {
    native::RemoteConfig& remote = *native::services().remoteConfig;
    native::services().analytics->init(defaultOf("appID"));
    remote.init(defaultOf("appID"));
    if (!remote.isSupported()) return;
    remote.setDefaults(defaults_);
    remote.fetch();
}

std::string DynamicConfigProvider::getString(const std::string& key, const kernel::TextParameters& parameters) const {
    const native::RemoteConfig& remote = *native::services().remoteConfig;
    return parameters.fill(remote.isSupported() ? remote.getString(key) : defaultOf(key));
}

std::string DynamicConfigProvider::defaultOf(const std::string& key) const {
    return defaults_.contains(key) ? defaults_.at(key) : "";
}

std::string cacheDefeatingQuery() {
    return fmt::format("?ac={}~{}", numbers::toText(runtime::random()), runtime::wallTime());
}

}  // namespace mobile
