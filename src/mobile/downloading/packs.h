#pragma once

#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/runtime/File.h"

/// How content packs are named and listed, on the content server and in the storage.
namespace mobile::packs {

/// Whether the pack is of a kind that is remembered from one run to the next.
bool isRemembered(const std::string& key);

/// A version is 14 digits: year, month, day, hour, minute and second.
bool isVersion(const std::string& text);
/// 1 when `left` is older, -1 when it is newer, and 0 when they are the same.
int versionCompare(const std::string& left, const std::string& right);

/// Below the content server's address. An archive is stored under the same path until it has been unpacked.
std::string archivePath(const std::string& key, const std::string& version);
std::string listPath(const std::string& key, const std::string& version);

/// The name of a download job: the path of an archive, followed for a delta by "|" and the path of its file list.
struct JobPath {
    explicit JobPath(const std::string& jobPath);

    std::string archive;
    std::string list;
    std::string key;
    std::string version;
};

/// A line of a file list.
struct ListedFile {
    /// The digest of a listed path for which there is no file.
    static constexpr auto NO_FILE = "0";

    /// Where the content server keeps it. The digest becomes a part of that address, so a digest that is not one (32
    /// hexadecimal digits) gives none: it could point anywhere on the server.
    std::optional<std::string> serverPath() const;

    /// Relative to the content folder.
    std::string path;
    /// MD5, in hexadecimal. A line without one has nothing to fetch.
    std::optional<std::string> digest;
};

/// One entry for each line, the empty ones too.
std::vector<ListedFile> parseList(std::string_view list);

/// The lines that consist of a key, the separator and a value; the others say nothing.
core::OrderedMap<std::string, std::string> parsePairs(std::string_view lines, std::string_view separator);
/// The content server's index: a pack key and its version on each line. Keys that would leave the storage's folders
/// and versions that are none are left out.
core::OrderedMap<std::string, std::string> parseIndex(std::string_view index);

runtime::File contentFolder();
runtime::File listFolder();
/// A pack counts as intact only while this file exists.
runtime::File installedList(const std::string& key);
/// Where an older layout kept it.
runtime::File formerInstalledList(const std::string& key);
/// The packs whose installed lists name the file, a path relative to the content folder.
std::vector<std::string> packsListing(const std::string& path);

}  // namespace mobile::packs
