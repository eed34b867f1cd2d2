/*
 * Draws small scenes through a viewport and compares single pixels of the picture, to check
 * materials, atlas regions and stencil masks; two further tests count state calls and fill the
 * budget for decoded pages. The fixture builds the scene, the viewport and the camera, tests add
 * quads to it, and draw() updates the scene before it renders, so changes made to a mesh count
 * from the next draw() on.
 */
#include "platform/gpu/Context.h"
#include "platform/gpu/PageBudget.h"
#include "platform/gpu/Surface.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/material/TextureResource.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "platform/scene3d/render/Viewport.h"
#include "platform/scene3d/render/codes.h"
#include "support/Fixture.h"
#include "support/display.h"

namespace scene3d {
namespace {

constexpr int SIZE = 64;

/// A scene seen by a camera that looks at a unit quad filling most of the picture.
class SceneDrawing : public support::Fixture {
protected:
    SceneDrawing() {
        viewport->setSize(SIZE, SIZE);
        // The viewport becomes ready only after some turns of the loop, and the tests use its
        // context straight away.
        EXPECT_TRUE(runUntil([this] { return viewport->isReady(); }));
        const auto camera = make<Camera>(radians(40));
        // The camera stands at z = -1.5 and looks towards positive z, so a smaller z is nearer.
        // With a 40 degree view it sees 2 * 1.5 * tan(20°), about 1.09 units, at z = 0, of which
        // the unit quad takes about 0.92.
        camera->lookAt({0, 0, -1.5}, {0, 0, 0});
        scene->addChild(*camera);
    }

    Mesh& addQuad(Properties::Values values, double z = 0) {
        const auto mesh = make<Mesh>(primitives::quad().get(), make<BasicMaterial>(std::move(values)).get());
        mesh->transform.position.z = z;
        scene->addChild(*mesh);
        return *mesh;
    }

    gpu::Bitmap draw() {
        scene->update(0);
        return support::drawViewport(*viewport);
    }

    /// 0xRRGGBB of a pixel, whose alpha is left out.
    static std::uint32_t rgb(const gpu::Bitmap& picture, int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; }

    // Must stay declared before the viewport, whose initialiser uses it: members are built in the
    // order of their declaration.
    Ref<Scene> scene = make<Scene>();
    Ref<Viewport> viewport = make<Viewport>(*scene, gpu::Surface::BASELINE);
};

TEST_F(SceneDrawing, TheCacheSendsOnlyChangesUntilItIsToldToForget) {
    Context3DResource& cache = *viewport->context();
    gpu::Context& context = cache.context();
    const int before = context.counts().stateCalls;
    cache.setDepthTest(true, gpu::Compare::Less).setDepthTest(true, gpu::Compare::Less);
    cache.setCulling(gpu::Face::Back).setCulling(gpu::Face::Back);
    // Four calls reach the cache but each repeats its neighbour, so only one depth call and one
    // culling call go out.
    EXPECT_EQ(context.counts().stateCalls - before, 2);
    cache.invalidate();
    // After invalidate() the same two states are sent anew, which makes 4. The empty texture slot
    // adds nothing.
    cache.setDepthTest(true, gpu::Compare::Less).setCulling(gpu::Face::Back).setTextureAt(3, nullptr);
    EXPECT_EQ(context.counts().stateCalls - before, 4) << "an empty slot is what the forgotten state holds";
}

TEST_F(SceneDrawing, AMaterialShowsItsColourItsAtlasRegionOrBlack) {
    Mesh& plain = addQuad({});
    EXPECT_EQ(rgb(draw(), SIZE / 2, SIZE / 2), 0x000000u) << "neither map nor colour draws black";

    // A page whose left half is red and right half blue; the material maps the right half.
    gpu::Bitmap page(4, 4, 0xFFFF0000);
    for (int y = 0; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) page.setPixel(x, y, 0xFF0000FF);
    }
    const auto texture = make<TextureResource>();
    texture->setContentFromBitmapData(std::move(page));
    plain.material()->set("diffuseMap", Ref<TextureResource>(texture));
    plain.material()->set("diffuseMapFiltering", 0);
    plain.material()->set("diffuseMapMipMapping", 0);
    // Together with the offset below, u runs from 0 * 0.5 + 0.5 = 0.5 to 1 * 0.5 + 0.5 = 1, the
    // blue half of the page.
    plain.material()->set("uvScale", Vec4(0.5, 1, 0, 1));
    plain.material()->set("diffuseMapUvOffset", Vec4(0.5, 0, 0, 1));
    const gpu::Bitmap mapped = draw();
    // Sampled on both sides of the middle: with the whole page mapped, one of the two would be
    // red.
    EXPECT_EQ(rgb(mapped, SIZE / 4, SIZE / 2), 0x0000FFu);
    EXPECT_EQ(rgb(mapped, 3 * SIZE / 4, SIZE / 2), 0x0000FFu);
}

TEST_F(SceneDrawing, WhereAMeshHasWrittenAnotherStencilValueTheDefaultTestDrawsNothing) {
    // The mask lies farther away at z = 0.2 and at half size, and writes zero into the stencil
    // where it is drawn. It has to be drawn before the red quad, whose default test then fails on
    // those pixels.
    Mesh& mask = addQuad({{"diffuseColor", Vec4(0, 1, 0, 1)},
                          {"stencilCompareMode", CompareCode::ALWAYS},
                          {"stencilActionOnBothPass", StencilActionCode::ZERO}},
                         0.2);
    mask.transform.scale = {0.5, 0.5, 1};
    addQuad({{"diffuseColor", Vec4(1, 0, 0, 1)}}, -0.2);
    const gpu::Bitmap picture = draw();
    EXPECT_EQ(rgb(picture, SIZE / 2, SIZE / 2), 0x00FF00u) << "the red quad in front is kept out of the mask";
    // Column 6 lies outside the mask, which covers roughly columns 19 to 45, so the red quad shows
    // there.
    EXPECT_EQ(rgb(picture, 6, SIZE / 2), 0xFF0000u);
}

TEST_F(SceneDrawing, APageThatFindsNoRoomAmongTheDecodedPagesIsNotDecodedUntilAnotherGivesItsRoomBack) {
    const std::string page = support::texturePage(gpu::Bitmap(8, 8, 0xFFFF0000));
    // Room for exactly one decoded page of 8 x 8 pixels, which the first texture takes up.
    gpu::PageBudget::limitTo(std::size_t{8} * 8 * gpu::Bitmap::CHANNELS);
    const auto decoded = make<TextureResource>();
    ASSERT_TRUE(decoded->setContentFromATF(page));

    const auto kept = make<TextureResource>();
    // Keeping the file succeeds without any room in the budget; only decoding it needs some.
    ASSERT_TRUE(kept->keepATF(page));
    EXPECT_FALSE(kept->decodeKeptFile());
    EXPECT_FALSE(kept->hasContent());
    // A page that is decoded directly meets the same limit as a kept one.
    EXPECT_FALSE(make<TextureResource>()->setContentFromATF(page));
    EXPECT_THAT(platformWarnings, testing::Each(testing::HasSubstr("8 x 8 texture page finds no room")));

    // Disposing gives the room back at once, so the same page now fits.
    decoded->dispose();
    EXPECT_TRUE(make<TextureResource>()->setContentFromATF(page));
}

}  // namespace
}  // namespace scene3d
