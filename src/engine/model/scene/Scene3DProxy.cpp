/*
 * Puts an arena into the scene and stores its slot groups and the monsters' body meshes by name,
 * so that later lookups need no search of the graph. addArena fills the slots and
 * updateMonsterMesh the meshes; cleanup drops both, along with the turn result. A lookup for a key
 * that was not stored gives null.
 */
#include "engine/model/scene/Scene3DProxy.h"

#include "kernel/log/DebugUtils.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"

namespace engine {

Scene3DProxy::Scene3DProxy(scene3d::Scene& scene) : scene_(scene) {}

void Scene3DProxy::addArena(scene3d::Group& arena) {
    kernel::DebugUtils::addTimeLog("add arena", this);
    // cleanup empties the slot map that the loop below fills and forgets the current arena, so it
    // has to come first.
    if (currentArena_ && currentArena_->parent()) cleanup();
    currentArena_ = &arena;
    scene_->addChild(arena);
    for (const char* slot : SLOT_NAMES) {
        if (auto* group = arena.find<scene3d::Group>(slot)) slots_[slot] = group;
    }
    kernel::DebugUtils::addTimeLog("added arena", this);
}

void Scene3DProxy::addCamera(scene3d::Node& camera) {
    for (const auto& existing : scene_->descendants<scene3d::Camera>()) existing->removeFromParent();
    scene_->addChild(camera);
}

void Scene3DProxy::updateMonsterMesh(const std::string& key, scene3d::Group& model) {
    // A model without such a mesh leaves an earlier entry for the key as it was.
    if (auto* body = model.find<scene3d::Mesh>(BODY_MESH)) bodyMeshes_[key] = body;
}

scene3d::Mesh* Scene3DProxy::getMonsterMeshFor(const std::string& key) const {
    const auto found = bodyMeshes_.find(key);
    return found == bodyMeshes_.end() ? nullptr : found->second.get();
}

scene3d::Group* Scene3DProxy::getGroupBySlot(const std::string& slot) const {
    const auto found = slots_.find(slot);
    return found == slots_.end() ? nullptr : found->second.get();
}

void Scene3DProxy::cleanupMonsterBySlot(const std::string& slot) {
    if (auto* group = getGroupBySlot(slot)) group->removeAllChildren();
}

void Scene3DProxy::cleanupMonsters() {
    for (const char* slot : SLOT_NAMES) cleanupMonsterBySlot(slot);
}

void Scene3DProxy::cleanup() {
    // The slots are emptied while the map still knows them; after slots_.clear() no group would be
    // found.
    cleanupMonsters();
    scene_->removeAllChildren();
    currentArena_ = nullptr;
    turnResult = nullptr;
    slots_.clear();
    bodyMeshes_.clear();
}

}  // namespace engine
