#include "platform/runtime/File.h"

#include <algorithm>
#include <fstream>

#include "platform/runtime/Device.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PACKAGE_SCHEME = "app:/";
constexpr std::string_view STORAGE_SCHEME = "app-storage:/";
constexpr auto UNFINISHED_SUFFIX = ".unfinished";

fs::path defaultPackageFolder() {
    if (const auto folder = environmentVariable("QUORBITS_PACKAGE_DIR")) return *folder;
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "package";
}

fs::path defaultStorageFolder() {
    if (const auto folder = environmentVariable("QUORBITS_STORAGE_DIR")) return *folder;
    const std::string home = environmentVariable("HOME").value_or(".");
    return fs::path(environmentVariable("XDG_DATA_HOME").value_or(home + "/.local/share")) / "quorbits/storage";
}

fs::path& folderOf(File::Root root) {
    static fs::path package = defaultPackageFolder();
    static fs::path storage = defaultStorageFolder();
    return root == File::Root::Package ? package : storage;
}

bool writeBytes(const fs::path& path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

std::optional<File> File::fromUrl(std::string_view url) {
    if (url.starts_with(PACKAGE_SCHEME)) return inPackage(std::string(url.substr(PACKAGE_SCHEME.size())));
    if (url.starts_with(STORAGE_SCHEME)) return inStorage(std::string(url.substr(STORAGE_SCHEME.size())));
    return std::nullopt;
}

bool File::isContainedPath(std::string_view path) {
    if (path.starts_with('/') || path.find('\0') != std::string_view::npos) return false;
    return ("/" + std::string(path) + "/").find("/../") == std::string::npos;
}

void File::setRoot(Root root, fs::path folder) {
    folderOf(root) = std::move(folder);
}

std::string File::name() const {
    return path_.substr(path_.rfind('/') + 1);
}

std::string File::url() const {
    return std::string(root_ == Root::Package ? PACKAGE_SCHEME : STORAGE_SCHEME) + path_;
}

fs::path File::nativePath() const {
    return isContainedPath(path_) ? folderOf(root_) / path_ : fs::path();
}

File File::resolve(std::string_view relativePath) const {
    const bool needsSeparator = !path_.empty() && !path_.ends_with('/');
    return {root_, path_ + (needsSeparator ? "/" : "") + std::string(relativePath)};
}

bool File::exists() const {
    std::error_code ignored;
    return fs::exists(nativePath(), ignored);
}

bool File::isFolder() const {
    std::error_code ignored;
    return fs::is_directory(nativePath(), ignored);
}

std::vector<File> File::list() const {
    std::vector<File> entries;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(nativePath(), ignored)) {
        entries.push_back(resolve(entry.path().filename().string()));
    }
    std::sort(entries.begin(), entries.end(), [](const File& a, const File& b) { return a.path_ < b.path_; });
    return entries;
}

std::optional<Bytes> File::read() const {
    const fs::path path = nativePath();
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;

    Bytes bytes(size, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool File::write(std::string_view bytes) const {
    if (!makeParentFolders()) return false;
    const File unfinished(root_, path_ + UNFINISHED_SUFFIX);
    if (writeBytes(unfinished.nativePath(), bytes, std::ios::trunc) && unfinished.moveTo(*this)) return true;
    unfinished.remove();
    return false;
}

bool File::append(std::string_view bytes) const {
    return makeParentFolders() && writeBytes(nativePath(), bytes, std::ios::app);
}

bool File::moveTo(const File& target) const {
    if (!isWritable() || !target.makeParentFolders()) return false;
    std::error_code error;
    fs::rename(nativePath(), target.nativePath(), error);
    return !error;
}

bool File::setAside() const {
    return moveTo(inStorage(path_ + ".damaged"));
}

bool File::makeParentFolders() const {
    if (!isWritable()) return false;
    std::error_code error;
    fs::create_directories(nativePath().parent_path(), error);
    return !error;
}

bool File::remove() const {
    std::error_code ignored;
    return isWritable() && fs::remove(nativePath(), ignored);
}

bool File::isWritable() const {
    return root_ == Root::Storage && !path_.empty() && isContainedPath(path_);
}

}  // namespace runtime
