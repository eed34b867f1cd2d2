/*
 * Gathers macros, declarations, GLSL code and register writers in a draft for each stage, then
 * joins them into a ProgramDescription. Binding a constant, matrix, attribute or sampler adds a
 * macro to one list that heads both stages, so `#ifdef` answers alike in both, though what the
 * macro stands for is declared in one stage only. Registers are handed out in the order of the
 * calls and their writers are stored in the same order, so running the writers one after another
 * fills the register array without gaps. `finish` moves the drafts out, so it has to be the last
 * call.
 */
#include "platform/scene3d/render/ProgramBuilder.h"

#include <glm/matrix.hpp>

#include "platform/scene3d/animation/Skeleton.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/TextureResource.h"

namespace scene3d {
namespace {

// The GLSL in SKINNING multiplies by the same 3 as a literal, so the two must change together.
constexpr int ROWS_PER_JOINT = 3;
/// Room for joints is reserved in steps, so that models share a program.
constexpr int JOINT_STEP = 32;

// Each register holds one row of a joint's matrix, so weightedRows gets the rows as the columns of
// a mat3x4. The four weighted parts are summed and then transposed once into a mat4x3, which turns
// a vec4 point into a vec3. With FIRST_JOINT at 4, joint 2 starts at register 4 + 3 * 2 = 10.
// Without FIRST_JOINT an identity takes its place, so a shader can call skinning() either way.
constexpr auto SKINNING = R"(
#ifdef FIRST_JOINT
mat3x4 weightedRows(float joint, float weight) {
    int row = FIRST_JOINT + 3 * int(joint);
    return mat3x4(vertexConstants[row], vertexConstants[row + 1], vertexConstants[row + 2]) * weight;
}

mat4x3 skinning() {
    return transpose(weightedRows(joints.x, weights.x) + weightedRows(joints.y, weights.y) +
                     weightedRows(joints.z, weights.z) + weightedRows(joints.w, weights.w));
}
#else
mat4x3 skinning() { return mat4x3(1.0); }
#endif
)";

std::string_view registerArray(gpu::ProgramKind stage) {
    return stage == gpu::ProgramKind::Vertex ? "vertexConstants" : "fragmentConstants";
}

void writePose(const DrawView& view, int reservedJoints, Registers& registers) {
    std::vector<Mat4> pose = view.mesh.skeleton()->poseAt(view.mesh.poseTime);
    // The pose must fill exactly the registers reserved for it, or the constants allocated after
    // the joints would land in the wrong registers. Identity matrices fill the rest.
    pose.resize(reservedJoints, Mat4(1));
    for (const Mat4& joint : pose) {
        // glm indexes a matrix by column, so the transpose makes rows[row] a row of the joint. The
        // fourth row is left out, since in an affine matrix it is (0, 0, 0, 1).
        const Mat4 rows = glm::transpose(joint);
        for (int row = 0; row < ROWS_PER_JOINT; ++row) registers.add(rows[row]);
    }
}

}  // namespace

void Registers::add(const Vec4& vector) {
    const glm::vec4 single = vector;
    values.insert(values.end(), {single.x, single.y, single.z, single.w});
}

void Registers::add(const Mat4& matrix) {
    // One register for each column, which is how the mat4(...) of defineMatrix puts them together
    // again.
    for (int column = 0; column < 4; ++column) add(matrix[column]);
}

const Value& ProgramBuilder::property(std::string_view name) const {
    return mesh_.property(name);
}

Vec4 ProgramBuilder::region(std::string_view scaleProperty, std::string_view offsetProperty) const {
    const Value& scale = property(scaleProperty);
    return {Vec2(property(offsetProperty).vector()), scale.exists() ? Vec2(scale.vector()) : Vec2(1)};
}

void ProgramBuilder::define(std::string_view name, std::string_view value) {
    macros_ += fmt::format("#define {} {}\n", name, value);
}

bool ProgramBuilder::attribute(int slot, std::string_view name) {
    static constexpr std::array TYPES{"float", "vec2", "vec3", "vec4"};
    const int size = mesh_.geometry()->layout().sizes.at(slot);
    // An absent slot gets neither macro nor declaration, so `#ifdef` fails for it. Otherwise the
    // size, from 1 to 4, picks the type: 3 gives vec3.
    if (size == 0) return false;
    define(name, fmt::format("attribute{}", slot));
    // The macros stand above the declarations in the finished source, so for slot 0 a `vec3
    // position` reaches the compiler as `vec3 attribute0`, and later uses of the name are replaced
    // in the same way.
    draft(Stage::Vertex).declarations += fmt::format("layout(location = {}) in {} {};\n", slot, TYPES[size - 1], name);
    return true;
}

// Returns the first register of the new block: with 4 taken, a request for 96 returns 4 and leaves
// the count at 100. The writer must add exactly registerCount vec4s, since only their order ties
// values to registers.
int ProgramBuilder::allocate(Stage stage, int registerCount, ProgramDescription::Writer writer) {
    StageDraft& target = draft(stage);
    target.constants.push_back(std::move(writer));
    return std::exchange(target.registerCount, target.registerCount + registerCount);
}

