#pragma once

#include <string>

#include "kernel/resources/ResourceBundle.h"

namespace mobile {

/// The client's configuration values, such as "appID" and "configUrl": the packaged defaults, overridden by the
/// device's remote configuration.
class DynamicConfigProvider {
public:
    /// The first use reads the defaults and starts the one remote fetch.
    static DynamicConfigProvider& getInstance();

    /// Empty for an unknown key.
    std::string getString(const std::string& key, const kernel::TextParameters& parameters = {}) const;

    std::string appId() const { return getString("appID"); }
    /// The address of a file on the content server.
    std::string contentUrl(const std::string& path) const { return getString("configUrl") + path; }

private:
    DynamicConfigProvider();

    std::string defaultOf(const std::string& key) const;

    kernel::Properties defaults_;
};

/// A query, "?ac=" and so on, that no cache has seen before.
std::string cacheDefeatingQuery();

}  // namespace mobile
