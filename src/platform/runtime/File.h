#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// Raw bytes.
using Bytes = std::string;

/// A file or folder in the read-only application package or in the application's storage.
/// No path leaves its root: one that is absolute or has a ".." part does not exist and cannot be written.
class File {
public:
    enum class Root { Package, Storage };

    /// Added to the name of a file while it is being written (`FileWriter`).
    static constexpr std::string_view UNFINISHED_SUFFIX = ".unfinished";

    static File inPackage(std::string path) { return {Root::Package, std::move(path)}; }
    static File inStorage(std::string path) { return {Root::Storage, std::move(path)}; }
    /// The file of an "app:/" or "app-storage:/" location.
    static std::optional<File> fromUrl(std::string_view url);

    /// Whether a path stays below the folder it is resolved in.
    static bool isContainedPath(std::string_view path);
    /// Removes the unfinished writes that the end of an earlier process left anywhere in the storage, and returns how
    /// many. Only while nothing writes, at the start: each would take its file's place only once it had been whole.
    static int removeUnfinished();
    /// Moves a root. They start as QUORBITS_PACKAGE_DIR (else "package" beside the program) and
    /// QUORBITS_STORAGE_DIR (else "quorbits/storage" in the user's data folder).
    static void setRoot(Root root, std::filesystem::path folder);

    Root root() const { return root_; }
    /// Relative to the root, folders separated by "/".
    const std::string& path() const { return path_; }
    /// The last part of the path.
    std::string name() const;
    std::string url() const;
    /// For libraries that open files themselves; empty for a path that would leave its root.
    std::filesystem::path nativePath() const;
    File resolve(std::string_view relativePath) const;

    bool exists() const;
    bool isFolder() const;
    /// A folder's entries, sorted by name.
    std::vector<File> list() const;
    std::optional<Bytes> read() const;

    /// When a write has to be on the disk.
    enum class Flush {
        /// Before `write` returns, the file's bytes and then its folder's new entry: a power loss leaves either the
        /// old content or the new one, never an empty file.
        Now,
        /// At the next `flushFileSystem`, for writers of many files, who flush once when they are done.
        Later,
    };

    /// Replaces the file atomically, creating its folders. Like all changes, it fails in the package.
    bool write(std::string_view bytes, Flush flush = Flush::Now) const;
    /// For logs, where a torn last line does no harm.
    bool append(std::string_view bytes) const;
    bool moveTo(const File& target) const;
    /// Moves a damaged file, or a folder that stands where a file belongs, out of the way, to its own name with
    /// ".damaged" added, where it is kept for a look at it in place of what an earlier damage left there.
    bool setAside() const;
    bool makeParentFolders() const;
    /// Deletes a file or an empty folder; true if there was one.
    bool remove() const;

    /// The bytes that can still be written on the file system that holds the file, or would hold it; nothing if
    /// that cannot be told.
    std::optional<std::uint64_t> room() const;
    /// Puts everything written on the file system that holds the file on its disk.
    bool flushFileSystem() const;

    bool operator==(const File&) const = default;

private:
    friend class FileWriter;

    File(Root root, std::string path) : root_(root), path_(std::move(path)) {}
    bool isWritable() const;

    Root root_;
    std::string path_;
};

/// Writes a file in pieces, which takes the file's place only once it is whole: the bytes go to the file's name with
/// `File::UNFINISHED_SUFFIX` added, and `commit` puts them on the disk and in the file's place. A writer dropped
/// without `commit`, or one whose writes failed, leaves nothing; one cut by the end of the process leaves its
/// unfinished file, which the next start removes. `File::write` and the downloads to a file both write this way.
class FileWriter {
public:
    /// Makes the target's folders and starts its unfinished file.
    explicit FileWriter(File target);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    /// False if the unfinished file could not be made or a write to it failed.
    bool append(std::string_view bytes);
    /// Replaces the target atomically, flushed as the flush says (`File::Flush`); false if anything failed on the way.
    /// A failure up to the rename leaves the old file and nothing of the new one. A failed flush of the folder after
    /// the rename leaves the new file in the target's place, though a power loss may still bring the old one back.
    bool commit(File::Flush flush = File::Flush::Now);
    /// Removes what was written. Harmless after `commit`.
    void discard();

private:
    File target_;
    File unfinished_;
    int descriptor_ = -1;
    bool failed_ = false;
};

}  // namespace runtime
