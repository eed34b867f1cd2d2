/*
 * Translates a mesh's properties into render settings and puts together the GLSL program that
 * draws it without lighting. The GLSL texts are fixed; `addDiffusePart` decides which of their
 * `#ifdef` branches take effect by declaring only the attributes, maps and constants that the mesh
 * has. A name declared there must therefore match the one tested in the text.
 */
#include "platform/scene3d/material/BasicShader.h"

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/render/ProgramBuilder.h"
#include "platform/scene3d/render/ShaderSettings.h"

namespace scene3d {
namespace {

using Names = BasicProperties;
using Stage = ProgramBuilder::Stage;

// Half a step, so a blended mesh of priority 1 gets 0.5: below opaque ones of 1, yet above those
// of 0.
constexpr double BLENDED_PRIORITY_DROP = 0.5;

constexpr auto DIFFUSE_VERTEX = R"(
void passDiffuseInputs() {
#ifdef diffuseUvValue
    diffuseUv = diffuseUvValue;
#endif
#ifdef alphaUvValue
    alphaUv = alphaUvValue;
#endif
#ifdef vertexColor
    tint = vertexColor;
#endif
}
)";

// A map wins over a plain colour, and the alpha map's red channel replaces alpha rather than
// scaling it. The threshold comes last because it judges the final alpha: 0.8 with a vertex alpha
// of 0.5 gives 0.4, which a threshold of 0.5 discards.
constexpr auto DIFFUSE_FRAGMENT = R"(
out vec4 pixel;

vec4 materialColor(vec2 uvShift) {
#if defined(diffuseMap)
    vec4 color = texture(diffuseMap, diffuseUv + uvShift);
#elif defined(diffuseColor)
    vec4 color = diffuseColor;
#else
    vec4 color = vec4(0.0, 0.0, 0.0, 1.0);
#endif
#ifdef alphaMap
    color.a = texture(alphaMap, alphaUv + uvShift).r;
#endif
#ifdef vertexColor
    color *= tint;
#endif
#ifdef diffuseTransform
    color = diffuseTransform * color;
#endif
#ifdef alphaThreshold
    if (color.a < alphaThreshold.x) discard;
#endif
    return color;
}
)";

// The product with `skinning()` has three components, so w is set to 1 again before projection.
constexpr auto VERTEX_MAIN = R"(
void main() {
    passDiffuseInputs();
    gl_Position = localToScreen * vec4(skinning() * vec4(position, 1.0), 1.0);
}
)";

constexpr auto FRAGMENT_MAIN = "void main() { pixel = materialColor(vec2(0.0)); }\n";

}  // namespace

void BasicShader::initializeSettings(ShaderSettings& settings, const Mesh& mesh) const {
    // A property that is not set yields the fallback, so a mesh without any gets the defaults
    // named below.
    const auto code = [&](const char* name, unsigned fallback) { return mesh.property(name).code(fallback); };
    settings.depthWriteEnabled = mesh.property(Names::DEPTH_WRITE_ENABLED).flag(true);
    settings.setDepthTest(code(Names::DEPTH_TEST, CompareCode::LESS));
    settings.setTriangleCulling(code(Names::TRIANGLE_CULLING, FaceCode::BACK));

    settings.stencilTriangleFace = code(Names::STENCIL_TRIANGLE_FACE, FaceCode::BOTH);
    settings.setStencilCompareMode(code(Names::STENCIL_COMPARE_MODE, CompareCode::EQUAL));
    settings.stencilActionOnBothPass = code(Names::STENCIL_ACTION_BOTH_PASS, StencilActionCode::KEEP);
    settings.stencilActionOnDepthFail = code(Names::STENCIL_ACTION_DEPTH_FAIL, StencilActionCode::KEEP);
    settings.stencilActionOnDepthPassStencilFail =
        code(Names::STENCIL_ACTION_DEPTH_PASS_STENCIL_FAIL, StencilActionCode::KEEP);
    settings.stencilReferenceValue = code(Names::STENCIL_REFERENCE_VALUE, CLEAR_STENCIL);
    // The fallback is the value already in `settings`, so an unset mask stays as it was.
    settings.stencilReadMask = code(Names::STENCIL_READ_MASK, settings.stencilReadMask);
    settings.stencilWriteMask = code(Names::STENCIL_WRITE_MASK, settings.stencilWriteMask);

    settings.setBlending(code(Names::BLENDING, Blending::OPAQUE));
    // Reads back the blending set just above, so the order matters. The priority is lowered
    // relative to its present value; a second call on the same settings would lower it again.
    if (Blending::keepsDestination(settings.blending())) {
        settings.priority -= BLENDED_PRIORITY_DROP;
        settings.depthSortDrawCalls = true;
    }
}

// The diffuse part goes in before both mains, because they call its functions and GLSL wants a
// function declared before its use.
void BasicShader::build(ProgramBuilder& program) const {
    program.addVertexAnimation();
    addDiffusePart(program);
    program.addCode(Stage::Vertex, VERTEX_MAIN);
    program.addCode(Stage::Fragment, FRAGMENT_MAIN);
}

// Returns whether the mesh has texture coordinates. Without them maps are not even asked for, and
// the plain colour is used instead.
bool BasicShader::addDiffusePart(ProgramBuilder& program) {
    const bool hasUv = program.attribute(VertexLayout::UV, "uv");
    if (hasUv && program.map(Names::DIFFUSE_MAP)) {
        addAtlasCoordinates(program, "diffuseUv", Names::UV_SCALE, Names::UV_OFFSET);
    } else if (const Value& color = program.property(Names::DIFFUSE_COLOR); color.exists()) {
        program.constant(Stage::Fragment, Names::DIFFUSE_COLOR, color.color());
    }
    if (hasUv && program.map(Names::ALPHA_MAP)) {
        addAtlasCoordinates(program, "alphaUv", Names::ALPHA_MAP_UV_SCALE, Names::ALPHA_MAP_UV_OFFSET);
    }
    if (program.attribute(VertexLayout::COLOR, "vertexColor")) program.varying("vec4 tint");

    // Nearly every material carries the identity here, which is not worth sixteen products a pixel.
    const Mat4* transform = program.property(Names::DIFFUSE_TRANSFORM).as<Mat4>();
    if (transform && *transform != Mat4(1)) program.constant(Stage::Fragment, Names::DIFFUSE_TRANSFORM, *transform);
    program.parameter(Stage::Fragment, Names::ALPHA_THRESHOLD);

    program.addCode(Stage::Vertex, DIFFUSE_VERTEX);
    program.addCode(Stage::Fragment, DIFFUSE_FRAGMENT);
    return hasUv;
}

// Derives three names from one: "diffuseUv" gives the varying itself, the constant
// `diffuseUvRegion` and the macro `diffuseUvValue`, which `DIFFUSE_VERTEX` tests for.
void BasicShader::addAtlasCoordinates(ProgramBuilder& program, const std::string& name, const char* scaleProperty,
                                      const char* offsetProperty) {
    program.varying("vec2 " + name);
    program.constant(Stage::Vertex, name + "Region", program.region(scaleProperty, offsetProperty));
    // The region holds the offset in xy and the scale in zw: with scale 0.5 and offset 0.25, a
    // coordinate of 1 becomes 0.75.
    program.define(name + "Value", fmt::format("(uv * {0}Region.zw + {0}Region.xy)", name));
}

}  // namespace scene3d
