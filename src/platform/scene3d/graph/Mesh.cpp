/*
 * Ties a geometry, a material and an optional skeleton to a node and resolves the properties its
 * shader reads. Replacing a part takes a new revision, which revision() merges with those of the
 * bindings and the material.
 */
#include "platform/scene3d/graph/Mesh.h"

#include "platform/scene3d/animation/Skeleton.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"

namespace scene3d {

Mesh::Mesh(Geometry* geometry, Material* material, std::string meshName) : geometry_(geometry), material_(material) {
    name = std::move(meshName);
}

void Mesh::setGeometry(Geometry* geometry) {
    if (geometry_ == geometry) return;
    geometry_ = geometry;
    revision_ = nextRevision();
    onGeometryChange.emit(*this);
}

void Mesh::setMaterial(Material* material) {
    if (material_ == material) return;
    material_ = material;
    // Needed even though the material has a revision of its own: the new one may be older than the
    // last, and the mesh's revision must not fall.
    revision_ = nextRevision();
}

void Mesh::setSkeleton(Skeleton* skeleton) {
    skeleton_ = skeleton;
    revision_ = nextRevision();
}

// The first set that has the property wins: bindings, then material, then scene. If none has it,
// the result is an absent value, not an error.
const Value& Mesh::property(std::string_view property) const {
    const Value* value = &bindings.get(property);
    if (!value->exists() && material_) value = &material_->get(property);
    if (value->exists()) return *value;
    const Scene* root = scene();
    return root ? root->bindings.get(property) : *value;
}

std::uint64_t Mesh::revision() const {
    return std::max({revision_, bindings.revision(), material_ ? material_->revision() : 0});
}

double* Mesh::findNumber(std::string_view property) {
    return property == POSE_TIME ? &poseTime : Node::findNumber(property);
}

void Mesh::setNumber(std::string_view property, double value) {
    constexpr std::string_view MATERIAL_PATH = "material.";
    // Other names reach Node::setNumber, which calls the virtual findNumber and so still finds
    // "poseTime".
    if (!property.starts_with(MATERIAL_PATH)) return Node::setNumber(property, value);
    // "material.opacity" sets "opacity" on the material itself, and so for every mesh that shares
    // it. Without a material the value is dropped.
    if (material_) material_->set(std::string(property.substr(MATERIAL_PATH.size())), value);
}

// Geometry, material and skeleton are shared with the copy, whose own bindings start empty. Name
// and placement follow in Node::cloneWith.
Ref<Node> Mesh::cloneContent() const {
    const auto copy = make<Mesh>(geometry_, material_);
    copy->frustumCulling = frustumCulling;
    copy->skeleton_ = skeleton_;
    copy->poseTime = poseTime;
    return copy;
}

}  // namespace scene3d
