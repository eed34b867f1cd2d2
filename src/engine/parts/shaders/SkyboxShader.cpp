#include "engine/parts/shaders/SkyboxShader.h"

#include <limits>

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/render/ProgramBuilder.h"
#include "platform/scene3d/render/ShaderSettings.h"

namespace engine {
namespace {

using Stage = scene3d::ProgramBuilder::Stage;
using Names = scene3d::BasicProperties;

constexpr auto VERTEX = R"(
out vec3 skyPosition;
void main() {
    skyPosition = position;
    gl_Position = localToScreen * vec4(position, 1.0);
}
)";

constexpr auto FRAGMENT = R"(
in vec3 skyPosition;
out vec4 pixel;
void main() {
#ifdef diffuseMap
    const float PI = 3.141592653589793;
    float u = clamp((PI + atan(skyPosition.z, skyPosition.x)) / (2.0 * PI), 0.0, 1.0);
    float v = 1.0 - (skyPosition.y + 0.5);
    pixel = texture(diffuseMap, vec2(u, v) * skyRegion.zw + skyRegion.xy);
#else
    pixel = vec4(0.0, 0.0, 0.0, 1.0);
#endif
}
)";

/// The sky's sampler names lack the "Map" of the other materials' and nothing sets them: it is read smoothly,
/// clamped and without mip maps.
constexpr gpu::Sampling SKY_SAMPLING{.smooth = true, .repeat = false, .mipmaps = false};

}  // namespace

SkyboxShader::SkyboxShader() : Shader(nullptr, std::numeric_limits<double>::max()) {}

void SkyboxShader::initializeSettings(scene3d::ShaderSettings& settings, const scene3d::Mesh&) const {
    // Only the inside of the sky is seen, and everything drawn later covers it.
    settings.depthWriteEnabled = false;
    settings.setDepthTest(scene3d::CompareCode::LESS);
    settings.setTriangleCulling(scene3d::FaceCode::FRONT);
}

void SkyboxShader::build(scene3d::ProgramBuilder& program) const {
    program.attribute(scene3d::VertexLayout::POSITION, "position");
    program.matrix("localToScreen", [](const scene3d::DrawView& view) {
        return view.projection * view.worldToView * view.localToWorld;
    });
    const scene3d::Value& map = program.property(Names::DIFFUSE_MAP);
    if (program.sampler(Names::DIFFUSE_MAP, map, program.sampling("diffuse", SKY_SAMPLING))) {
        program.constant(Stage::Fragment, "skyRegion", program.region(Names::UV_SCALE, Names::UV_OFFSET));
    }
    program.addCode(Stage::Vertex, VERTEX);
    program.addCode(Stage::Fragment, FRAGMENT);
}

}  // namespace engine
