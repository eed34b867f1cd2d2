#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

/// Loads locale bundles through the asset queue, for every locale of the chain, and keeps the bundles that are in use
/// loaded when the chain changes. A name may hold folders: "monsters/skills" gives the id "monsters_skills".
class ResourceBundleLoader final : public virtual Object {
public:
    static ResourceBundleLoader& instance();
    static std::string bundleId(const std::string& name);

    /// Queues the files of the bundles that are not loaded yet. A locale without the file simply has no such bundle.
    template <class... Names>
    static void enque(const Names&... names) {
        (instance().enqueName(names), ...);
    }

    /// Loads the asset queue, turns every bundle file in the store into a bundle, and then calls back.
    void load(const Callback<>& completion = {});
    void enqueAndLoad(const std::string& name, const Callback<>& completion = {});

private:
    void enqueName(const std::string& name);
    void reloadForNewChain();

    std::vector<std::string> names_;
};

}  // namespace kernel
