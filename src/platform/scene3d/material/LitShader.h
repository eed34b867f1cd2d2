#pragma once

#include "platform/scene3d/material/BasicShader.h"

namespace scene3d {

/// The pass of the lit materials: a static light map plus the lights of the scene. Light is worked out per vertex,
/// unless a normal map or a specular map needs it per pixel.
class LitShader final : public BasicShader {
public:
    enum class Model {
        /// The light is limited to white before it meets the material's colour; highlights come on top.
        Phong,
        /// Only the sum of it all is limited, so strong light can brighten a colour.
        Realistic,
    };

    explicit LitShader(Model model) : model_(model) {}

    /// Throws for an unknown "normalMappingType".
    void build(ProgramBuilder& program) const override;

private:
    /// Tells whether one of the maps needs the light per pixel.
    static bool addSurfaceMaps(ProgramBuilder& program);

    Model model_;
};

}  // namespace scene3d
