#include "assets/MobileAssetProvider.h"

#include "kernel/log/Logger.h"
#include "platform/runtime/File.h"

namespace assets {

namespace {

using runtime::File;

constexpr std::string_view CONTENT_ROOT = "data/";
constexpr std::string_view SCHEME_END = ":/";

/// The path from the root of the package or the storage. A location loses its scheme.
std::string rootedPath(const std::string& path) {
    if (!text::contains(path, CONTENT_ROOT)) return std::string(CONTENT_ROOT) + path;
    const std::size_t scheme = path.rfind(SCHEME_END);
    return scheme == std::string::npos ? path : path.substr(scheme + SCHEME_END.size());
}

std::optional<File> findContent(const std::string& rooted) {
    // Parts of asset paths come from the server, and must not reach the settings or the database.
    if (!rooted.starts_with(CONTENT_ROOT) || !File::isContainedPath(rooted)) return std::nullopt;
    for (const File& file : {File::inPackage(rooted), File::inStorage(rooted)}) {
        if (file.exists()) return file;
    }
    return std::nullopt;
}

}  // namespace

bool MobileAssetProvider::hasKey(const std::string& path) {
    const auto [answer, isNew] = existence_.try_emplace(path);
    if (isNew) answer->second = findContent(rootedPath(path)).has_value();
    return answer->second;
}

std::string MobileAssetProvider::getAssetPath(const std::string& path) {
    if (const auto cached = locations_.find(path); cached != locations_.end()) return cached->second;

    const std::string expanded = BaseAssetProvider::getAssetPath(rootedPath(path));
    const auto file = findContent(expanded);
    const std::string location = locations_[path] = file ? file->url() : expanded;
    if (!file) {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, "asset file not found on device: " + expanded);
    }
    return location;
}

void MobileAssetProvider::flushCache() {
    locations_.clear();
    existence_.clear();
}

}  // namespace assets
