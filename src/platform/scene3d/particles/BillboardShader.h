#pragma once

#include "platform/scene3d/material/Shader.h"

namespace scene3d {

/// Draws each particle as an additive square that faces the camera, after everything else.
class BillboardShader final : public Shader {
public:
    void build(ProgramBuilder& program) const override;

protected:
    void initializeSettings(ShaderSettings& settings, const Mesh& mesh) const override;
};

}  // namespace scene3d
