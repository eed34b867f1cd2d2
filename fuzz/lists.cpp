// A pack's file list, as the content server gives it and as the storage keeps it.

#include "common.h"
#include "mobile/downloading/packs.h"
#include "platform/runtime/File.h"

void fuzzOne(std::string_view bytes) {
    for (const mobile::packs::ListedFile& file : mobile::packs::parseList(bytes)) {
        (void)file.serverPath();
        if (runtime::File::isContainedPath(file.path)) (void)mobile::packs::contentFolder().resolve(file.path);
    }
    (void)mobile::packs::JobPath(std::string(bytes));
}
