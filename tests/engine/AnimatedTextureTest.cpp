/*
 * Exercises textures that are redrawn from a clip while a scene runs. A mesh carries the clip's
 * path and size in its user data, Scene3DUtils::initSceneAnimations turns that request into a new
 * material and a controller on the mesh, and the controller draws into the mesh's diffuse map as
 * scene updates pass it the time. One test goes through a real fight and compares screen pixels;
 * the others build meshes or controllers by hand. The clip arrives some time after it is asked
 * for, so the tests let the loop run before they look at a texture.
 */
#include "SceneFixture.h"
#include "engine/EngineModule.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/parts/controllers/texture/DynamicLoadedTextureController.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/messages/KernelNotifications.h"
#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/material/TextureResource.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "platform/scene3d/render/Viewport.h"
#include "platform/scene3d/render/codes.h"
#include "support/display.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;
constexpr auto WATER_CLIP = "assets/{D}x/clips/lagoon_water.clip";

class AnimatedTexture : public SceneFixture {
protected:
    // The mesh starts with an old material whose blending is LIGHT and whose diffuse map is the
    // text "old", so a test can tell a replaced material from one that was left alone. Without a
    // blending argument the request omits that key altogether.
    Ref<scene3d::Mesh> meshAskingFor(const std::string& clip, const char* blending = nullptr) {
        const auto mesh = make<scene3d::Mesh>(scene3d::primitives::quad().get(),
                                              make<scene3d::BasicMaterial>(scene3d::Properties::Values{
                                                  {"blending", scene3d::Blending::LIGHT}, {"diffuseMap", "old"}}));
        mesh->userData().set("animatedTexture", clip);
        mesh->userData().set("width", 64);
        mesh->userData().set("height", 32);
        if (blending) mesh->userData().set("animatedTextureBlending", blending);
        return mesh;
    }

    // Gives an empty bitmap when the texture has nothing uploaded for the viewport's context, so a
    // comparison with a real picture fails instead of dereferencing null.
    gpu::Bitmap readBack(scene3d::TextureResource& texture) {
        gpu::Texture* uploaded = texture.getTexture(*viewport->context());
        return uploaded ? viewport->context()->context().readTexture(*uploaded) : gpu::Bitmap();
    }

    /// Sends one frame at that time to the controllers of the scene.
    void frameAt(double time) { scene->update(time); }
};

TEST_F(AnimatedTexture, TheLagoonsWaterShowsItsMovingClip) {
    enterFight("1_1_3");
    shell->sendKernel(K::COMBAT_VISIBLE);
    advance(1100);
    scene3d::Mesh* water = module->proxy<Scene3DProxy>().currentArena()->find<scene3d::Mesh>("water");
    ASSERT_TRUE(water);
    // The request is gone from the user data once it has been carried out, which shows that the
    // fight's own setup handled this mesh.
    EXPECT_FALSE(water->userData().has("animatedTexture"));
    const scene3d::TextureResource* texture = water->property("diffuseMap").texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(water->property("blending").code(), scene3d::Blending::ALPHA);

    const gpu::Bitmap now = draw();
    support::saveScreenshot(now, "scene-lagoon-water");
    advance(400);
    const gpu::Bitmap later = draw();
    int changed = 0;
    // Samples every fifth pixel of row 250 in both pictures; more than twenty of them have to
    // differ, so a few stray pixels do not pass for movement.
    for (int x = 0; x < now.width(); x += 5) changed += now.pixel(x, 250) != later.pixel(x, 250);
    EXPECT_GT(changed, 20) << "the ripples move behind the fight";
}

