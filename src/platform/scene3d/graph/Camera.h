#pragma once

#include "platform/scene3d/graph/Node.h"

namespace scene3d {

/// A perspective camera that looks along its z axis. Pixels count from the top left of its scene's view.
class Camera final : public Node {
public:
    static constexpr double DEFAULT_FIELD_OF_VIEW = numbers::PI / 4;

    explicit Camera(double verticalFieldOfView = DEFAULT_FIELD_OF_VIEW) : fieldOfView(verticalFieldOfView) {}

    double fieldOfView;
    double zNear = 0.1;
    double zFar = 1000;
    /// A scene is drawn by its first enabled camera.
    bool enabled = true;

    Mat4 worldToView() const;
    Mat4 projection() const;
    Vec2 project(const Vec3& worldPoint) const;
    /// The ray through a pixel, which starts on the near plane.
    Ray unproject(const Vec2& pixel) const;

    /// Adds "fieldOfView".
    double* findNumber(std::string_view property) override;

protected:
    Ref<Node> cloneContent() const override;

private:
    Vec2 viewSize() const;
};

}  // namespace scene3d
