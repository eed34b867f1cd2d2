#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"

namespace runtime {

/// What the application knows of itself and of the device that it runs on. Tests change it freely.
struct Device {
    enum class Kind { Phone, Tablet, Desktop };

    /// The window's lines over the screen's height.
    double dpi() const;
    bool isPhone() const { return kind == Kind::Phone; }
    bool isTablet() const { return kind == Kind::Tablet; }
    bool isDesktop() const { return kind == Kind::Desktop; }
    /// The language of the first preferred tag ("de"), or "en" when there is none.
    std::string languageCode() const;

    /// The window poses as a small phone, which gets factor-2 art at both 720 and 1080 lines.
    Kind kind = Kind::Phone;
    double screenHeightInches = 2.5;
    /// Tags such as "de-DE", the favourite first.
    std::vector<std::string> preferredLanguages;
    std::string applicationId = "com.kavro.quorbits";
    /// Dot-separated whole numbers.
    std::string applicationVersion = "1.0.0";
    /// The name of the user's home folder.
    std::string homeFolderName;

    /// Shows a web address in the system's browser.
    Callback<std::string> openUrl;
    /// Receives the lines of `trace`. They go to the standard error stream when QUORBITS_DEBUG is set.
    Callback<std::string> debugOutput;
    /// Receives the lines of `warn`. They go to the standard error stream until the game's log takes them over.
    Callback<std::string> warningOutput;
};

Device& device();

/// Writes a line to the debug output.
void trace(const std::string& line);
/// Reports bad outside input from below the game's own log.
void warn(const std::string& line);

/// In bytes.
struct MemoryFigures {
    /// Reserved by the heap but not in use.
    std::int64_t freeMemory = 0;
    /// In use on the heap.
    std::int64_t totalMemory = 0;
    /// Resident for the whole process.
    std::int64_t privateMemory = 0;
};

MemoryFigures memoryFigures();
/// Hands unused heap back to the system.
void releaseFreeMemory();

/// Nothing when the variable is unset or empty.
std::optional<std::string> environmentVariable(const std::string& name);

}  // namespace runtime
