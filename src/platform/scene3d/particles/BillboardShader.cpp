/*
 * Draws particles as squares by adding each corner's offset to the centre in view space, which
 * keeps them facing the camera. `build` declares a vertex input or property only where the mesh
 * has it, and the shader code tests those names with `#ifdef`, so an absent feature costs nothing.
 * Size, rotation, colour and sprite cell are worked out per vertex, leaving the fragment stage one
 * texture lookup and a tint.
 */
#include "platform/scene3d/particles/BillboardShader.h"

#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/particles/ParticleModifier.h"
#include "platform/scene3d/render/ProgramBuilder.h"
#include "platform/scene3d/render/codes.h"

namespace scene3d {
namespace {

using Kind = ParticleModifier::Kind;
using Stage = ProgramBuilder::Stage;

// The colour is the same all over a particle, so the vertex stage works it out.
constexpr auto VERTEX = R"(
#ifdef time
vec4 ramp(vec4 start, vec4 end, vec4 bounds) {
    return mix(start, end, clamp((time - bounds.x) / (bounds.y - bounds.x), 0.0, 1.0));
}
#endif

vec2 cornerOffset() {
    vec2 offset = corner * meshScale.x;
#ifdef size
    offset *= size;
#endif
#ifdef sizeOverTime
    offset *= sizeOverTime.x;
#endif
#ifdef sizeBySpeed
    offset *= sizeBySpeed.x;
#endif
#ifdef rotation
    offset = mat2(cos(rotation), sin(rotation), -sin(rotation), cos(rotation)) * offset;
#endif
    return offset;
}

vec4 particleColor() {
    vec4 result = diffuseColor;
#ifdef color
    result.rgb *= color;
#endif
#ifdef colorOverTime
    result *= colorOverTime;
#endif
#ifdef colorBySpeed
    result *= colorBySpeed;
#endif
    return result;
}

void main() {
    vec4 inView = CENTRE_TO_VIEW * vec4(centre, 1.0);
    inView.xy += cornerOffset();
    gl_Position = projection * inView;
    tint = particleColor();

    vec2 uv = vec2(corner.x + 0.5, 0.5 - corner.y);
#ifdef sheet
    float cell = mod(floor(spriteIndex), sheet.x * sheet.y);
    uv = (uv + vec2(mod(cell, sheet.x), floor(cell / sheet.x))) / sheet.xy;
#endif
    diffuseUv = uv * region.zw + region.xy;
}
)";

// Adding light knows no alpha, so a texel counts only as much as it is opaque.
constexpr auto FRAGMENT = R"(
out vec4 pixel;

void main() {
#ifdef diffuseMap
    vec4 texel = texture(diffuseMap, diffuseUv);
    pixel = tint * vec4(texel.rgb * texel.a, texel.a);
#else
    pixel = tint;
#endif
}
)";

// Defines the modifier's name as a macro that expands to a `ramp` call, so the shader can both
// test for `sizeOverTime` and use it as a value. Without the property the name stays undefined and
// the factor is left out. With bounds 2 and 4, a particle at time 3 gets the middle of start and
// end.
void addRamp(ProgramBuilder& program, Kind kind) {
    const std::string name = ParticleModifier::nameOf(kind);
    if (!program.property(name).exists()) return;
    program.parameter(Stage::Vertex, name + "_start");
    program.parameter(Stage::Vertex, name + "_end");
    const Vec4 bounds(program.property(name + "_lowerBound").number(), program.property(name + "_upperBound").number(),
                      0, 0);
    program.constant(Stage::Vertex, name + "_bounds", bounds);
    program.define(name, fmt::format("ramp({0}_start, {0}_end, {0}_bounds)", name));
}

// Needs both counts and a sprite index in the vertices; otherwise each particle shows the whole
// region. The shader wraps the index, so in a sheet of 8 cells index 9 shows cell 1.
void addSpriteSheet(ProgramBuilder& program) {
    const Value& rows = program.property("spriteSheetRows");
    const Value& columns = program.property("spriteSheetColumns");
    if (rows.exists() && columns.exists() && program.attribute(ParticleFormat::SPRITE_SLOT, "spriteIndex")) {
        program.constant(Stage::Vertex, "sheet", Vec4(rows.number(), columns.number(), 0, 0));
    }
}

}  // namespace

void BillboardShader::initializeSettings(ShaderSettings& settings, const Mesh&) const {
    // Adding colours gives the same sum in any order, so the particles need no sorting by depth.
    initializeOverlay(settings, Blending::ADDITIVE);
}

void BillboardShader::build(ProgramBuilder& program) const {
    program.attribute(ParticleFormat::CORNER_SLOT, "corner");
    program.attribute(ParticleFormat::CENTRE_SLOT, "centre");
    program.attribute(ParticleFormat::SIZE_SLOT, "size");
    program.attribute(ParticleFormat::COLOR_SLOT, "color");
    program.attribute(ParticleFormat::ROTATION_SLOT, "rotation");
    // The shader's `ramp` function exists only if `time` does, so without that input no ramp may
    // be defined. This holds for the ramps by speed too.
    if (program.attribute(ParticleFormat::TIME_SLOT, "time")) {
        for (const Kind kind : {Kind::ColorOverTime, Kind::SizeOverTime, Kind::ColorBySpeed, Kind::SizeBySpeed}) {
            addRamp(program, kind);
        }
    }
    addSpriteSheet(program);

    program.addViewSpace();
    program.matrix("worldToView", [](const DrawView& view) { return view.worldToView; });
    // Centres in world space have already left the emitter's space, so they skip the mesh's own
    // transform.
    program.define("CENTRE_TO_VIEW", program.property("worldSpace").flag() ? "worldToView" : "localToView");

    const Value& color = program.property(BasicProperties::DIFFUSE_COLOR);
    // White leaves the other colour factors unchanged.
    program.constant(Stage::Vertex, BasicProperties::DIFFUSE_COLOR, color.exists() ? color.color() : Vec4(1));
    // The shader scales by zw and then shifts by xy: a scale of 0.5 and an offset of 0.25 map 0 to
    // 1 onto 0.25 to 0.75.
    program.constant(Stage::Vertex, "region", program.region(BasicProperties::UV_SCALE, BasicProperties::UV_OFFSET));
    program.map(BasicProperties::DIFFUSE_MAP);
    program.varying("vec2 diffuseUv");
    program.varying("vec4 tint");
    program.addCode(Stage::Vertex, VERTEX);
    program.addCode(Stage::Fragment, FRAGMENT);
}

}  // namespace scene3d
