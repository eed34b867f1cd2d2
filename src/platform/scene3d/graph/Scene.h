#pragma once

#include "platform/scene3d/graph/Node.h"

namespace scene3d {

class Camera;
class Mesh;

/// The root of a scene graph. `update` advances it and needs no GPU; a `Viewport` draws it.
class Scene final : public Group {
public:
    /// Runs the controllers of all nodes for the frame at `time`, in milliseconds.
    void update(double time);

    /// The first enabled camera, or null.
    Camera* activeCamera() const;
    /// The size in pixels of the picture that the cameras project onto.
    Vec2 viewSize{1280, 720};

    /// Properties that the shaders of every mesh in the scene can read.
    PropertyStack bindings;

    /// Has the next drawing compile the shader of a mesh that is not in the scene, so that its like causes no stutter.
    void warmUp(Mesh& mesh);
    /// Hands over the meshes that wait for that, and forgets them.
    std::vector<Ref<Mesh>> takeWarmUps() { return std::exchange(warmUps_, {}); }

private:
    void collectControllers(const Node& node);

    std::vector<Ref<Controller>> due_;
    std::vector<Ref<Mesh>> warmUps_;
};

}  // namespace scene3d
