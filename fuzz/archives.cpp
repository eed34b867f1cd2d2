// A downloaded archive, unpacked into the storage.

#include <filesystem>

#include "common.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Unzip.h"

void fuzzOne(std::string_view bytes) {
    const runtime::File archive = runtime::File::inStorage("fuzz/archive.zip");
    const runtime::File folder = runtime::File::inStorage("fuzz/unpacked");
    archive.write(bytes);
    {
        // The block ends this function's hold on the unzip before the folder is deleted.
        const auto unzip = make<runtime::Unzip>(archive, folder);
        while (unzip->busy()) unzip->poll();
    }
    // Removes archive and unpacked files together, so that no input meets what an earlier one
    // left.
    std::filesystem::remove_all(runtime::File::inStorage("fuzz").nativePath());
}
