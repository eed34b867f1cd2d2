#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/File.h"
#include "platform/runtime/loop.h"

struct zip;

namespace runtime {

/// Unpacks a zip archive into a folder of the storage, a few milliseconds' worth in each turn of the loop, replacing
/// the files that are there. Every entry becomes a plain file, never a link. It runs for as long as it is held.
class Unzip final : public loop::Source {
public:
    Unzip(File archive, File folder);

    bool poll() override;
    bool busy() const override { return !ended_; }

    /// Unpacked bytes done and in total.
    Event<std::int64_t, std::int64_t> onProgress;
    /// An entry of that name was left out, because it would have left the folder.
    Event<std::string> onEntryRefused;
    Event<> onComplete;
    /// With the reason. Some files may have been written.
    Event<std::string> onError;

private:
    void open();
    void unpackSome();
    void unpackEntry(std::uint64_t index);
    Bytes readEntry(std::uint64_t index);

    File archive_;
    File folder_;
    std::unique_ptr<zip, void (*)(zip*)> zip_;
    std::uint64_t entryCount_ = 0;
    std::uint64_t nextEntry_ = 0;
    std::uint64_t bytesDone_ = 0;
    std::uint64_t bytesTotal_ = 0;
    bool ended_ = false;
};

}  // namespace runtime
