/*
 * Reads the installed lists into a sorted set of paths and deletes what a later set no longer
 * holds. A snapshot is taken from the lists as they are on disk, so the older one has to be
 * generated before a pack's list is replaced.
 */
#include "mobile/downloading/FileStates.h"

#include "kernel/log/Logger.h"
#include "mobile/downloading/packs.h"

namespace mobile {
namespace {

void deleteAndLog(const runtime::File& file, const std::string& shownName) {
    if (!file.remove()) return;
    kernel::Logger::instance().log(kernel::LogLevelE::INFO, "DownloadManager",
                                   "deleting file '" + shownName + "' from device");
}

}  // namespace

std::optional<FileStates> FileStates::generate() {
    if (!packs::listFolder().isFolder()) return std::nullopt;
    FileStates states;
    for (const runtime::File& list : packs::listFolder().list()) {
        if (!text::toLower(list.name()).ends_with(".csv")) continue;
        // A list that cannot be read counts as empty and adds no paths.
        for (const packs::ListedFile& file : packs::parseList(list.read().value_or(""))) states.add(file.path);
    }
    return states;
}

void FileStates::deleteForeignLists() {
    for (const runtime::File& list : packs::listFolder().list()) {
        if (!list.isFolder() && !packs::isRemembered(text::split(list.name(), ".").front()))
            deleteAndLog(list, list.name());
    }
}

void FileStates::deleteMissingFrom(const FileStates& newer) const {
    // Backwards, so that a folder has been emptied when its turn comes.
    for (auto path = paths_.rbegin(); path != paths_.rend(); ++path) {
        if (newer.paths_.contains(*path)) continue;
        const runtime::File file = packs::contentFolder().resolve(*path);
        deleteAndLog(file, file.path());
    }
}

void FileStates::add(const std::string& path) {
    // Blank lines of a list arrive here as empty paths. Paths outside the content folder are
    // dropped because deleteMissingFrom() deletes by these names.
    if (path.empty() || !runtime::File::isContainedPath(path)) return;
    paths_.insert(path);
    // "a/b/c.png" also enters "a/" and "a/b/", so a folder stays while a listed file is in it.
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        paths_.insert(path.substr(0, slash + 1));
    }
}

}  // namespace mobile
