#include "platform/runtime/Device.h"

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Window.h"

namespace runtime {
namespace {

std::vector<std::string> systemLanguages() {
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
    std::vector<std::string> tags;
    for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
        const std::string language = locale->language;
        if (language == "C" || language == "POSIX") continue;
        tags.push_back(locale->country ? language + "-" + locale->country : language);
    }
    if (tags.empty()) tags.emplace_back("en-US");
    return tags;
}

void openInBrowser(const std::string& url) {
    // The desktop would just as readily open a local file or start a program.
    const bool isWebAddress = url.starts_with("https://") || url.starts_with("http://");
    if (!isWebAddress || SDL_OpenURL(url.c_str()) != 0) trace("Unable to open " + url);
}

Device describeSystem() {
    Device system;
    system.preferredLanguages = systemLanguages();
    system.homeFolderName = std::filesystem::path(environmentVariable("HOME").value_or("")).filename();
    system.openUrl = unowned([](const std::string& url) { openInBrowser(url); });
    system.warningOutput = unowned([](const std::string& line) { fmt::print(stderr, "{}\n", line); });
    if (environmentVariable("QUORBITS_DEBUG")) system.debugOutput = system.warningOutput;
    return system;
}

std::int64_t residentBytes() {
    std::int64_t mappedPages = 0;
    std::int64_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

const core::OnReset forgetChanges([] { device() = describeSystem(); });

/// Blocks from this size up are mapped on their own and go back to the system as soon as they are freed.
constexpr int LARGE_BLOCK_BYTES = 1 << 20;

/// Large blocks come and go with every screen: decoded pictures and sounds, files read whole, the driver's textures.
/// By default the C library raises the size from which it maps a block to that of the largest one freed so far, and
/// from then on keeps such blocks in the heap, where what is freed stays resident until the heap's top is free.
const int largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);

}  // namespace

double Device::dpi() const {
    return window().height() / screenHeightInches;
}

std::string Device::languageCode() const {
    return preferredLanguages.empty() ? "en" : text::split(preferredLanguages.front(), "-").front();
}

Device& device() {
    static Device instance = describeSystem();
    return instance;
}

void trace(const std::string& line) {
    device().debugOutput(line);
}

void warn(const std::string& line) {
    device().warningOutput(line);
}

MemoryFigures memoryFigures() {
    const auto heap = mallinfo2();
    return {.freeMemory = static_cast<std::int64_t>(heap.fordblks),
            .totalMemory = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            .privateMemory = residentBytes()};
}

void releaseFreeMemory() {
    malloc_trim(0);
}

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value) return std::nullopt;
    return value;
}

}  // namespace runtime
