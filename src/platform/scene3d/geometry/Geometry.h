#pragma once

#include <array>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene3d/graph/Math.h"

namespace gpu {
class IndexBuffer;
class VertexBuffer;
}  // namespace gpu

namespace scene3d {

class Context3DResource;

/// Which values a vertex holds: the number of floats for each of the shader's input slots, stored in slot order.
struct VertexLayout {
    /// The slots of ordinary meshes. Particles have their own.
    enum Slot { POSITION, UV, NORMAL, COLOR, JOINTS, WEIGHTS, TANGENT };
    static constexpr int SLOT_COUNT = 8;

    std::array<int, SLOT_COUNT> sizes{};

    bool has(int slot) const { return sizes.at(slot) > 0; }
    int offsetOf(int slot) const;
    int stride() const { return offsetOf(SLOT_COUNT); }
};

/// Indexed triangles, whose fronts wind counter-clockwise on the screen. They reach the GPU when first drawn, and
/// again after a loss of its context.
class Geometry final : public virtual Object {
public:
    Geometry(const VertexLayout& layout, std::vector<float> vertices, std::vector<std::uint32_t> indices);

    const VertexLayout& layout() const { return layout_; }
    /// Of the vertices that the geometry was made with.
    const BoundingBox& boundingBox() const { return boundingBox_; }
    const std::vector<float>& vertices() const { return vertices_; }
    /// For changing the vertices in place.
    std::vector<float>& editVertices();

    /// How many of the triangles are drawn; all at first.
    int triangleCount() const { return triangleCount_; }
    void setTriangleCount(int count);

    /// Binds the vertex slots and draws that many triangles.
    void draw(Context3DResource& context, int triangles);

    /// Frees the data in main memory and on the GPU; nothing is drawn afterwards.
    void dispose();
    bool isDisposed() const { return indices_.empty(); }

private:
    void upload(Context3DResource& context);

    VertexLayout layout_;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
    BoundingBox boundingBox_;
    int triangleCount_;
    bool verticesUploaded_ = false;
    Ref<gpu::VertexBuffer> vertexBuffer_;
    Ref<gpu::IndexBuffer> indexBuffer_;
};

}  // namespace scene3d
