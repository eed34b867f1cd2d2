#pragma once

#include <map>
#include <string>

#include "kernel/vo/fwd.h"
#include "platform/mvc/Proxy.h"

namespace scene3d {
class Group;
class Mesh;
class Node;
class Scene;
}  // namespace scene3d

namespace engine {

/// The 3D scene of the fight: the arena in it, the slot groups that hold the monsters, the body mesh of each monster
/// on the field, and the result of the turn whose animation plays.
class Scene3DProxy final : public mvc::Proxy {
public:
    static constexpr auto PLAYER = "player_0";
    static constexpr auto OPPONENT = "player_1";
    static constexpr const char* SLOT_NAMES[] = {"position_grouping_0", "position_grouping_1", "position_grouping_2",
                                                 PLAYER, OPPONENT};
    static constexpr auto BODY_MESH = "geom-body-skin1";

    explicit Scene3DProxy(scene3d::Scene& scene);

    scene3d::Scene& scene() const { return *scene_; }
    scene3d::Group* currentArena() const { return currentArena_; }
    /// Empties the scene first when another arena is still in it.
    void addArena(scene3d::Group& arena);
    /// The only camera of the scene from then on.
    void addCamera(scene3d::Node& camera);
    void updateMonsterMesh(const std::string& key, scene3d::Group& model);
    scene3d::Mesh* getMonsterMeshFor(const std::string& key) const;
    scene3d::Group* getGroupBySlot(const std::string& slot) const;
    void cleanupMonsterBySlot(const std::string& slot);
    void cleanupMonsters();
    /// Takes everything out of the scene.
    void cleanup();

    Ref<kernel::TurnActionResultVO> turnResult;

protected:
    void onRemove() override { cleanup(); }

private:
    Ref<scene3d::Scene> scene_;
    Ref<scene3d::Group> currentArena_;
    std::map<std::string, Ref<scene3d::Group>> slots_;
    std::map<std::string, Ref<scene3d::Mesh>> bodyMeshes_;
};

}  // namespace engine
