/*
 * Draws one frame of a flip-book as a square turned to the camera. build picks the atlas page and
 * the flip once, from the mesh's properties at that time, whereas the region on the page goes in
 * as a variable whose function reads the current frame from the mesh, so the effect can advance
 * without another program. Missing properties fall back to the whole page, to the flipped picture
 * and to diffuseMap1.
 */
#include "engine/parts/shaders/AtlasSpritesheetShader.h"

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/render/ProgramBuilder.h"
#include "platform/scene3d/render/ShaderSettings.h"
#include "platform/scene3d/render/codes.h"

namespace engine {
namespace {

using Stage = scene3d::ProgramBuilder::Stage;

// The mesh's origin is moved to view space first and the corners are added there, so the mesh's
// rotation does not tilt the square. Corners are taken to run from -0.5 to 0.5: the upper left
// one, (-0.5, 0.5), gets the coordinates (0, 0).
constexpr auto VERTEX = R"(
out vec2 sheetUv;
void main() {
    vec4 centre = localToView * vec4(0.0, 0.0, 0.0, 1.0);
    centre.xy += corner * meshScale.x;
    centre.z -= 1.0;
    centre.y += 0.25;
    gl_Position = projection * centre;
    sheetUv = vec2(corner.x + 0.5, 1.0 - (corner.y + 0.5));
}
)";

constexpr auto FRAGMENT = R"(
in vec2 sheetUv;
out vec4 pixel;
void main() {
    vec2 uv = sheetUv;
#ifdef FLIPPED
    uv.x = 1.0 - uv.x;
#endif
    pixel = texture(sheetPage, uv * frameRegion.zw + frameRegion.xy);
}
)";

/// The frame that the mesh shows now, halves rounded upwards.
int frameOf(const scene3d::Mesh& mesh) {
    // 2.5 gives floor(3.0), frame 3, and 2.4 gives floor(2.9), frame 2.
    return numbers::toInt32(std::floor(mesh.property(AtlasSpritesheetShader::FRAME).number(1) + 0.5));
}

/// Where the frame lies on its page: offset and size.
scene3d::Vec4 regionOf(const scene3d::Mesh& mesh) {
    const std::string frame = std::to_string(frameOf(mesh));
    const scene3d::Value& scale = mesh.property("uvScale" + frame);
    const scene3d::Value& offset = mesh.property("diffuseMapUvOffset" + frame);
    const scene3d::Vec4 size = scale.exists() ? scale.vector() : scene3d::Vec4(1);
    const scene3d::Vec4 corner = offset.exists() ? offset.vector() : scene3d::Vec4(0);
    // A size of 0.25 at an offset of 0.5 maps 0 to 1 across the square onto 0.5 to 0.75 of the
    // page.
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

void AtlasSpritesheetShader::initializeSettings(scene3d::ShaderSettings& settings, const scene3d::Mesh&) const {
    initializeOverlay(settings, scene3d::Blending::ALPHA);
    settings.setDepthTest(scene3d::CompareCode::LESS);
}

void AtlasSpritesheetShader::build(scene3d::ProgramBuilder& program) const {
    program.attribute(scene3d::VertexLayout::POSITION, "corner");
    program.addViewSpace();
    const scene3d::Value& flip = program.property(FLIP);
    if (!flip.exists() || flip.number() == 1) program.define("FLIPPED");
    const std::string first = "diffuseMap" + std::to_string(frameOf(program.mesh()));
    const scene3d::Value& page =
        program.property(first).exists() ? program.property(first) : program.property("diffuseMap1");
    program.sampler("sheetPage", page, program.sampling("diffuseMap", {}, "1"));
    program.variable(Stage::Fragment, "frameRegion", [](const scene3d::DrawView& view) { return regionOf(view.mesh); });
    program.addCode(Stage::Vertex, VERTEX);
    program.addCode(Stage::Fragment, FRAGMENT);
}

}  // namespace engine
