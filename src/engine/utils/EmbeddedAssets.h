#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/gpu/Bitmap.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Json.h"

namespace engine {

/// What a resource built into the program becomes when it is loaded: a picture, raw bytes or an object.
using EmbeddedContent = std::variant<gpu::Bitmap, runtime::Bytes, runtime::Json>;

/// A resource built into the program. Every load makes it anew, so that a texture made from it can be made again
/// after the GPU context was replaced.
struct EmbeddedResource {
    /// Names the resource in messages.
    std::string typeName;
    EmbeddedContent (*make)() = nullptr;

    explicit operator bool() const { return make != nullptr; }
};

/// A holder of built-in resources. The 3D asset manager queues every member that holds a resource, under the
/// member's name, and passes over the others.
struct EmbeddedAssets {
    struct Member {
        std::string name;
        EmbeddedResource resource;
    };

    std::string className;
    std::vector<Member> members;
};

}  // namespace engine
