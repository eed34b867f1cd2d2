#pragma once

// Small files in binary formats, made on the spot.

#include <string>
#include <utility>
#include <vector>

namespace support {

/// Sound data of that length, which the decoder takes under any file name.
std::string silentSound(int milliseconds);

struct ZipEntry {
    std::string name;
    std::string content;
    /// A symbolic link to what `content` names.
    bool isLink = false;
};

/// The entries are stored as they are, uncompressed and with their names unchecked.
std::string zipArchive(const std::vector<ZipEntry>& entries);

}  // namespace support
