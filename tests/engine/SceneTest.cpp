#include "SceneFixture.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "kernel/messages/KernelNotifications.h"
#include "platform/gpu/Bitmap.h"
#include "platform/scene3d/graph/Mesh.h"
#include "support/display.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

class Scene : public SceneFixture {};

TEST_F(Scene, TheArenaAndBothMonstersStandReadyAfterTheCameraEntrance) {
    enterFight();
    EXPECT_THAT(shell->payloads(K::SET_COMBAT_PRELOAD_PENDING), testing::ElementsAre(true, false));
    EXPECT_EQ(shell->count(K::REQUEST_TURN), 1);

    shell->sendKernel(K::COMBAT_VISIBLE);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 0);
    advance(1100);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
    EXPECT_GE(shell->count(K::RESPONSE_MONSTER_2D_POINT), 2);

    const gpu::Bitmap picture = draw();
    support::saveScreenshot(picture, "scene-arena-with-monsters");
    EXPECT_GT(detailOf(picture), 0.5);
}

}  // namespace
}  // namespace engine