void ProgramBuilder::defineMatrix(Stage stage, std::string_view name, int first) {
    define(name, fmt::format("mat4({0}[{1}], {0}[{2}], {0}[{3}], {0}[{4}])", registerArray(stage), first, first + 1,
                             first + 2, first + 3));
}

// The value is captured while the program is being described, so a later change shows only once
// the draw call is built again.
void ProgramBuilder::constant(Stage stage, std::string_view name, const Vec4& value) {
    variable(stage, name, [value](const DrawView&) { return value; });
}

void ProgramBuilder::constant(Stage stage, std::string_view name, const Mat4& value) {
    defineMatrix(stage, name, allocate(stage, 4, [value](const DrawView&, Registers& out) { out.add(value); }));
}

void ProgramBuilder::parameter(Stage stage, std::string_view name) {
    if (const Value& value = property(name); value.exists()) constant(stage, name, value.vector());
}

void ProgramBuilder::variable(Stage stage, std::string_view name, std::function<Vec4(const DrawView&)> valueOf) {
    const int index = allocate(stage, 1, [valueOf](const DrawView& view, Registers& out) { out.add(valueOf(view)); });
    define(name, fmt::format("{}[{}]", registerArray(stage), index));
}

void ProgramBuilder::matrix(std::string_view name, Mat4 (*valueOf)(const DrawView&)) {
    const auto write = [valueOf](const DrawView& view, Registers& out) { out.add(valueOf(view)); };
    defineMatrix(Stage::Vertex, name, allocate(Stage::Vertex, 4, write));
}

bool ProgramBuilder::sampler(std::string_view name, const Value& texture, gpu::Sampling sampling) {
    if (!texture.texture() || !texture.texture()->hasContent()) return false;
    // The number is taken before the push, so sampler0 names the first entry of samplers_, which
    // bindTextures puts in slot 0.
    define(name, fmt::format("sampler{}", samplers_.size()));
    draft(Stage::Fragment).declarations += fmt::format("uniform sampler2D {};\n", name);
    samplers_.push_back({texture.texture(), sampling});
    return true;
}

gpu::Sampling ProgramBuilder::sampling(const std::string& prefix, gpu::Sampling fallback,
                                       const std::string& suffix) const {
    return {.smooth = property(prefix + "Filtering" + suffix).flag(fallback.smooth),
            .repeat = property(prefix + "Wrapping" + suffix).flag(fallback.repeat),
            .mipmaps = property(prefix + "MipMapping" + suffix).flag(fallback.mipmaps)};
}

bool ProgramBuilder::map(const std::string& name) {
    return sampler(name, property(name), sampling(name, {.smooth = true, .repeat = true, .mipmaps = true}));
}

void ProgramBuilder::addVertexAnimation() {
    attribute(VertexLayout::POSITION, "position");
    matrix("localToScreen",
           [](const DrawView& view) { return view.projection * view.worldToView * view.localToWorld; });
    const Skeleton* skeleton = mesh_.skeleton();
    if (skeleton && attribute(VertexLayout::JOINTS, "joints") && attribute(VertexLayout::WEIGHTS, "weights")) {
        // Rounds up to a multiple of 32: 32 joints reserve room for 32, but 33 reserve room for
        // 64, which takes 192 registers.
        const int reserved = (skeleton->jointCount() + JOINT_STEP - 1) / JOINT_STEP * JOINT_STEP;
        const auto write = [reserved](const DrawView& view, Registers& out) { writePose(view, reserved, out); };
        define("FIRST_JOINT", std::to_string(allocate(Stage::Vertex, reserved * ROWS_PER_JOINT, write)));
    }
    addCode(Stage::Vertex, SKINNING);
}

void ProgramBuilder::addViewSpace() {
    matrix("localToView", [](const DrawView& view) { return view.worldToView * view.localToWorld; });
    matrix("projection", [](const DrawView& view) { return view.projection; });
    // The length of the first column is the scale along x, and it stands for the whole mesh: a
    // scale of (2, 3, 1) gives 2.
    variable(Stage::Vertex, "meshScale", [](const DrawView& view) { return Vec4(glm::length(view.localToWorld[0])); });
}

void ProgramBuilder::addCode(Stage stage, std::string_view glsl) {
    draft(stage).code += glsl;
}

void ProgramBuilder::varying(std::string_view declaration) {
    draft(Stage::Vertex).declarations += fmt::format("out {};\n", declaration);
    draft(Stage::Fragment).declarations += fmt::format("in {};\n", declaration);
}

ProgramDescription::Stage ProgramBuilder::finishStage(Stage stage) {
    StageDraft& finished = draft(stage);
    // A copy, because both stages need the macros. They come first, since declarations and code
    // rely on them.
    std::string source = macros_;
    // GLSL has no arrays of length zero, so a stage without constants declares none.
    if (finished.registerCount > 0) {
        source += fmt::format("uniform vec4 {}[{}];\n", registerArray(stage), finished.registerCount);
    }
    return {source + finished.declarations + finished.code, std::move(finished.constants)};
}

ProgramDescription ProgramBuilder::finish() && {
    return {finishStage(Stage::Vertex), finishStage(Stage::Fragment), std::move(samplers_)};
}

}  // namespace scene3d