TEST_F(AnimatedTexture, ArenaMeshesTakeAFreshMaterialAndTheBlendingTheyName) {
    const auto arena = make<scene3d::Group>();
    const auto named = meshAskingFor(WATER_CLIP, "additive");
    const auto unknown = meshAskingFor(WATER_CLIP, "glow");
    const auto without = meshAskingFor(WATER_CLIP);
    const auto sizeless = meshAskingFor(WATER_CLIP);
    // A height of zero makes the request unusable: this mesh must keep its old material and get no
    // controller.
    sizeless->userData().set("height", 0);
    for (const auto& mesh : {named, unknown, without, sizeless}) arena->addChild(*mesh);
    scene->addChild(*arena);

    Scene3DUtils::initSceneAnimations(*arena);
    Scene3DUtils::initSceneAnimations(*arena);
    EXPECT_TRUE(runUntil([&] { return named->property("diffuseMap").texture(); }));
    advance(100);

    EXPECT_EQ(named->controllers().size(), 1u) << "a second run leaves the mesh alone";
    EXPECT_EQ(named->material()->get("diffuseMapMipMapping").number(), 0);
    EXPECT_FALSE(named->material()->has("blending")) << "nothing of the old material is kept";
    EXPECT_EQ(named->property("blending").code(), scene3d::Blending::ADDITIVE);
    EXPECT_EQ(unknown->property("blending").code(), scene3d::Blending::LIGHT) << "the old material's";
    EXPECT_FALSE(without->property("blending").exists());
    EXPECT_TRUE(sizeless->controllers().empty());
    EXPECT_EQ(sizeless->material()->get("diffuseMap").text(), "old");
}

TEST_F(AnimatedTexture, DrawsAtMostAtItsRateAndTheSingleFrameModeStopsAfterThree) {
    const auto continuous = make<DynamicLoadedTextureController>(WATER_CLIP, 16, 16);
    const auto once = make<DynamicLoadedTextureController>(WATER_CLIP, 16, 16, true, 30, "diffuseMap", std::nullopt,
                                                           numbers::NOT_SET, true);
    const auto mesh = make<scene3d::Mesh>(scene3d::primitives::quad().get());
    mesh->addController(*continuous);
    mesh->addController(*once);
    scene->addChild(*mesh);
    EXPECT_THROW(make<scene3d::Group>()->addController(*continuous), std::invalid_argument);

    frameAt(1000);
    EXPECT_EQ(continuous->iteration(), 0) << "nothing before the clip has arrived";
    EXPECT_FALSE(mesh->property("diffuseMap").exists());
    EXPECT_TRUE(runUntil([&] { return continuous->texture(); }));
    frameAt(10'000);
    EXPECT_EQ(continuous->iteration(), 1) << "the first frame after the clip's arrival draws";
    // Frames come at 10'033, 10'066 and so on. The one 33 ms after a drawing is too early and the
    // one after 66 ms draws, so the six frames add drawings at 10'066, 10'132 and 10'198, and the
    // count goes from 1 to 4.
    for (int frame = 1; frame <= 6; ++frame) frameAt(10'000 + 33 * frame);
    EXPECT_EQ(continuous->iteration(), 4) << "33 ms is not more than a thirtieth of a second";
    EXPECT_EQ(once->iteration(), 4) << "three drawings and the final upload";
    // Another six frames would be enough for three more drawings, so an unchanged count means the
    // controller has stopped and is not just waiting for its interval.
    for (int frame = 7; frame <= 12; ++frame) frameAt(10'000 + 33 * frame);
    EXPECT_EQ(once->iteration(), 4);
    EXPECT_TRUE(mesh->property("diffuseMap").texture());
}

TEST_F(AnimatedTexture, AKeptPictureComesBackAfterTheContextIsLost) {
    const auto once = make<DynamicLoadedTextureController>(WATER_CLIP, 16, 16, true, 30, "diffuseMap", std::nullopt,
                                                           numbers::NOT_SET, true);
    const auto mesh = make<scene3d::Mesh>(scene3d::primitives::quad().get());
    mesh->addController(*once);
    scene->addChild(*mesh);
    ASSERT_TRUE(runUntil([&] { return once->iteration() == 4; }));
    const gpu::Bitmap before = readBack(*once->texture());
    EXPECT_NE(before, gpu::Bitmap(16, 16)) << "the clip was drawn";

    gpu::Surface::instance().loseContext();
    EXPECT_TRUE(runUntil([this] { return viewport->isReady(); }));
    // Leaves time for the picture to reach the new context. With the count still at 4, the equal
    // pixels below must come from a kept picture and not from another drawing.
    advance(100);
    EXPECT_EQ(once->iteration(), 4) << "it draws no more";
    EXPECT_EQ(readBack(*once->texture()), before);
}

}  // namespace
}  // namespace engine
