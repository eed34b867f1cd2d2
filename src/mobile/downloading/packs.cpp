/*
 * Builds and takes apart the texts that name packs and their files, and looks up installed lists
 * in the storage. The formats come in pairs that have to change together: JobPath reads back what
 * archivePath() writes, and packsListing() recovers the key from the name that installedList()
 * gives. Keys may contain underscores, and their first piece tells the kind of pack.
 */
#include "mobile/downloading/packs.h"

#include "platform/core/core.h"
#include "platform/runtime/Load.h"

namespace mobile::packs {
namespace {

constexpr std::array ASSETS_WHITE_LIST{"bootstrap", "core", "continent"};
constexpr std::size_t VERSION_LENGTH = 14;
constexpr std::array<std::size_t, 6> VERSION_FIELD_LENGTHS{4, 2, 2, 2, 2, 2};
constexpr auto LIST_EXTENSION = ".zip.csv";
constexpr std::size_t DIGEST_LENGTH = 32;

/// Unlike `substr`, it is empty beyond the end.
std::string slice(const std::string& whole, std::size_t start, std::size_t length = std::string::npos) {
    // Slicing "2024" from 4 gives an empty text, where substr() alone would throw for any start
    // beyond the size.
    return whole.substr(std::min(start, whole.size()), length);
}

bool isVersionField(const std::string& name, std::size_t length) {
    return name.size() == length && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool isRemembered(const std::string& key) {
    // "core_a" is judged by "core"; a key without an underscore is compared whole.
    return lists::contains(ASSETS_WHITE_LIST, text::split(key, "_").front());
}

bool isVersion(const std::string& text) {
    return isVersionField(text, VERSION_LENGTH);
}

// Compares field by field, the most significant first, because 14 digits together would not fit a
// 32-bit int. For "20240102030405" and "20240103000000" year and month match, then day 2 is below
// 3 and the result is 1. Note that the sign is the reverse of the usual comparison order.
int versionCompare(const std::string& left, const std::string& right) {
    std::size_t start = 0;
    for (const std::size_t length : VERSION_FIELD_LENGTHS) {
        const int leftField = numbers::intFromText(slice(left, start, length));
        const int rightField = numbers::intFromText(slice(right, start, length));
        if (leftField != rightField) return leftField < rightField ? 1 : -1;
        start += length;
    }
    return 0;
}

std::string archivePath(const std::string& key, const std::string& version) {
    // Key "core_a" and version "20240102030405" give "2024/01/core_a_20240102030405.zip".
    return fmt::format("{}/{}/{}_{}.zip", slice(version, 0, 4), slice(version, 4, 2), key, version);
}

std::string listPath(const std::string& key, const std::string& version) {
    return fmt::format("versions/{}/{}{}", version, key, LIST_EXTENSION);
}

// Without a "|" the front and the back piece are the same, so list equals archive for a full
// download.
JobPath::JobPath(const std::string& jobPath)
    : archive(text::split(jobPath, "|").front()), list(text::split(jobPath, "|").back()) {
    const std::string fileName = text::split(archive, "/").back();
    // The last piece is the version and the rest is joined again: "core_a_20240102030405" gives
    // key "core_a".
    std::vector<std::string> pieces = text::split(text::split(fileName, ".").front(), "_");
    version = pieces.back();
    pieces.pop_back();
    key = text::join(pieces, "_");
}

// The digest is split into folders and only the file name of the path is added:
// "0123456789abcdef0123456789abcdef" with "a/b.png" gives
// "_01/23/45/6789abcdef0123456789abcdef/b.png". NO_FILE fails the length test and so gives
// nothing, like a missing digest.
std::optional<std::string> ListedFile::serverPath() const {
    const std::string hex = digest.value_or("");
    const bool isDigest =
        hex.size() == DIGEST_LENGTH && std::ranges::all_of(hex, [](char digit) {
            return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f') || (digit >= 'A' && digit <= 'F');
        });
    if (!isDigest) return std::nullopt;
    return fmt::format("_{}/{}/{}/{}/{}", slice(hex, 0, 2), slice(hex, 2, 2), slice(hex, 4, 2), slice(hex, 6),
                       text::percentEncode(text::split(path, "/").back()));
}

std::vector<ListedFile> parseList(std::string_view list) {
    std::vector<ListedFile> files;
    for (const std::string& line : text::split(list, "\n")) {
        const std::vector<std::string> fields = text::split(line, ";");
        // Fields after the second are ignored. A line without ";" keeps an empty optional, which
        // is distinct from an empty digest.
        files.push_back({fields[0], fields.size() > 1 ? std::optional(fields[1]) : std::nullopt});
    }
    return files;
}

runtime::File contentFolder() {
    return runtime::File::inStorage("data");
}

runtime::File listFolder() {
    return contentFolder().resolve("csv");
}

runtime::File installedList(const std::string& key) {
    return listFolder().resolve(key + LIST_EXTENSION);
}

runtime::File formerInstalledList(const std::string& key) {
    return contentFolder().resolve(key + LIST_EXTENSION);
}

std::vector<std::string> packsListing(const std::string& path) {
    std::vector<std::string> keys;
    // Reads the lists from the storage on each call, and a list that cannot be read names no file.
    for (const runtime::File& list : listFolder().list()) {
        const std::string name = list.name();
        if (!name.ends_with(LIST_EXTENSION)) continue;
        const std::vector<ListedFile> files = parseList(list.read().value_or(""));
        if (std::ranges::any_of(files, [&path](const ListedFile& file) { return file.path == path; })) {
            keys.push_back(name.substr(0, name.size() - std::string_view(LIST_EXTENSION).size()));
        }
    }
    return keys;
}

OrderedMap<std::string, std::string> parsePairs(std::string_view lines, std::string_view separator) {
    OrderedMap<std::string, std::string> pairs;
    for (const std::string& line : text::split(lines, "\n")) {
        const std::vector<std::string> fields = text::split(line, separator);
        // A value that contains the separator makes three fields, so its line is dropped.
        if (fields.size() == 2) pairs.set(fields[0], fields[1]);
    }
    return pairs;
}

OrderedMap<std::string, std::string> parseIndex(std::string_view index) {
    OrderedMap<std::string, std::string> versions;
    for (const auto& [key, version] : parsePairs(index, " ")) {
        // Keys and versions become parts of paths in the storage.
        const bool safe = isVersion(version) && !text::contains(key, "/") && !text::contains(key, "..");
        // Only the bad line is lost: "../core 20240102030405" is left out and the other lines
        // still count.
        if (safe) versions.set(key, version);
    }
    return versions;
}

}  // namespace mobile::packs
