#pragma once

#include "platform/scene3d/material/Shader.h"

namespace engine {

/// The sky: a cylinder seen from inside, whose texture coordinates come from the angle around its axis and the
/// height. It is drawn first, behind everything, and writes no depth. Without a diffuse map it is black.
class SkyboxShader final : public scene3d::Shader {
public:
    SkyboxShader();

    void build(scene3d::ProgramBuilder& program) const override;

protected:
    void initializeSettings(scene3d::ShaderSettings& settings, const scene3d::Mesh& mesh) const override;
};

}  // namespace engine
