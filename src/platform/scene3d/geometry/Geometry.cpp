/*
 * Holds interleaved vertices and triangle indices in main memory and mirrors them in GPU buffers
 * on demand. Each draw first makes sure that the buffers are valid and current, then binds every
 * shader slot. Disposal empties the indices, and that emptiness is what marks the geometry as
 * disposed.
 */
#include "platform/scene3d/geometry/Geometry.h"

#include <glm/common.hpp>
#include <numeric>

#include "platform/scene3d/render/Context3DResource.h"

namespace scene3d {
namespace {

constexpr std::array FORMAT_BY_SIZE{gpu::VertexFormat::Float1, gpu::VertexFormat::Float2, gpu::VertexFormat::Float3,
                                    gpu::VertexFormat::Float4};

// Positions come first in each vertex, so they start at offset 0. The stride must be above zero
// for the loop to advance. Flat positions get a z of 0.
BoundingBox measure(const VertexLayout& layout, const std::vector<float>& vertices) {
    const int dimensions = layout.sizes[VertexLayout::POSITION];
    const int stride = layout.stride();
    BoundingBox box;
    for (std::size_t start = 0; start < vertices.size(); start += stride) {
        const Vec3 point(vertices[start], vertices[start + 1], dimensions > 2 ? vertices[start + 2] : 0);
        // The first vertex starts the box; otherwise the origin would count as a point of it.
        box = start == 0 ? BoundingBox{point, point} : BoundingBox{glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

}  // namespace

int VertexLayout::offsetOf(int slot) const {
    // Sizes 3, 2, 3 put the third slot at offset 5 and, summed over all slots, give a stride of 8.
    return std::accumulate(sizes.begin(), sizes.begin() + slot, 0);
}

Geometry::Geometry(const VertexLayout& layout, std::vector<float> vertices, std::vector<std::uint32_t> indices)
    : layout_(layout),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      boundingBox_(measure(layout_, vertices_)),
      triangleCount_(lists::count(indices_) / 3) {}

std::vector<float>& Geometry::editVertices() {
    // Marked at the time of the call, so call this again for changes made after a later draw. The
    // bounding box is not measured anew.
    verticesUploaded_ = false;
    return vertices_;
}

void Geometry::setTriangleCount(int count) {
    triangleCount_ = std::clamp(count, 0, lists::count(indices_) / 3);
}

void Geometry::draw(Context3DResource& context, int triangles) {
    if (isDisposed()) return;
    upload(context);
    for (int slot = 0; slot < VertexLayout::SLOT_COUNT; ++slot) {
        if (layout_.has(slot)) {
            const auto format = FORMAT_BY_SIZE.at(layout_.sizes[slot] - 1);
            context.setVertexBufferAt(slot, vertexBuffer_, layout_.offsetOf(slot), format);
        } else {
            // Clears what an earlier draw may have bound to a slot that this layout does not use.
            context.setVertexBufferAt(slot, nullptr);
        }
    }
    context.drawTriangles(*indexBuffer_, 0, triangles);
}

void Geometry::upload(Context3DResource& context) {
    // Both buffers are made together, so the index buffer's validity stands for the pair. The
    // indices are uploaded only here; edited vertices go up on their own below.
    if (!indexBuffer_ || !indexBuffer_->isValid()) {
        indexBuffer_ = context.context().createIndexBuffer();
        indexBuffer_->upload(indices_);
        vertexBuffer_ = context.context().createVertexBuffer(layout_.stride());
        verticesUploaded_ = false;
    }
    if (!verticesUploaded_) vertexBuffer_->upload(vertices_);
    verticesUploaded_ = true;
}

void Geometry::dispose() {
    // Assigning a new vector also releases the memory, which `clear` would keep reserved.
    vertices_ = std::vector<float>();
    indices_ = std::vector<std::uint32_t>();
    triangleCount_ = 0;
    vertexBuffer_ = nullptr;
    indexBuffer_ = nullptr;
}

}  // namespace scene3d
