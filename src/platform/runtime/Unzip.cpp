#include "platform/runtime/Unzip.h"

#include <zip.h>

namespace runtime {
namespace {

constexpr std::uint64_t BYTES_PER_TURN = 512ULL * 1024;
constexpr std::uint64_t ENTRIES_PER_TURN = 24;
/// An entry is held in memory whole, so what an archive claims must have a limit.
constexpr std::uint64_t MAX_ENTRY_BYTES = 256ULL * 1024 * 1024;
/// Left free after an unpack, for the records that are written once it is done.
constexpr std::uint64_t RESERVE_BYTES = 1024ULL * 1024;
/// Added to the folder's name for the folder where replaced files wait, in a folder of each archive's name.
constexpr auto ASIDE_SUFFIX = ".replaced";

struct UnzipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StorageFull : UnzipError {
    using UnzipError::UnzipError;
};

zip_stat_t describe(zip_t* archive, std::uint64_t index) {
    zip_stat_t entry;
    if (zip_stat_index(archive, index, 0, &entry) != 0) throw UnzipError(zip_strerror(archive));
    if (entry.size > MAX_ENTRY_BYTES) throw UnzipError(fmt::format("'{}' is too large", entry.name));
    return entry;
}

bool isWrittenEntry(const std::string& name) {
    return File::isContainedPath(name) && !name.ends_with('/');
}

/// The files below a folder, by their paths relative to it.
std::vector<std::string> filesBelow(const File& folder) {
    namespace fs = std::filesystem;
    const fs::path root = folder.nativePath();
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->is_directory(error)) names.push_back(entry->path().lexically_relative(root).generic_string());
    }
    return names;
}

/// The folder with all it holds, and the folder above it if that is left empty.
void removeFolder(const File& folder) {
    std::error_code ignored;
    if (folder.nativePath().empty()) return;
    std::filesystem::remove_all(folder.nativePath(), ignored);
    std::filesystem::remove(folder.nativePath().parent_path(), ignored);
}

}  // namespace

Unzip::Unzip(File archive, File folder, std::optional<std::uint64_t> room)
    : archive_(std::move(archive)),
      folder_(std::move(folder)),
      aside_(File::inStorage(folder_.path() + ASIDE_SUFFIX).resolve(archive_.name())),
      room_(room),
      zip_(nullptr, zip_discard) {
    loop::addSource(*this);
}

bool Unzip::poll() {
    if (ended_) return false;
    try {
        if (!zip_) open();
        unpackSome();
        if (nextEntry_ == entryCount_) finish();
    } catch (const UnzipError& error) {
        ended_ = true;
        removeWritten();
        const std::string reason = fmt::format("{}: {}", archive_.url(), error.what());
        dynamic_cast<const StorageFull*>(&error) ? onStorageFull.emit(reason) : onError.emit(reason);
        return true;
    }
    onProgress.emit(static_cast<std::int64_t>(bytesDone_), static_cast<std::int64_t>(bytesTotal_));
    if (ended_) onComplete.emit();
    return true;
}

void Unzip::open() {
    // Left by an attempt that the end of the process cut: the folder goes back to how it was before that attempt. The
    // attempt may have been at an older archive of the same pack, which the server has replaced since.
    for (const File& cut : File::inStorage(folder_.path() + ASIDE_SUFFIX).list()) restoreOlderCopies(cut);
    zip_.reset(zip_open(archive_.nativePath().c_str(), ZIP_RDONLY, nullptr));
    if (!zip_) throw UnzipError("not a readable archive");
    entryCount_ = static_cast<std::uint64_t>(zip_get_num_entries(zip_.get(), 0));
    for (std::uint64_t index = 0; index < entryCount_; ++index) bytesTotal_ += describe(zip_.get(), index).size;
    checkRoom();
}

