#pragma once

#include <functional>
#include <span>

#include "platform/gpu/States.h"
#include "platform/scene3d/graph/Properties.h"

namespace scene3d {

class Light;
class Mesh;

/// What changes from one draw of a mesh to the next.
struct DrawView {
    const Mesh& mesh;
    const Mat4& localToWorld;
    const Mat4& worldToView;
    const Mat4& projection;
};

/// The values of a stage's constant registers, in order.
struct Registers {
    void add(const Vec4& vector);
    void add(const Mat4& matrix);

    std::vector<float> values;
};

/// A shader's program for one mesh, and what to bind for it.
struct ProgramDescription {
    using Writer = std::function<void(const DrawView&, Registers&)>;

    struct Stage {
        std::string source;
        std::vector<Writer> constants;
    };
    struct Sampler {
        Ref<TextureResource> texture;
        gpu::Sampling sampling;
    };

    Stage vertex;
    Stage fragment;
    std::vector<Sampler> samplers;
};

/// With this a shader puts together the GLSL for a mesh from the properties that the mesh has. Each name that it binds
/// becomes a macro, so the GLSL asks `#ifdef name` for what is optional.
class ProgramBuilder {
public:
    using Stage = gpu::ProgramKind;

    ProgramBuilder(const Mesh& mesh, std::span<const Ref<Light>> lights) : mesh_(mesh), lights_(lights) {}

    const Mesh& mesh() const { return mesh_; }
    std::span<const Ref<Light>> lights() const { return lights_; }
    const Value& property(std::string_view name) const;
    /// The place of a map on its atlas page as (x, y, width, height); without the properties, the whole page.
    Vec4 region(std::string_view scaleProperty, std::string_view offsetProperty) const;

    /// For both stages.
    void define(std::string_view name, std::string_view value = {});
    /// Declares a vertex input if the geometry has that slot, and tells whether it has.
    bool attribute(int slot, std::string_view name);
    void constant(Stage stage, std::string_view name, const Vec4& value);
    void constant(Stage stage, std::string_view name, const Mat4& value);
    /// Binds the property as a vec4 of its own name, if the mesh has it.
    void parameter(Stage stage, std::string_view name);
    /// A vec4 that is worked out for each draw.
    void variable(Stage stage, std::string_view name, std::function<Vec4(const DrawView&)> valueOf);
    /// A mat4 of the vertex stage that is worked out for each draw.
    void matrix(std::string_view name, Mat4 (*valueOf)(const DrawView&));

    /// Binds a texture with content as a sampler2D, and tells whether the value was one.
    bool sampler(std::string_view name, const Value& texture, gpu::Sampling sampling);
    /// The sampling that `prefix` + "Filtering", "MipMapping" and "Wrapping" + `suffix` ask for.
    gpu::Sampling sampling(const std::string& prefix, gpu::Sampling fallback, const std::string& suffix = {}) const;
    /// Binds a map under the name of its property: by default smooth, repeating and mip-mapped.
    bool map(const std::string& name);

    /// Gives the vertex stage `localToScreen` and `mat4x3 skinning()`, which poses a point of the geometry.
    void addVertexAnimation();
    /// Gives the vertex stage `localToView`, `projection` and the mesh's world scale in `meshScale.x`.
    void addViewSpace();
    void addCode(Stage stage, std::string_view glsl);
    /// Declares a value that the vertex stage hands to the fragment stage: "vec2 diffuseUv".
    void varying(std::string_view declaration);

    ProgramDescription finish() &&;

private:
    struct StageDraft {
        std::string declarations;
        std::string code;
        std::vector<ProgramDescription::Writer> constants;
        int registerCount = 0;
    };

    StageDraft& draft(Stage stage) { return drafts_[static_cast<int>(stage)]; }
    int allocate(Stage stage, int registerCount, ProgramDescription::Writer writer);
    void defineMatrix(Stage stage, std::string_view name, int firstRegister);
    ProgramDescription::Stage finishStage(Stage stage);

    const Mesh& mesh_;
    std::span<const Ref<Light>> lights_;
    std::string macros_;
    std::array<StageDraft, 2> drafts_;
    std::vector<ProgramDescription::Sampler> samplers_;
};

}  // namespace scene3d
