#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/core/core.h"

namespace scene3d {

class Group;
class Material;

struct ParserOptions {
    /// Every material of the file starts as a copy of this one; by default, of an empty basic material.
    Ref<Material> material;
    /// Called with each material once it has the file's properties.
    Callback<Material&> onMaterial;
};

struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads a ".mk" scene (see docs/scene-format.md). It opens no other file, and throws `SceneFileError` for anything
/// that is wrong with this one.
Ref<Group> loadScene(std::string_view bytes, const ParserOptions& options = {});

}  // namespace scene3d
