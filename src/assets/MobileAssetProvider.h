#pragma once

#include "assets/BaseAssetProvider.h"

namespace assets {

/// Finds assets below "data/": in the application package first, then among the downloaded content in the storage.
/// A path that would lead out of that folder does not exist.
class MobileAssetProvider final : public BaseAssetProvider {
public:
    using BaseAssetProvider::BaseAssetProvider;

    bool hasKey(const std::string& path) override;
    std::string getAssetPath(const std::string& path) override;
    void flushCache() override;

private:
    std::map<std::string, std::string> locations_;
    std::map<std::string, bool> existence_;
};

}  // namespace assets
