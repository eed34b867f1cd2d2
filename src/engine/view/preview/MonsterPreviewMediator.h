#pragma once

#include <optional>
#include <string>

#include "kernel/enums/MonsterEnums.h"
#include "kernel/messages/playerMessages.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/EventLoop.h"

namespace scene3d {
class AnimationController;
class Camera;
class Group;
class Material;
class Node;
class Scene;
}  // namespace scene3d

namespace engine {

/// Shows one monster model in 3D outside a fight: on its rarity's backdrop, turning slowly, on its idle loop, and on
/// request one of its animations with its sound. Its view is the client's one 3D scene, which it empties when it is
/// disabled: so only a screen that owns the scene may register it.
class MonsterPreviewMediator final : public mvc::Mediator<scene3d::Scene> {
public:
    MonsterPreviewMediator();

    /// For tests and the screen that shows it.
    scene3d::Camera* camera() const { return camera_; }
    scene3d::Group* container() const { return container_; }
    bool isEnabled() const { return enabled_; }
    bool isAnimationPlaying() const { return animationPlaying_; }

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void initialize(const kernel::MonsterPreviewRequest& request);
    void atlasesLoaded();
    void exitPreview();
    void answerAtlases();
    void enable();
    void disable();
    void show(kernel::MonsterVO* monster);
    void assetsLoaded();
    void meshArrived(const kernel::MonsterPreviewMesh& arrival);
    void playRandom();
    void playLabeled(const std::string& label);
    void hide();
    void sideSwitched();

    void play(const std::string& startLabel, const std::string& awaitedLabel);
    bool hasAnimation(const scene3d::AnimationController& controller, const std::string& startLabel,
                      const std::string& awaitedLabel) const;
    void labelHit(scene3d::AnimationController& controller, const std::string& label);
    void releaseAnimation();
    void takeModelAway();
    void startTurning(scene3d::Node& model);
    void turnForGood();
    void place();
    scene3d::AnimationController* firstAnimationController() const;

    Ref<scene3d::Camera> camera_;
    Ref<scene3d::Group> container_;
    Ref<scene3d::Material> backdropMaterial_;
    bool enabled_ = false;
    Ref<kernel::MonsterVO> currentMonster_;
    Ref<kernel::MonsterVO> meshMonster_;
    Ref<scene3d::Node> model_;
    std::optional<kernel::RarityE> currentRarity_;
    std::optional<std::string> awaitedLabel_;
    bool animationPlaying_ = false;
    bool cameraPlaced_ = false;
    bool atlasesReady_ = false;
    runtime::Timer placementRetry_;
};

}  // namespace engine
