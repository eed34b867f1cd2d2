/*
 * Runs each input through the same three steps: prepare the folders, hand the bytes to the
 * target's `fuzzOne`, then collect garbage.
 */
#include "common.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/core.h"
#include "platform/runtime/File.h"

namespace fuzz {

void prepare() {
    // A static's initialiser runs once, however many inputs follow. The process id in the name
    // keeps fuzzers running side by side apart.
    static const bool prepared = [] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / ("quorbits-fuzz-" + std::to_string(getpid()));
        fs::create_directories(folder / "storage");
        fs::create_directories(folder / "package");
        runtime::File::setRoot(runtime::File::Root::Storage, folder / "storage");
        runtime::File::setRoot(runtime::File::Root::Package, folder / "package");
        return true;
    }();
    (void)prepared;
}

void endTurn() {
    core::collectGarbage();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    fuzzOne({reinterpret_cast<const char*>(data), size});
    fuzz::endTurn();
    return 0;
}
