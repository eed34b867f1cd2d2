// The content server's index of packs and their versions.

#include "common.h"
#include "mobile/downloading/packs.h"

void fuzzOne(std::string_view bytes) {
    for (const auto& [key, version] : mobile::packs::parseIndex(bytes)) {
        (void)mobile::packs::archivePath(key, version);
        (void)mobile::packs::listPath(key, version);
        (void)mobile::packs::installedList(key).nativePath();
    }
}
