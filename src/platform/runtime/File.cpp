/*
 * Maps paths relative to two root folders onto the native file system and reports failure as false
 * or an empty result. `nativePath` turns a path that would leave its root into an empty one, on
 * which lookups fail, and `isWritable` guards the changes asked of a `File`. Whole-file writes go
 * through `FileWriter`, which fills a sibling file and renames it over the target; the order of
 * flush, close, rename and folder flush is what keeps the old content until the new is complete.
 */
#include "platform/runtime/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "platform/runtime/Device.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PACKAGE_SCHEME = "app:/";
constexpr std::string_view STORAGE_SCHEME = "app-storage:/";

fs::path defaultPackageFolder() {
    if (const auto folder = environmentVariable("QUORBITS_PACKAGE_DIR")) return *folder;
    std::error_code ignored;
    // A program at "/opt/game/quorbits" gets "/opt/game/package", whatever the working directory
    // is. If the link cannot be read, the path is empty and the result is the relative "package".
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "package";
}

fs::path defaultStorageFolder() {
    if (const auto folder = environmentVariable("QUORBITS_STORAGE_DIR")) return *folder;
    const std::string home = environmentVariable("HOME").value_or(".");
    return fs::path(environmentVariable("XDG_DATA_HOME").value_or(home + "/.local/share")) / "quorbits/storage";
}

// Both folders are worked out at the first call, so later changes to the environment have no
// effect; `setRoot` assigns through the returned reference.
fs::path& folderOf(File::Root root) {
    static fs::path package = defaultPackageFolder();
    static fs::path storage = defaultStorageFolder();
    return root == File::Root::Package ? package : storage;
}

/// A file descriptor, closed with its holder.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    bool isOpen() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    /// Whatever the close reports: for a file that was written, a failure may be the first news of a lost write.
    bool close() {
        // Given up before the call, so that the destructor cannot close the same number again
        // after the system has handed it to another file.
        const int descriptor = std::exchange(descriptor_, -1);
        return descriptor >= 0 && ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, hence the loop; a result of zero counts as
        // failure, or the loop might never end.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool flushFolder(const fs::path& folder) {
    Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle.isOpen() && ::fsync(handle.get()) == 0;
}

/// The path itself, or the nearest folder above it that exists.
fs::path nearestExisting(fs::path path) {
    std::error_code ignored;
    while (!fs::exists(path, ignored) && path.has_relative_path()) path = path.parent_path();
    return path;
}

bool writeBytes(const fs::path& path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may be written only here, so the state is checked after closing.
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
    // The added slashes let one search find ".." at either end: "a/.." becomes "/a/../" and is
    // refused, while "..a" becomes "/..a/" and passes. An empty path passes too and names the root
    // itself.
    return ("/" + std::string(path) + "/").find("/../") == std::string::npos;
}

int File::removeUnfinished() {
    // Collected first, because deleting entries during the walk could disturb it. An error ends
    // the walk early, but what was found by then is still removed.
    std::vector<fs::path> unfinished;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folderOf(Root::Storage), error), end; !error && entry != end;
         entry.increment(error)) {
        const bool isFile = fs::is_regular_file(entry->symlink_status(error));
        if (isFile && entry->path().filename().string().ends_with(UNFINISHED_SUFFIX)) unfinished.push_back(*entry);
    }
    int removed = 0;
    for (const fs::path& path : unfinished) removed += fs::remove(path, error) ? 1 : 0;
    return removed;
}

void File::setRoot(Root root, fs::path folder) {
    folderOf(root) = std::move(folder);
}

std::string File::name() const {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is the
    // name.
    return path_.substr(path_.rfind('/') + 1);
}

std::string File::url() const {
    return std::string(root_ == Root::Package ? PACKAGE_SCHEME : STORAGE_SCHEME) + path_;
}

fs::path File::nativePath() const {
    // The check has to come first: joining an absolute path would drop the root folder and keep
    // only that path.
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
    // A file that has shrunk since it was measured counts as unreadable, while an empty file gives
    // empty bytes rather than nothing.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool File::write(std::string_view bytes, Flush flush) const {
    FileWriter writer(*this);
    return writer.append(bytes) && writer.commit(flush);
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
    const File aside = inStorage(path_ + ".damaged");
    if (moveTo(aside)) return true;
    // A rename replaces neither a folder nor an entry of the other kind; the newest damage is the one worth a look.
    if (!isWritable() || !exists() || !aside.isWritable()) return false;
    std::error_code ignored;
    // Reached only when there is something to move, so a call for a missing file leaves the
    // earlier damage in place.
    fs::remove_all(aside.nativePath(), ignored);
    return moveTo(aside);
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

std::optional<std::uint64_t> File::room() const {
    const fs::path path = nativePath();
    if (path.empty()) return std::nullopt;
    std::error_code error;
    const fs::space_info space = fs::space(nearestExisting(path), error);
    if (error) return std::nullopt;
    return space.available;
}

bool File::flushFileSystem() const {
    const fs::path path = nativePath();
    if (path.empty()) return false;
    // The file may not exist yet, and any descriptor on the same file system will do for `syncfs`.
    Descriptor handle(::open(nearestExisting(path).c_str(), O_RDONLY | O_CLOEXEC));
    return handle.isOpen() && ::syncfs(handle.get()) == 0;
}

bool File::isWritable() const {
    // An empty path is refused so that the storage folder itself can be neither moved nor removed.
    return root_ == Root::Storage && !path_.empty() && isContainedPath(path_);
}

FileWriter::FileWriter(File target)
    : target_(std::move(target)), unfinished_(target_.root_, target_.path_ + std::string(File::UNFINISHED_SUFFIX)) {
    if (!target_.makeParentFolders() || !unfinished_.isWritable()) return;
    // Truncating clears what an earlier process left under this name. Two writers for one target
    // would share this file, so only one may be open at a time. On failure the descriptor stays
    // negative, and `append` and `commit` return false.
    descriptor_ = ::open(unfinished_.nativePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

FileWriter::~FileWriter() {
    discard();
}

bool FileWriter::append(std::string_view bytes) {
    // A failure sticks: later pieces are not written after a gap, and `commit` will refuse the
    // file.
    failed_ = failed_ || descriptor_ < 0 || !writeAll(descriptor_, bytes);
    return !failed_;
}

bool FileWriter::commit(File::Flush flush) {
    if (descriptor_ < 0) return false;
    const bool now = flush == File::Flush::Now;
    // The bytes reach the disk before the rename, or a power loss could leave the new name on an empty file.
    Descriptor file(std::exchange(descriptor_, -1));
    const bool written = !failed_ && (!now || ::fsync(file.get()) == 0);
    // Closing comes first in the condition, so the file is closed whether it is then renamed or
    // removed, and a failed close stops the rename.
    if (!file.close() || !written || !unfinished_.moveTo(target_)) {
        unfinished_.remove();
        return false;
    }
    // The rename itself lasts only once the folder that holds the entry is on the disk too.
    return !now || flushFolder(target_.nativePath().parent_path());
}

void FileWriter::discard() {
    if (descriptor_ < 0) return;
    Descriptor(std::exchange(descriptor_, -1)).close();
    unfinished_.remove();
}

}  // namespace runtime
