/*
 * Runs the controllers found in the graph once a frame and picks the camera to draw with. Both
 * walk the tree depth first, parents before children.
 */
#include "platform/scene3d/graph/Scene.h"

#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"

namespace scene3d {
namespace {

Camera* findEnabledCamera(const Node& parent) {
    for (const auto& child : parent.children()) {
        auto* camera = dynamic_cast<Camera*>(child.get());
        if (camera && camera->enabled) return camera;
        if (Camera* below = findEnabledCamera(*child)) return below;
    }
    return nullptr;
}

}  // namespace

void Scene::update(double time) {
    due_.clear();
    collectControllers(*this);
    // The list is complete before the first update, so controllers may change the graph meanwhile.
    // They must not call Scene::update, which clears this list.
    for (const auto& controller : due_) {
        // An earlier update may have cost this controller its last target.
        if (controller->firstTarget()) controller->update(time);
    }
    due_.clear();
}

void Scene::collectControllers(const Node& node) {
    for (const auto& controller : node.controllers()) {
        // A controller with several targets is met several times but listed once.
        if (!lists::contains(due_, controller)) due_.push_back(controller);
    }
    for (const auto& child : node.children()) collectControllers(*child);
}

Camera* Scene::activeCamera() const {
    return findEnabledCamera(*this);
}

// Only queues the mesh; adding it twice queues it twice.
void Scene::warmUp(Mesh& mesh) {
    warmUps_.emplace_back(mesh);
}

}  // namespace scene3d
