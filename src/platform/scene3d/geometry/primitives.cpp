/*
 * Builds vertex and index data for a few basic shapes. All but the billboard are described by
 * functions that map (u, v) to a surface point; Surfaces samples them on a grid, and finish()
 * turns the collected data into one Geometry. The shared instances are built on first request and
 * kept in `shared` until invalidateShared empties it.
 */
#include "platform/scene3d/geometry/primitives.h"

#include <glm/geometric.hpp>

namespace scene3d::primitives {
namespace {

struct Shared {
    Ref<Geometry> quad;
    Ref<Geometry> cube;
    Ref<Geometry> billboard;
} shared;

const core::OnReset forgetShared(invalidateShared);

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
};

/// Collects grids of vertices into one geometry.
class Surfaces {
public:
    explicit Surfaces(bool withUv = true) : layout_{{3, withUv ? 2 : 0, 3}} {}

    /// Seen from its front, a surface's u runs to the right and its v downwards.
    void add(int columns, int rows, const std::function<SurfacePoint(double u, double v)>& pointAt) {
        // Indices count from the vertices already collected: a second square starts at 4, after
        // the four corners of the first.
        const auto first = static_cast<std::uint32_t>(vertices_.size() / layout_.stride());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const Vec2 uv(static_cast<double>(column) / columns, static_cast<double>(row) / rows);
                addVertex(pointAt(uv.x, uv.y), uv);
                // The last row and column only close the cells before them and start none of their
                // own.
                if (row == rows || column == columns) continue;
                const std::uint32_t top = first + row * (columns + 1) + column;
                const std::uint32_t bottom = top + columns + 1;
                // Two triangles, counter-clockwise seen from the front. A single 1 by 1 cell gives
                // 0, 2, 1 and 1, 2, 3.
                indices_.insert(indices_.end(), {top, bottom, top + 1, top + 1, bottom, bottom + 1});
            }
        }
    }

    // `normal` and `up` must be perpendicular unit vectors, or the sides are not 1 long.
    void addSquare(const Vec3& normal, const Vec3& up, double distance) {
        const Vec3 right = glm::cross(normal, up);
        add(1, 1, [&](double u, double v) {
            return SurfacePoint{normal * distance + right * (u - 0.5) + up * (0.5 - v), normal};
        });
    }

    // Moves the collected data out, so call it once, as the last step.
    Ref<Geometry> finish() { return make<Geometry>(layout_, std::move(vertices_), std::move(indices_)); }

private:
    // The order of the floats must match `layout_`; without UV a vertex shrinks from 8 floats to
    // 6.
    void addVertex(const SurfacePoint& point, const glm::vec2& uv) {
        const glm::vec3 position = point.position;
        const glm::vec3 normal = point.normal;
        vertices_.insert(vertices_.end(), {position.x, position.y, position.z});
        if (layout_.has(VertexLayout::UV)) vertices_.insert(vertices_.end(), {uv.x, uv.y});
        vertices_.insert(vertices_.end(), {normal.x, normal.y, normal.z});
    }

    VertexLayout layout_;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

constexpr Vec3 UP(0, 1, 0);
constexpr Vec3 FORWARD(0, 0, 1);

// Starts at +x for u = 0 and reaches +z at u = 0.25.
Vec3 aroundY(double u) {
    return {std::cos(2 * numbers::PI * u), 0, std::sin(2 * numbers::PI * u)};
}

// The caller borrows the reference; the slot is what holds the geometry.
Geometry& keep(Ref<Geometry>& held, Ref<Geometry> (*build)()) {
    if (!held || held->isDisposed()) held = build();
    return *held;
}

}  // namespace

Ref<Geometry> quad(bool doubleSided) {
    Surfaces surfaces;
    surfaces.addSquare(-FORWARD, UP, 0);
    if (doubleSided) surfaces.addSquare(FORWARD, UP, 0);
    return surfaces.finish();
}

Ref<Geometry> cube() {
    Surfaces surfaces;
    // Each face has its own four corners, 24 in all, so that normals stay flat up to the edges.
    for (const double side : {-1.0, 1.0}) {
        surfaces.addSquare({side, 0, 0}, UP, 0.5);
        surfaces.addSquare(UP * side, FORWARD, 0.5);
        surfaces.addSquare(FORWARD * side, UP, 0.5);
    }
    return surfaces.finish();
}

Ref<Geometry> sphere(int columns, int rows) {
    Surfaces surfaces;
    surfaces.add(columns, rows, [](double u, double v) {
        // v runs from the top pole to the bottom one. There the sine shrinks the ring to a point,
        // but every column keeps a vertex with its own u.
        const Vec3 normal = aroundY(u) * std::sin(numbers::PI * v) + UP * std::cos(numbers::PI * v);
        return SurfacePoint{normal * 0.5, normal};
    });
    return surfaces.finish();
}

Ref<Geometry> cylinder(int columns, int rows, bool withUv) {
    Surfaces surfaces(withUv);
    // `rows` rings bound rows - 1 bands, so at least 2 are needed.
    surfaces.add(columns, rows - 1, [](double u, double v) {
        return SurfacePoint{aroundY(u) * 0.5 + UP * (0.5 - v), aroundY(u)};
    });
    return surfaces.finish();
}

Ref<Geometry> billboard() {
    return make<Geometry>(VertexLayout{{2}}, std::vector<float>{-0.5, 0.5, 0.5, 0.5, -0.5, -0.5, 0.5, -0.5},
                          std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3});
}

Geometry& sharedQuad() {
    return keep(shared.quad, [] { return quad(true); });
}

Geometry& sharedCube() {
    return keep(shared.cube, cube);
}

Geometry& sharedBillboard() {
    return keep(shared.billboard, billboard);
}

void invalidateShared() {
    shared = {};
}

}  // namespace scene3d::primitives
