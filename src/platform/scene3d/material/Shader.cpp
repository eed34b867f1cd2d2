/*
 * Derives a mesh's render state by cloning the constructor's defaults and letting the subclass
 * adjust the copy, so no mesh affects the next.
 */
#include "platform/scene3d/material/Shader.h"

#include "platform/scene3d/render/ShaderSettings.h"

namespace scene3d {

Shader::Shader(RenderTarget* target, double priority) : defaults_(make<ShaderSettings>()) {
    defaults_->renderTarget = target;
    defaults_->priority = priority;
}

Ref<ShaderSettings> Shader::settingsFor(const Mesh& mesh) const {
    const auto settings = defaults_->clone();
    initializeSettings(*settings, mesh);
    return settings;
}

void Shader::initializeOverlay(ShaderSettings& settings, unsigned blending) {
    // `lowest()` is the most negative double; `min()` would be a tiny positive one.
    settings.priority = std::numeric_limits<double>::lowest();
    settings.setBlending(blending);
    settings.setTriangleCulling(FaceCode::NONE);
    settings.depthWriteEnabled = false;
}

}  // namespace scene3d
