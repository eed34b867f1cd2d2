#pragma once

#include <span>
#include <unordered_map>

#include "platform/scene3d/graph/Light.h"
#include "platform/scene3d/render/ProgramBuilder.h"

namespace gpu {
class Program;
}

namespace scene3d {

class Context3DResource;
class DrawCall;
class Scene;
class ShaderSettings;
struct RenderTarget;

/// Draws a scene: its visible meshes in descending priority of their passes, blended ones from back to front.
/// A program is compiled once for all the meshes whose properties lead to the same shader code.
class Renderer final : public virtual Object {
public:
    void draw(Scene& scene, Context3DResource& context, RenderTarget& backBuffer);

    /// Of the last drawing.
    int numDrawCalls() const { return drawCalls_; }
    int numTriangles() const { return triangles_; }

private:
    struct Item {
        Ref<Mesh> mesh;
        Mat4 localToWorld;
        double depth;
    };

    void collect(const Node& parent, const Mat4& parentToWorld);
    void addIfInView(Mesh& mesh, const Mat4& localToWorld);
    void noteChanges(const Scene& scene);
    void warmUp(Scene& scene, Context3DResource& context);
    void drawItems(Context3DResource& context, RenderTarget& backBuffer);
    void refreshDrawCall(Mesh& mesh) const;
    void submit(const Item& item, int triangles, Context3DResource& context);
    void sendConstants(gpu::ProgramKind kind, const ProgramDescription::Stage& stage, const DrawView& view,
                       Context3DResource& context);
    gpu::Program& programFor(const ProgramDescription& description, Context3DResource& context);

    Mat4 worldToView_{1};
    Mat4 projection_{1};
    std::vector<Item> items_;
    std::vector<Ref<Light>> lights_;
    std::vector<std::pair<Weak<Light>, Light::Settings>> knownLights_;
    /// Of the lights and the scene's own properties, which any draw call may have been built from.
    std::uint64_t sceneRevision_ = 0;
    std::unordered_map<std::string, Ref<gpu::Program>> programs_;
    Registers registers_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace scene3d
