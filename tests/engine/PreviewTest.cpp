/*
 * Drives the monster preview through kernel messages alone and checks the scene nodes, the
 * animation state and the replies that result. Each test begins with showZapkit(), which mediates
 * the preview, initialises it, waits for its atlases, and only then enables it and asks for the
 * monster. Loading and animation go on over later frames, so the tests advance the clock or run
 * until a condition holds. What changes within the message itself is checked directly after
 * sending, without a wait.
 */
#include "SceneFixture.h"
#include "engine/EngineModule.h"
#include "engine/view/preview/MonsterPreviewMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Bitmap.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "support/display.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

// `preview` stays null until showZapkit() has run, so model() and the checks on the container need
// that call first.
class Preview : public SceneFixture {
protected:
    Preview() {
        shell->watch(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED, K::SHOW_3D_PREVIEW_MONSTER_COMPLETE,
                     K::REQUEST_3D_PREVIEW_MONSTER_MESH);
        zapkit->setSide(kernel::UserSideE::PRIME);
        zapkit->setRarity(kernel::RarityE::RARE);
        sproutle->setSide(kernel::UserSideE::PRIME);
    }

    /// Registers the preview on the scene, initialises it as the details screen does, enables it and shows Zapkit.
    void showZapkit() {
        // The order matters: the mediator must exist before the first message, and the wait for
        // the atlases separates initialising from enabling. Both waits test for a count above
        // zero, so they suit the first monster shown and would pass at once for a later one.
        preview = module->mediate<MonsterPreviewMediator>(*scene);
        shell->sendKernel(K::INITIALIZE_MONSTER_PREVIEW, kernel::MonsterPreviewRequest{.monster = zapkit});
        EXPECT_TRUE(runUntil([this] { return shell->count(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED) > 0; }));
        shell->sendKernel(K::ENABLE_MONSTER_PREVIEW);
        shell->sendKernel(K::SHOW_3D_PREVIEW_MONSTER, zapkit.get());
        EXPECT_TRUE(runUntil([this] { return shell->count(K::SHOW_3D_PREVIEW_MONSTER_COMPLETE) > 0; }));
    }

    // The backdrop stays in the container, so a lone child means that no model is there and gives
    // null. With two or more children the last one is taken as the model.
    scene3d::Node* model() const {
        const auto& children = preview->container()->children();
        return children.size() > 1 ? children.back().get() : nullptr;
    }

    // Dereferences the controller that it finds, so a model has to be loaded. It looks the
    // controller up on each call, which keeps it right after a model has been replaced.
    scene3d::AnimationController& animation() const {
        return *scene->findController<scene3d::MasterAnimationController>();
    }

    Ref<display::Stage> stage = make<display::Stage>(1280, 720);
    Ref<kernel::MonsterVO> zapkit = make<kernel::MonsterVO>("m-1", "Zapkit", kernel::OwnershipE::USER);
    Ref<kernel::MonsterVO> sproutle = make<kernel::MonsterVO>("m-2", "Sproutle", kernel::OwnershipE::USER);
    Ref<MonsterPreviewMediator> preview;
};

TEST_F(Preview, AShownMonsterStandsOnItsRarityBackdropAndTurns) {
    showZapkit();
    EXPECT_TRUE(shell->last(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED));
    ASSERT_TRUE(model());
    EXPECT_EQ(model()->name, "Zapkit.mk");
    const auto* backdrop = preview->container()->find<scene3d::Mesh>("rarityBkg");
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->material()->get("diffuseMap").texture()) << "the rare backdrop";
    EXPECT_EQ(preview->container()->name, "previewContainer");
    EXPECT_NE(preview->container()->transform.position, scene3d::Vec3(0)) << "placed before the camera";

    // At 12 degrees a second, 5625 ms add 67.5 degrees, from -135 to -67.5. The next 20625 ms add
    // 247.5, which ends at 180. The tolerance of 0.02 radians is a little over one degree, or
    // about a tenth of a second of turning.
    EXPECT_NEAR(model()->transform.rotation.y, scene3d::radians(-135), 0.01);
    advance(5625);
    EXPECT_NEAR(model()->transform.rotation.y, scene3d::radians(-67.5), 0.02) << "12 degrees a second";
    advance(5625 + 15000);
    EXPECT_NEAR(model()->transform.rotation.y, scene3d::radians(180), 0.02) << "then round for good";
    support::saveScreenshot(draw(), "scene-monster-preview");
}

