#pragma once

#include "engine/controller/nodes/NodePlayer.h"

namespace scene3d {
class Mesh;
class TextureResource;
class Node;
class ParticleSystemController;
}  // namespace scene3d

// The players of the animation node kinds, one command per node. Each lives on through its waits only. A node that
// the end of the fight has released before its wait is over plays and reports nothing.

namespace engine {

/// Plays one labelled movement of a monster, then returns it to its idle loop.
class Node3DReceivedCommand final : public NodePlayer<libraries::AnimationNode3D> {
public:
    void execute(libraries::AnimationNode3D* node) override;

private:
    void start();
    void finish();

    Ref<scene3d::AnimationController> controller_;
};

/// Waits for the peak of a movement, so that its children start at that moment.
class NodeTriggerReceivedCommand final : public NodePlayer<libraries::AnimationNodeTrigger> {
public:
    void execute(libraries::AnimationNodeTrigger* node) override;

private:
    void finish();
};

/// Moves a monster's model to the other monster, home, away or aside, in step with one of its movements.
class NodeMoverReceivedCommand final : public NodePlayer<libraries::AnimationNodeMover> {
public:
    void execute(libraries::AnimationNodeMover* node) override;

private:
    void finish();
};

/// Plays its branch only on a turn of its trend, and otherwise completes the branch unplayed.
class NodeSplitReceivedCommand final : public NodePlayer<libraries::AnimationNodeSplit> {
public:
    void execute(libraries::AnimationNodeSplit* node) override;

private:
    void decide();
};

/// A floating combat text, with the health bar's update and the colours of a caught monster.
class NodeTextReceivedCommand final : public NodePlayer<libraries::AnimationNodeText> {
public:
    void execute(libraries::AnimationNodeText* node) override;

private:
    void showHealthChange(kernel::CombatMonsterVO& monster, const kernel::HealthChangeVO* change, double delaySeconds);
    void sendHealthBar();
    void convert();

    std::optional<kernel::HealthChangeVO> change_;
    Ref<kernel::CombatMonsterVO> monster_;
};

/// A sprite sheet beside the monster. It takes the sheet's time, and shows only once the sheet's frames are loaded.
class Node2DReceivedCommand final : public NodePlayer<libraries::AnimationNode2D> {
public:
    void execute(libraries::AnimationNode2D* node) override;

private:
    void start();
    void show(const std::vector<Ref<scene3d::TextureResource>>& frames, double sheetMs);
    void finish();

    Ref<scene3d::Mesh> billboard_;
};

/// An emitter at a monster's slot for a while; its particles then die out.
class NodeParticleReceivedCommand final : public NodePlayer<libraries::AnimationNodeParticles> {
public:
    void execute(libraries::AnimationNodeParticles* node) override;

private:
    void start();
    void finish();
    void removeEmitter();

    Ref<scene3d::Mesh> emitter_;
    Ref<scene3d::ParticleSystemController> system_;
};

/// A mesh or an emitter that flies from one monster to the other.
class NodeProjectileReceivedCommand final : public NodePlayer<libraries::AnimationNodeProjectile> {
public:
    void execute(libraries::AnimationNodeProjectile* node) override;

private:
    void makeProjectile(bool towardsPlayer);
    void fly(scene3d::Mesh& from, scene3d::Mesh& to, double sign, double wait, double flight);
    void reveal();
    void land();

    Ref<scene3d::Node> projectile_;
    Ref<scene3d::ParticleSystemController> system_;
};

}  // namespace engine
