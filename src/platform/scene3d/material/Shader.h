#pragma once

#include "platform/core/core.h"

namespace scene3d {

class Mesh;
class ProgramBuilder;
class ShaderSettings;
struct RenderTarget;

/// The effect of a material: one render pass, whose state and program it derives from each mesh's properties.
/// It keeps nothing of a mesh, so one instance serves any number of materials.
class Shader : public virtual Object {
public:
    /// A null target is the back buffer.
    explicit Shader(RenderTarget* target = nullptr, double priority = 0);

    /// Throws if a property holds a code that means nothing.
    Ref<ShaderSettings> settingsFor(const Mesh& mesh) const;
    virtual void build(ProgramBuilder& program) const = 0;

protected:
    /// Adjusts a copy of the default settings.
    virtual void initializeSettings(ShaderSettings& settings, const Mesh& mesh) const = 0;
    /// The state of effects that are laid over the finished scene: last, from both sides, leaving the depth alone.
    static void initializeOverlay(ShaderSettings& settings, unsigned blending);

private:
    Ref<ShaderSettings> defaults_;
};

}  // namespace scene3d