TEST_F(Preview, AnAnimationPlaysToItsStopLabelAndReturnsToTheIdleLoop) {
    showZapkit();
    shell->sendKernel(K::PLAY_LABELED_ANIMATION, std::string("action_0"));
    EXPECT_TRUE(preview->isAnimationPlaying());
    EXPECT_FALSE(animation().looping());
    // The clock is not advanced between the two readings, so the time could differ only if the
    // second request had started another animation.
    const double started = animation().currentTime();
    shell->sendKernel(K::PLAY_RANDOM_ANIMATION, zapkit.get());
    EXPECT_EQ(animation().currentTime(), started) << "a second request is dropped";

    EXPECT_TRUE(runUntil([this] { return !preview->isAnimationPlaying(); }, 10'000));
    EXPECT_TRUE(animation().looping()) << "back on the idle loop";
    EXPECT_GE(animation().currentTime(), animation().labelTime("idle_0"));

    shell->sendKernel(K::PLAY_RANDOM_ANIMATION, zapkit.get());
    EXPECT_TRUE(preview->isAnimationPlaying());
    EXPECT_TRUE(runUntil([this] { return !preview->isAnimationPlaying(); }, 10'000));
}

TEST_F(Preview, AnAnimationThatTheModelLacksIsLoggedAndTheNextOneStillPlays) {
    showZapkit();
    // The expected log line is announced before the request that causes it.
    log.expect("Zapkit.mk cannot play 'dance'");
    ASSERT_TRUE(animation().looping());
    shell->sendKernel(K::PLAY_LABELED_ANIMATION, std::string("dance"));
    EXPECT_FALSE(preview->isAnimationPlaying());
    EXPECT_TRUE(animation().looping()) << "the idle loop goes on";

    shell->sendKernel(K::PLAY_LABELED_ANIMATION, std::string("action_0"));
    EXPECT_TRUE(preview->isAnimationPlaying());
    EXPECT_TRUE(runUntil([this] { return !preview->isAnimationPlaying(); }, 10'000));
    EXPECT_TRUE(animation().looping()) << "back on the idle loop";
}

TEST_F(Preview, AnotherKindReplacesTheModelAndDisablingEmptiesTheScene) {
    showZapkit();
    // There is no wait here: the name is checked straight after the message, so the model must
    // still be in place and not on its way back from a reload.
    shell->sendKernel(K::SHOW_3D_PREVIEW_MONSTER, zapkit.get());
    EXPECT_EQ(model()->name, "Zapkit.mk") << "the same kind keeps its model";

    shell->sendKernel(K::SHOW_3D_PREVIEW_MONSTER, sproutle.get());
    EXPECT_FALSE(model()) << "the old model leaves at once";
    EXPECT_TRUE(runUntil([this] { return model() != nullptr; }));
    EXPECT_EQ(model()->name, "Sproutle.mk");

    shell->sendKernel(K::EXIT_MONSTER_PREVIEW);
    // After the exit the preview still answers the question about its atlases, but with false.
    shell->sendKernel(K::REQUEST_ATLASES_3D_PREVIEW_MONSTER_LOADED);
    EXPECT_FALSE(shell->last(K::RESPONSE_ATLASES_3D_PREVIEW_MONSTER_LOADED));

    shell->sendKernel(K::DISABLE_MONSTER_PREVIEW);
    // The fixture's reference keeps the mediator alive after it has left the scene, so its
    // container can still be inspected.
    EXPECT_TRUE(scene->children().empty());
    EXPECT_TRUE(preview->container()->children().empty()) << "the backdrop goes too";
    shell->sendKernel(K::SHOW_3D_PREVIEW_MONSTER, zapkit.get());
    advance(1000);
    // The two requests are the first Zapkit and Sproutle. The repeated Zapkit reused its model,
    // and the one sent after disabling had a full second to appear but must not.
    EXPECT_EQ(shell->count(K::REQUEST_3D_PREVIEW_MONSTER_MESH), 2) << "a disabled preview shows nothing";
}

}  // namespace
}  // namespace engine
