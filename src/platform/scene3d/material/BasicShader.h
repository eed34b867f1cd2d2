#pragma once

#include <string>

#include "platform/scene3d/material/Shader.h"

namespace scene3d {

/// The pass of the unlit material, and the base of the lit ones: it takes its state from the mesh's properties.
/// A blended mesh is drawn after the opaque ones, from back to front.
class BasicShader : public Shader {
public:
    using Shader::Shader;

    void build(ProgramBuilder& program) const override;

protected:
    void initializeSettings(ShaderSettings& settings, const Mesh& mesh) const override;

    /// Gives the vertex stage `void passDiffuseInputs()` and the fragment stage `vec4 materialColor(vec2 uvShift)`,
    /// which also discards what lies below the alpha threshold. Tells whether the geometry has texture coordinates.
    static bool addDiffusePart(ProgramBuilder& program);
    /// Declares the varying `name`, and a macro `name`Value that carries the mesh's coordinates into a map's region.
    static void addAtlasCoordinates(ProgramBuilder& program, const std::string& name, const char* scaleProperty,
                                    const char* offsetProperty);
};

}  // namespace scene3d
