/*
 * Each request queues the files that still have to be read, runs one load for them and decides
 * afterwards whether to repair, report or simply complete. The damage that the asset layer signals
 * during loading is gathered in a set, and that set tells a damaged file from one that is merely
 * absent.
 */
#include "net/model/config/ConfigLoader.h"

#include "assets/Asset.h"
#include "kernel/messages/appMessages.h"
#include "kernel/resources/ResourceBundleLoader.h"

namespace net {

using assets::Asset;
using kernel::ResourceBundleLoader;

ConfigLoader::ConfigLoader(const std::string& folder, bool required, const Callback<std::string>& failureReport,
                           const Callback<kernel::ContentRepair&>& repairRequest)
    : prefix_(folder.empty() ? folder : folder + "/"),
      required_(required),
      failureReport_(failureReport.weak()),
      repairRequest_(repairRequest.weak()) {}

void ConfigLoader::constructed() {
    Asset::onFileDamaged().add(bind(this, [this](const std::string& location) { damaged_.insert(location); }));
}

void ConfigLoader::add(const Ids& ids, const Callback<>& onComplete) {
    Ids queued;
    for (const auto& id : ids) {
        // Loaded, uninstalled and repeated ids queue no file, but the bundle below is queued for
        // each id all the same.
        if (!getConfig(id) && isInstalled(id) && !lists::contains(queued, id)) {
            Asset::enqueueWithName(pathOf(id), getName(id));
            queued.push_back(id);
        }
        ResourceBundleLoader::enque(getName(id));
    }
    ResourceBundleLoader::instance().load(bind(this, [this, ids, queued, onComplete] {
        // With a repair under way `onComplete` is not called here; the repeated add() calls it.
        if (required_ && repairDamaged(queued, bind(this, [this, ids, onComplete] { add(ids, onComplete); }))) return;
        if (required_) verify(queued);
        onComplete();
    }));
}

bool ConfigLoader::repairDamaged(const Ids& queued, const Callback<>& again) {
    Ids damaged;
    for (const auto& id : queued) {
        // The leading slash and folder keep names apart: "/xml/level.xml" does not match a
        // location ending in "/xml/monsters/level.xml".
        const std::string suffix = "/" + pathOf(id);
        const bool wasDamaged = std::ranges::any_of(damaged_, [&](const auto& at) { return at.ends_with(suffix); });
        if (!getConfig(id) && wasDamaged && !repairAsked_.contains(id)) damaged.push_back(id);
    }
    if (damaged.empty() || !repairRequest_) return false;
    // Marked before the request, as `damaged_` keeps its entries: the second pass then returns
    // false and goes on to verify().
    repairAsked_.insert(damaged.begin(), damaged.end());
    kernel::ContentRepair repair{.path = pathOf(damaged.front()), .onRepaired = again};
    repairRequest_(repair);
    return repair.accepted;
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
