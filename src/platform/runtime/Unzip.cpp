#include "platform/runtime/Unzip.h"

#include <zip.h>

namespace runtime {
namespace {

constexpr std::uint64_t BYTES_PER_TURN = 512 * 1024;
constexpr std::uint64_t ENTRIES_PER_TURN = 24;
/// An entry is held in memory whole, so what an archive claims must have a limit.
constexpr std::uint64_t MAX_ENTRY_BYTES = 256 * 1024 * 1024;

struct UnzipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

zip_stat_t describe(zip_t* archive, std::uint64_t index) {
    zip_stat_t entry;
    if (zip_stat_index(archive, index, 0, &entry) != 0) throw UnzipError(zip_strerror(archive));
    if (entry.size > MAX_ENTRY_BYTES) throw UnzipError(fmt::format("'{}' is too large", entry.name));
    return entry;
}

}  // namespace

Unzip::Unzip(File archive, File folder)
    : archive_(std::move(archive)), folder_(std::move(folder)), zip_(nullptr, zip_discard) {
    loop::addSource(*this);
}

bool Unzip::poll() {
    if (ended_) return false;
    try {
        if (!zip_) open();
        unpackSome();
    } catch (const UnzipError& error) {
        ended_ = true;
        onError.emit(fmt::format("{}: {}", archive_.url(), error.what()));
        return true;
    }
    ended_ = nextEntry_ == entryCount_;
    onProgress.emit(static_cast<std::int64_t>(bytesDone_), static_cast<std::int64_t>(bytesTotal_));
    if (ended_) onComplete.emit();
    return true;
}

void Unzip::open() {
    zip_.reset(zip_open(archive_.nativePath().c_str(), ZIP_RDONLY, nullptr));
    if (!zip_) throw UnzipError("not a readable archive");
    entryCount_ = static_cast<std::uint64_t>(zip_get_num_entries(zip_.get(), 0));
    for (std::uint64_t index = 0; index < entryCount_; ++index) bytesTotal_ += describe(zip_.get(), index).size;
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
    if (name.ends_with('/')) return;
    if (!folder_.resolve(name).write(readEntry(index))) throw UnzipError(fmt::format("unable to write '{}'", name));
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

}  // namespace runtime
