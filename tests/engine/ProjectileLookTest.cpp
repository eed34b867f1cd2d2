// What the projectiles of the built content look like in flight, drawn on their own against a black background.

#include "SceneFixture.h"
#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Surface.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Node.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/loading/SceneLoader.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/Fixture.h"
#include "support/display.h"

namespace engine {
namespace {

constexpr int SIZE = 64;

struct Rgb {
    int red, green, blue;
    int spread() const { return std::max({red, green, blue}) - std::min({red, green, blue}); }
};

class ProjectileLook : public support::Fixture {
protected:
    ProjectileLook() {
        viewport->setSize(SIZE, SIZE);
        EXPECT_TRUE(runUntil([this] { return viewport->isReady(); }));
        const auto camera = make<scene3d::Camera>(scene3d::radians(20));
        camera->lookAt({0, 0, -1.5}, {0, 0, 0});
        scene->addChild(*camera);
    }

    gpu::Bitmap draw() {
        scene->update(0);
        return support::drawViewport(*viewport);
    }

    static Rgb at(const gpu::Bitmap& picture, int x, int y) {
        const std::uint32_t argb = picture.pixel(x, y);
        return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    }

    Ref<scene3d::Scene> scene = make<scene3d::Scene>();
    Ref<scene3d::Viewport> viewport = make<scene3d::Viewport>(*scene, gpu::Surface::BASELINE);
};

// A glowing cinder, a drop of water, a seed: the orb of a coloured element shows that element's colour in its middle,
// not the plain white of a light.
TEST_F(ProjectileLook, AnElementsOrbGlowsInItsColour) {
    const auto library = scene3d::loadScene(support::builtContentText("mk/library/projectiles.mk"));
    struct Case {
        const char* orb;
        int Rgb::*strongest;
        int Rgb::*weakest;
    };
    for (const Case& each : {Case{"orb_fire", &Rgb::red, &Rgb::blue}, Case{"orb_water", &Rgb::blue, &Rgb::red},
                             Case{"orb_earth", &Rgb::green, &Rgb::blue}}) {
        SCOPED_TRACE(each.orb);
        auto* orb = library->find<scene3d::Group>(each.orb);
        ASSERT_NE(orb, nullptr);
        scene->addChild(*orb);
        const gpu::Bitmap picture = draw();
        support::saveScreenshot(picture, std::string("projectile-") + each.orb);
        for (const int x : {SIZE / 2, SIZE / 2 + 6}) {
            const Rgb seen = at(picture, x, SIZE / 2);
            EXPECT_GT(seen.*each.strongest, 150) << x;
            EXPECT_GT(seen.*each.strongest - seen.*each.weakest, 110)
                << x << ": " << seen.red << "," << seen.green << "," << seen.blue;
        }
        scene->removeChild(*orb);
    }
}

}  // namespace
}  // namespace engine