// Every entry, since the files that it replaces are kept until the end, with room for the copy that the largest entry
// is written to before it takes its place. The sizes are the directory's: an entry that holds more is found damaged as
// it is read.
void Unzip::checkRoom() const {
    std::uint64_t growth = 0;
    std::uint64_t largest = 0;
    for (std::uint64_t index = 0; index < entryCount_; ++index) {
        const zip_stat_t entry = describe(zip_.get(), index);
        if (!isWrittenEntry(entry.name)) continue;
        growth += entry.size;
        largest = std::max<std::uint64_t>(largest, entry.size);
    }
    const std::uint64_t needed = growth + largest + RESERVE_BYTES;
    const std::optional<std::uint64_t> room = room_ ? room_ : folder_.room();
    if (room && needed > *room) {
        throw StorageFull(fmt::format("needs {} bytes of room, and {} are left", needed, *room));
    }
}

void Unzip::unpackSome() {
    const std::uint64_t lastEntry = std::min(entryCount_, nextEntry_ + ENTRIES_PER_TURN);
    const std::uint64_t byteLimit = bytesDone_ + BYTES_PER_TURN;
    while (nextEntry_ < lastEntry && bytesDone_ < byteLimit) unpackEntry(nextEntry_++);
}

void Unzip::unpackEntry(std::uint64_t index) {
    const zip_stat_t entry = describe(zip_.get(), index);
    const std::string name = entry.name;
    bytesDone_ += entry.size;
    if (!File::isContainedPath(name)) return onEntryRefused.emit(name);
    if (!isWrittenEntry(name)) return;
    const File file = folder_.resolve(name);
    const Bytes bytes = readEntry(index);
    keepOlderCopy(name);
    // Flushed once, when every entry has been written.
    if (file.write(bytes, File::Flush::Later)) {
        if (writtenNames_.insert(name).second) written_.push_back(name);
        return;
    }
    const std::optional<std::uint64_t> left = file.room();
    if (left && *left < entry.size + RESERVE_BYTES) throw StorageFull(fmt::format("no room for '{}'", name));
    throw UnzipError(fmt::format("unable to write '{}'", name));
}

Bytes Unzip::readEntry(std::uint64_t index) {
    const zip_stat_t entry = describe(zip_.get(), index);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_.get(), index, 0), zip_fclose);
    Bytes bytes(entry.size, '\0');
    char beyondEnd = 0;
    // The checksum is only verified by a read that meets the end.
    const bool intact = file &&
                        zip_fread(file.get(), bytes.data(), entry.size) == static_cast<zip_int64_t>(entry.size) &&
                        zip_fread(file.get(), &beyondEnd, 1) == 0;
    if (!intact) throw UnzipError(fmt::format("'{}' is damaged", entry.name));
    return bytes;
}

void Unzip::finish() {
    if (!folder_.flushFileSystem()) throw UnzipError("unable to put the files on the disk");
    ended_ = true;
    removeFolder(aside_);
}

void Unzip::keepOlderCopy(const std::string& name) {
    const File file = folder_.resolve(name);
    if (writtenNames_.contains(name) || !file.exists()) return;
    if (!file.moveTo(aside_.resolve(name))) throw UnzipError(fmt::format("unable to keep the older '{}'", name));
}

void Unzip::removeWritten() {
    writtenNames_.clear();
    for (const std::string& name : std::exchange(written_, {})) {
        folder_.resolve(name).remove();
        // The folders that the file was the last one in go too.
        std::string folder = name;
        for (auto slash = folder.rfind('/'); slash != std::string::npos; slash = folder.rfind('/')) {
            folder.resize(slash);
            if (!folder_.resolve(folder).remove()) break;
        }
    }
    restoreOlderCopies(aside_);
}

void Unzip::restoreOlderCopies(const File& aside) {
    bool restored = true;
    for (const std::string& name : filesBelow(aside)) {
        restored = aside.resolve(name).moveTo(folder_.resolve(name)) && restored;
    }
    // A copy that could not go back waits for the next attempt.
    if (restored) removeFolder(aside);
}

}  // namespace runtime
