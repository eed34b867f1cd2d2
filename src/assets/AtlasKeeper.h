#pragma once

#include <deque>
#include <unordered_map>

#include "assets/Asset.h"
#include "assets/AtlasProperties.h"

namespace assets {

/// The atlas half of `Asset`: counts the interest in each atlas, loads and frees its files, and tells its dependants.
class AtlasKeeper final : public virtual Object {
public:
    void takeInterest(const Callback<>& callback, const AtlasList& paths);
    void releaseInterest(const AtlasList& paths);

    void addDependant(IAtlasDependency& dependant);
    void removeDependant(IAtlasDependency& dependant);
    bool loaded(const std::string& path) const;
    std::vector<Ref<display::TexturePage>> pages(const AtlasList& paths) const;

    const AtlasProperties& properties() const { return properties_; }

private:
    struct Binding {
        std::uint64_t order = 0;
        Weak<IAtlasDependency> dependant;
    };
    struct Atlas {
        int interest = 0;
        bool loading = false;
        /// Hashed, because thousands of images come and go on the HUD atlas.
        std::unordered_map<const IAtlasDependency*, Binding> bindings;
    };
    struct Interest {
        Callback<> callback;
        AtlasList paths;
    };

    void finishLoad(const Callback<>& callback);
    void runWaitingRequests();
    void freeAtlas(const std::string& path);
    void tellDependants(const std::string& path, void (IAtlasDependency::*news)());

    std::map<std::string, Atlas> atlases_;
    AtlasProperties properties_;
    /// The atlases of the running load; empty when none runs.
    AtlasList loading_;
    std::deque<Interest> waitingInterests_;
    std::deque<AtlasList> waitingReleases_;
    std::uint64_t bindingCount_ = 0;
};

}  // namespace assets
