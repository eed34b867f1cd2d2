#pragma once

#include <optional>
#include <string>

#include "kernel/messages/NoteVO.h"

namespace kernel {

/// Takes the loader lock for a named holder. A bare name converts to it.
struct LoaderRequest {
    LoaderRequest(const char* holder) : holder(holder) {}
    LoaderRequest(std::string holder, bool dark = false) : holder(std::move(holder)), dark(dark) {}
    LoaderRequest(std::string holder, NoteVO note, bool dark = false)
        : holder(std::move(holder)), dark(dark), note(std::move(note)) {}

    std::string holder;
    /// Whether the loading screen hides everything behind it.
    bool dark = false;
    /// Sent once the loading screen is up.
    std::optional<NoteVO> note;
};

}  // namespace kernel
