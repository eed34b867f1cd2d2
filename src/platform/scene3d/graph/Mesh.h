#pragma once

#include "platform/scene3d/graph/Node.h"

namespace scene3d {

class DrawCall;
class Geometry;
class Material;
class Skeleton;

/// A geometry drawn with a material. Its shader reads the material, the sets bound to the mesh and those of the scene.
class Mesh final : public Node {
public:
    static constexpr auto POSE_TIME = "poseTime";

    explicit Mesh(Geometry* geometry = nullptr, Material* material = nullptr, std::string meshName = {});

    Geometry* geometry() const { return geometry_; }
    void setGeometry(Geometry* geometry);
    Event<Mesh&> onGeometryChange;

    Material* material() const { return material_; }
    void setMaterial(Material* material);

    /// Read before the material.
    PropertyStack bindings;
    const Value& property(std::string_view property) const;
    /// Rises whenever something changes that the shader may have been built from.
    std::uint64_t revision() const;

    /// Switch it off where the shader moves vertices beyond the geometry's bounds.
    bool frustumCulling = true;

    /// Deforms the geometry as its animation does at `poseTime`, in milliseconds.
    Skeleton* skeleton() const { return skeleton_; }
    void setSkeleton(Skeleton* skeleton);
    double poseTime = 0;

    /// Adds "poseTime".
    double* findNumber(std::string_view property) override;
    /// Adds "material." followed by the name of a property.
    void setNumber(std::string_view property, double value) override;

protected:
    Ref<Node> cloneContent() const override;

private:
    friend class Renderer;

    Ref<Geometry> geometry_;
    Ref<Material> material_;
    Ref<Skeleton> skeleton_;
    Ref<DrawCall> drawCall_;
    std::uint64_t revision_ = nextRevision();
};

}  // namespace scene3d
