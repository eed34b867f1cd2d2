#pragma once

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of the worlds and their continents.
class UniverseConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    /// The start-up's step: loads the universe, then asks for the quest configuration.
    void loadUniverse();
    runtime::Xml universe() const { return loader_->getConfig("universe"); }

    bool hasContinent(const std::string& id) const { return loader_->isInstalled("continent_" + id); }
    void loadContinent(const std::string& id, const Callback<>& onComplete) {
        loader_->add({"continent_" + id}, onComplete);
    }
    runtime::Xml getContinent(const std::string& id) const { return loader_->getConfig("continent_" + id); }

private:
    void onUniverseLoaded();

    Ref<ConfigLoader> loader_ = createLoader();
};

}  // namespace net
