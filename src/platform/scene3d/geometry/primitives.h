#pragma once

#include "platform/scene3d/geometry/Geometry.h"

/// Simple geometries of size 1 around the origin.
namespace scene3d::primitives {

/// In the x-y plane, facing -z.
Ref<Geometry> quad(bool doubleSided = false);
Ref<Geometry> cube();
Ref<Geometry> sphere(int columns = 16, int rows = 12);
/// Around the y axis, open at both ends; `rows` counts rings of vertices.
Ref<Geometry> cylinder(int columns, int rows, bool withUv = true);
/// Four corners of two floats each, for a shader that turns them towards the camera.
Ref<Geometry> billboard();

/// One instance for all who ask. It is built again after `invalidateShared` or when it has been disposed.
Geometry& sharedQuad();
Geometry& sharedCube();
Geometry& sharedBillboard();
void invalidateShared();

}  // namespace scene3d::primitives
