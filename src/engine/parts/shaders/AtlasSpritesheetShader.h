#pragma once

#include "platform/scene3d/material/Shader.h"

namespace engine {

/// Draws a flip-book effect on a square that faces the camera at the mesh's origin. Its frames are atlas regions
/// numbered from 1 ("diffuseMap1", "uvScale1", ...); "sheetFrameId", rounded, picks the one shown. The frames of one
/// effect lie on one atlas page.
class AtlasSpritesheetShader final : public scene3d::Shader {
public:
    static constexpr auto FRAME = "sheetFrameId";
    static constexpr auto FLIP = "flipMaterial";

    void build(scene3d::ProgramBuilder& program) const override;

protected:
    void initializeSettings(scene3d::ShaderSettings& settings, const scene3d::Mesh& mesh) const override;
};

}  // namespace engine
