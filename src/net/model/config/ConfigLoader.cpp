#include "net/model/config/ConfigLoader.h"

#include "assets/Asset.h"
#include "kernel/resources/ResourceBundleLoader.h"

namespace net {

using assets::Asset;
using kernel::ResourceBundleLoader;

ConfigLoader::ConfigLoader(const std::string& folder, bool required, const Callback<std::string>& failureReport)
    : prefix_(folder.empty() ? folder : folder + "/"), required_(required), failureReport_(failureReport.weak()) {}

void ConfigLoader::add(const Ids& ids, const Callback<>& onComplete) {
    Ids queued;
    for (const auto& id : ids) {
        if (!getConfig(id) && isInstalled(id) && !lists::contains(queued, id)) {
            Asset::enqueueWithName(pathOf(id), getName(id));
            queued.push_back(id);
        }
        ResourceBundleLoader::enque(getName(id));
    }
    ResourceBundleLoader::instance().load(bind(this, [this, queued, onComplete] {
        if (required_) verify(queued);
        onComplete();
    }));
}

runtime::Xml ConfigLoader::getConfig(const std::string& id) const {
    return Asset::manager().xml(getName(id));
}

bool ConfigLoader::isInstalled(const std::string& id) const {
    return Asset::provider().hasKey(pathOf(id));
}

bool ConfigLoader::verify(const Ids& ids) const {
    const auto absent = std::find_if(ids.begin(), ids.end(), [this](const auto& id) { return !getConfig(id); });
    if (absent != ids.end()) failureReport_(pathOf(*absent));
    return absent == ids.end();
}

}  // namespace net
