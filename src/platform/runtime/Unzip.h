#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/runtime/File.h"
#include "platform/runtime/loop.h"

struct zip;

namespace runtime {

/// Unpacks a zip archive into a folder of the storage, a few milliseconds' worth in each turn of the loop, replacing
/// the files that are there. Every entry becomes a plain file, never a link. It runs for as long as it is held.
///
/// It is all or nothing: before it writes anything, the sizes in the archive's directory must fit in the room left.
/// Each file that it replaces is first moved aside, to a folder beside the target named after the archive, and stays
/// there until every entry is written and on the disk. An unpack that fails removes what it has written and moves the
/// older copies back, so that a file which another archive installed keeps that copy. An unpack cut by the end of the
/// process leaves the older copies aside; the next unpack into the folder, of that archive or of any other, moves them
/// back first, so that the copies it keeps aside are the ones from before the cut attempt. Unpacks into one folder run
/// one at a time.
class Unzip final : public loop::Source {
public:
    /// `room` is what the archive may add to the folder; by default the room left on the folder's file system.
    Unzip(File archive, File folder, std::optional<std::uint64_t> room = std::nullopt);

    bool poll() override;
    bool busy() const override { return !ended_; }

    /// Unpacked bytes done and in total.
    Event<std::int64_t, std::int64_t> onProgress;
    /// An entry of that name was left out, because it would have left the folder.
    Event<std::string> onEntryRefused;
    /// Every file is written and on the disk.
    Event<> onComplete;
    /// With the reason.
    Event<std::string> onError;
    /// In place of `onError`, when the archive needs more room than the storage has: with the reason.
    Event<std::string> onStorageFull;

private:
    void open();
    void checkRoom() const;
    void unpackSome();
    void unpackEntry(std::uint64_t index);
    Bytes readEntry(std::uint64_t index);
    void finish();
    /// Moves the file at the entry's place aside, unless it is one that this unpack has written.
    void keepOlderCopy(const std::string& name);
    void removeWritten();
    /// Moves the copies that wait in `aside` back to their places.
    void restoreOlderCopies(const File& aside);

    File archive_;
    File folder_;
    /// Where the files that the unpack replaces wait until it has ended.
    File aside_;
    std::optional<std::uint64_t> room_;
    std::unique_ptr<zip, void (*)(zip*)> zip_;
    std::uint64_t entryCount_ = 0;
    std::uint64_t nextEntry_ = 0;
    std::uint64_t bytesDone_ = 0;
    std::uint64_t bytesTotal_ = 0;
    /// The names of the entries written so far, to be removed if the unpack fails.
    std::vector<std::string> written_;
    std::set<std::string> writtenNames_;
    bool ended_ = false;
};

}  // namespace runtime
