/*
 * Checks how the camera behaves during a fight. With the arena's full set of cameras the view
 * glides between their positions; if the player cameras are missing, an orbit controller takes
 * over and the other moves have no effect. Either way the entrance announces readiness once,
 * through a message that a recorder counts. Time is driven by hand with advance, so the state can
 * be checked in the middle of a move. The last test works on the orbit controller alone.
 */
#include "engine/model/scene/CombatCameraProxy.h"
#include "engine/parts/controllers/camera/AdjustableArcBallController.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/names.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Scene.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

class CombatCamera : public support::KernelFixture {
protected:
    CombatCamera() {
        shell->watch(K::COMBAT_READY, K::REQUEST_MONSTER_2D_POINT);
        module->joinScope(kernel::ScopeNames::SCOPE_KERNEL);
    }

    /// An arena with the named cameras, each placed a little apart.
    Ref<scene3d::Group> arenaWith(std::initializer_list<const char*> cameras) {
        const auto arena = make<scene3d::Group>();
        // Sets x to the camera's place in the list, from 1 up, so a position read later tells
        // which camera the view has reached.
        double x = 1;
        for (const char* name : cameras) {
            const auto camera = make<scene3d::Camera>();
            camera->name = name;
            camera->transform.position = {x, 2, -7};
            x += 1;
            arena->addChild(*camera);
        }
        return arena;
    }

    Ref<support::MessageRecorder> shell = make<support::MessageRecorder>();
    Ref<mvc::Module> module = make<mvc::Module>("MODULE_ENGINE");
    // Has to stay declared after module, because members are initialised in the order of their
    // declaration and this one calls into it.
    CombatCameraProxy& camera = module->mapProxy<CombatCameraProxy>();
};

TEST_F(CombatCamera, WithoutTheArenaCamerasTheOrbitTakesOverAndTheFightBecomesReadyOnce) {
    camera.setupCamera(*arenaWith({"Camera_DEFAULT", "Camera_START"}));
    EXPECT_FALSE(camera.multipleCams());
    camera.enterScene();
    camera.enterScene();
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
    EXPECT_EQ(shell->payloads(K::REQUEST_MONSTER_2D_POINT), (std::vector<std::string>{"player_0", "player_1"}));
    EXPECT_TRUE(camera.camera().hasController(camera.cameraController()));

    const auto before = camera.camera().transform.position;
    camera.playNormal("player_1");
    camera.playWin();
    camera.cameraShake();
    advance(2000);
    EXPECT_EQ(camera.currentCam(), "Camera_START");
    EXPECT_EQ(before, camera.camera().transform.position) << "in orbit mode the other moves do nothing";
}

TEST_F(CombatCamera, TheEntranceGlidesToTheDefaultViewAndAnnouncesTheFightOnArrival) {
    camera.setupCamera(*arenaWith({"Camera_DEFAULT", "Camera_START", "Camera_player_0", "Camera_player_1"}));
    ASSERT_TRUE(camera.multipleCams());
    EXPECT_EQ(camera.camera().transform.position, scene3d::Vec3(2, 2, -7));
    camera.enterScene();
    // The glide is still under way after 500 ms; by 1100 ms it has ended and the readiness message
    // is out.
    advance(500);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 0);
    advance(600);
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
    EXPECT_NEAR(camera.camera().transform.position.x, 1, 1e-9);

    camera.enterScene();
    camera.playNormal("player_1");
    // Asking twice for the same player must have the effect of asking once: the view still ends at
    // x = 4, the fourth camera.
    camera.playNormal("player_1");
    advance(1100);
    EXPECT_EQ(camera.currentCam(), "Camera_player_1");
    EXPECT_NEAR(camera.camera().transform.position.x, 4, 1e-9);
    camera.playWin();
    advance(1600);
    EXPECT_NEAR(camera.camera().transform.position.x, 3, 1e-9) << "without a victory camera, the player's close view";
    EXPECT_EQ(shell->count(K::COMBAT_READY), 1);
}

TEST_F(CombatCamera, AShakeDecaysWithinTwelveSteps) {
    camera.setupCamera(*arenaWith({"Camera_DEFAULT", "Camera_START", "Camera_player_0", "Camera_player_1"}));
    const scene3d::Vec3 still = camera.camera().transform.position;
    camera.cameraShake();
    advance(1000);
    const scene3d::Vec3 offset = camera.camera().transform.position - still;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LT(std::abs(offset[axis]), 0.0108);
}

TEST_F(CombatCamera, TheOrbitMovesFiveSixthsOfTheWayInASecondAndClampingBoundsItsTargets) {
    const auto controller = make<AdjustableArcBallController>(scene3d::Vec3{0, 1, 0});
    AdjustableArcBallController& orbit = *controller;
    orbit.inertia = 0.1;
    orbit.interpolationSpeed = 0.5;
    orbit.setDistance(9);
    orbit.setYaw(-numbers::PI / 2);
    orbit.setPitch(1.5);
    const auto node = make<scene3d::Group>();
    node->addController(orbit);
    // From distance 1, yaw 0 and pitch 0: one step of a second.
    const scene3d::Vec3 eye = node->transform.position;
    // Each value covers 5/6 of its way: distance from 1 towards 9 reaches about 7.67, pitch from 0
    // towards 1.5 reaches 1.25. The eye is placed around the point given to the constructor, whose
    // y of 1 is added in the first check below.
    const double distance = 1 + (9 - 1) * 5.0 / 6;
    const double pitch = 1.5 * 5.0 / 6;
    const double yaw = -numbers::PI / 2 * 5.0 / 6;
    EXPECT_NEAR(eye.y, 1 + distance * std::cos(pitch), 1e-9);
    EXPECT_NEAR(eye.x, distance * std::cos(yaw) * std::sin(pitch), 1e-9);

    orbit.shouldClampValues = true;
    orbit.setPitch(0);
    orbit.setDistance(2000);
    // Detaching and attaching makes the controller take another step; the getters then show the
    // targets themselves limited, pitch 0 to 0.001 and distance 2000 to 1000.
    node->removeController(orbit);
    node->addController(orbit);
    EXPECT_EQ(orbit.pitch(), 0.001);
    EXPECT_EQ(orbit.distance(), 1000);
}

}  // namespace
}  // namespace engine
