#include "SceneFixture.h"
#include "assets/Asset.h"
#include "devserver/players.h"
#include "engine/EngineModule.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/utils/Asset3D.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/display.h"
#include "support/net/FightFixture.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

constexpr double FIGHT_LIMIT_MS = 10 * 60'000;

/// Advances and draws the scene with every frame, as the shell does.
class SceneDriver final : public virtual Object {
public:
    explicit SceneDriver(scene3d::Viewport& viewport) : viewport_(viewport) {
        runtime::events().frame.add(bind(this, &SceneDriver::onFrame));
        viewport.beforePresent.add(bind(this, &SceneDriver::keep));
    }

    /// The frame as the player saw it last.
    std::optional<gpu::Bitmap> lastPicture;
    bool capture = false;

private:
    void onFrame() {
        viewport_->scene().update(runtime::now());
        if (capture) viewport_->draw();
    }
    void keep(gpu::Context& context) {
        lastPicture = context.drawToBitmap();
        capture = false;
    }

    Ref<scene3d::Viewport> viewport_;
};

/// A whole fight of the net and impact modules against the dev server, seen by the real engine.
class Fight : public support::FightFixture {
protected:
    ~Fight() override {
        if (engineModule) engineModule->dispose();
    }

    bool addSceneModules() override {
        Asset3D::setup(assets::Asset::provider());
        engineModule = make<EngineModule>();
        return true;
    }

    void showScene() {
        viewport = make<scene3d::Viewport>(engineModule->proxy<Scene3DProxy>().scene(), "baseline");
        viewport->setSize(1280, 720);
        driver = make<SceneDriver>(*viewport);
        ASSERT_TRUE(runUntil([this] { return viewport->isReady(); }));
    }

    void screenshot(const std::string& name) {
        driver->capture = true;
        frames(1);
        ASSERT_TRUE(driver->lastPicture);
        support::saveScreenshot(*driver->lastPicture, name);
    }

    Ref<EngineModule> engineModule;
    Ref<scene3d::Viewport> viewport;
    Ref<SceneDriver> driver;
};

TEST_F(Fight, AFightOfTheCombatFlowPlaysInTheSceneToItsEnd) {
    messages->watch(K::COMBAT_START, K::COMBAT_READY, K::TURN_ANIMATION_START, K::TURN_ANIMATION_COMPLETE,
                    K::UPDATE_HEALTH_BAR);
    startAs(devserver::players::afterTutorial);
    showScene();
    enter("s_1_1_2");
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_START) == 1; })) << "the scene never stood";
    const std::set<std::string> decodedInTheLoading = support::regionsOnDecodedPages();
    stage->sendKernel(K::COMBAT_VISIBLE);
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_READY) == 1; }));
    screenshot("fight-ready");

    ASSERT_TRUE(runUntil([this] { return messages->count(K::TURN_ANIMATION_START) >= 1; }));
    advance(350);
    screenshot("fight-first-turn");
    ASSERT_TRUE(runUntil([this] { return stage->isOver() && stage->isJudged(); }, FIGHT_LIMIT_MS))
        << "the fight stood still after " << messages->count(K::TURN_ANIMATION_COMPLETE) << " turns";
    EXPECT_GE(messages->count(K::TURN_ANIMATION_COMPLETE), 2);
    EXPECT_GE(messages->count(K::UPDATE_HEALTH_BAR), 1);
    advance(2000);
    screenshot("fight-over");
    EXPECT_EQ(support::regionsOnDecodedPages(), decodedInTheLoading) << "a page was decoded while the fight ran";

    stage->exit();
    EXPECT_TRUE(runUntil([this] { return stage->finished; }));
    EXPECT_TRUE(engineModule->proxy<Scene3DProxy>().scene().children().empty());
}

TEST_F(Fight, ARematchAndASurrenderInMidAnimationLeaveTheSceneSound) {
    messages->watch(K::COMBAT_START, K::TURN_ANIMATION_START);
    startAs(devserver::players::afterTutorial);
    showScene();
    enter("s_1_1_2");
    ASSERT_TRUE(fightToTheEnd());
    scene3d::Group* arena = engineModule->proxy<Scene3DProxy>().currentArena();

    fightAgain("s_1_1_2");
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_START) == 2; })) << "the rematch never started";
    EXPECT_EQ(engineModule->proxy<Scene3DProxy>().currentArena(), arena);
    const int turns = messages->count(K::TURN_ANIMATION_START);
    ASSERT_TRUE(runUntil([&] { return messages->count(K::TURN_ANIMATION_START) > turns; }));
    advance(150);
    stage->surrender();
    ASSERT_TRUE(runUntil([this] { return stage->isOver() && stage->isJudged(); }));
    advance(3000);
    screenshot("fight-surrendered");

    stage->exit();
    EXPECT_TRUE(runUntil([this] { return stage->finished; }));
    EXPECT_TRUE(engineModule->proxy<Scene3DProxy>().scene().children().empty());
}

}  // namespace
}  // namespace engine
