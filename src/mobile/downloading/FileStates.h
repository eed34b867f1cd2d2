#pragma once

#include <optional>
#include <set>
#include <string>

namespace mobile {

/// A snapshot of the files and folders that the installed file lists name. Comparing two of them tells what a batch of
/// downloads has made obsolete, without walking the storage.
class FileStates {
public:
    /// Nothing while no list has ever been installed.
    static std::optional<FileStates> generate();

    /// Deletes the lists of the packs that are not remembered between runs.
    static void deleteForeignLists();
    /// Deletes what this snapshot names and the newer one does not.
    void deleteMissingFrom(const FileStates& newer) const;

private:
    void add(const std::string& path);

    /// Relative to the content folder; folders end in "/".
    std::set<std::string> paths_;
};

}  // namespace mobile
