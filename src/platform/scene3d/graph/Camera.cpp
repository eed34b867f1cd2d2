/*
 * Converts between world space and the pixels of the view. The node's placement gives the view
 * matrix and the scene's view size the aspect ratio; project() and unproject() must agree on both,
 * and on y pointing down in pixels.
 */
#include "platform/scene3d/graph/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

#include "platform/scene3d/graph/Scene.h"

namespace scene3d {

Mat4 Camera::worldToView() const {
    return glm::inverse(localToWorld());
}

Mat4 Camera::projection() const {
    const Vec2 size = viewSize();
    return glm::perspectiveLH_NO(fieldOfView, size.x / size.y, zNear, zFar);
}

Vec2 Camera::project(const Vec3& worldPoint) const {
    const Vec4 clip = projection() * (worldToView() * Vec4(worldPoint, 1));
    // Maps -1..1 to pixels and flips y: in an 800 by 600 view, (0, 0) becomes (400, 300). The
    // division by w makes this meaningful only for points in front of the camera.
    return viewSize() * Vec2((clip.x / clip.w + 1) / 2, 1 - (clip.y / clip.w + 1) / 2);
}

Ray Camera::unproject(const Vec2& pixel) const {
    const Vec2 size = viewSize();
    // The height of the view at distance 1, spread over its pixels: a quarter turn over 600 pixels
    // gives 2 / 600.
    const double unitsPerPixel = 2 * std::tan(fieldOfView / 2) / size.y;
    const Vec3 through((pixel.x - size.x / 2) * unitsPerPixel, (size.y / 2 - pixel.y) * unitsPerPixel, 1);
    const Mat4 toWorld = localToWorld();
    // `through` has z = 1, so multiplying by zNear puts it on the near plane. The direction is
    // normalized last because the matrix may scale.
    return {transformPoint(toWorld, through * zNear), glm::normalize(transformDirection(toWorld, through))};
}

double* Camera::findNumber(std::string_view property) {
    return property == "fieldOfView" ? &fieldOfView : Node::findNumber(property);
}

Ref<Node> Camera::cloneContent() const {
    const auto copy = make<Camera>(fieldOfView);
    copy->zNear = zNear;
    copy->zFar = zFar;
    copy->enabled = enabled;
    return copy;
}

Vec2 Camera::viewSize() const {
    const Scene* root = scene();
    // Outside a scene the aspect ratio is 1.
    return root ? root->viewSize : Vec2(1);
}

}  // namespace scene3d
