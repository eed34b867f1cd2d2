/*
 * Renders small scenes offscreen and checks single pixels, together with draw calls, texture
 * memory, allocations and warnings. at() renders a new frame for each reading, so a draw count
 * read afterwards belongs to that last frame. Tests of file-backed pages also depend on the page
 * budget, which is reached through static calls: present() ends a frame for it, and a page drawn
 * in the current frame does not give way. PagesAhead adds pages large enough that preparing one
 * takes two frames.
 */
#include "platform/display/Filter.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/render/Rasterizer.h"
#include "platform/display/render/TexturePage.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/PageBudget.h"
#include "platform/runtime/Xml.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"
#include "support/allocations/AllocationCounter.h"

namespace display {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t OPAQUE = 0xFF000000;

// Compares red, green and blue with a tolerance of 3 each, which absorbs rounding in the blending,
// and ignores alpha. The channels become int before the subtraction, as unsigned values would wrap
// below zero.
MATCHER_P(Shows, rgb, fmt::format("shows about {:06X}", rgb)) {
    *result_listener << fmt::format("is {:06X}", arg & 0xFFFFFF);
    const auto near = [&](int shift) { return std::abs(int(arg >> shift & 0xFF) - int(rgb >> shift & 0xFF)) <= 3; };
    return near(0) && near(8) && near(16);
}

/// 12 x 12: a green middle in a red border that is 4 thick.
Ref<Texture> framedTexture() {
    gpu::Bitmap pixels(12, 12, OPAQUE | RED);
    for (int i = 0; i < 16; ++i) pixels.setPixel(4 + i % 4, 4 + i / 4, OPAQUE | GREEN);
    return Texture::fromBitmap(pixels);
}

class Drawing : public support::Fixture {
protected:
    std::uint32_t at(int x, int y) { return stage.render().pixel(x, y); }

    support::OffscreenStage stage{100, 100, 1};
};

TEST_F(Drawing, NineSlicesKeepTheirBordersAndTilesTheirSize) {
    const auto image = stage->add<Image>(framedTexture());
    image->setSize(96, 48);
    // Stretched as a whole, the 4 pixel border grows to 32 across, so x = 20 is still red.
    EXPECT_THAT(at(20, 24), Shows(RED));

    image->setScale9Grid(Rect{4, 4, 4, 4});
    EXPECT_THAT(at(3, 24), Shows(RED));
    // The borders now keep 4 units and the middle takes the rest, so green runs from x 4 to 92 and
    // the last red row is 47.
    EXPECT_THAT(at(20, 24), Shows(GREEN));
    EXPECT_THAT(at(48, 44), Shows(RED));
    EXPECT_THAT(at(48, 48), Shows(BLACK));

    image->setTiled(true);
    // Tiles repeat every 12 units, so (42, 30) is point (6, 6) of its tile, in the green, and (36,
    // 24) is a tile's corner.
    EXPECT_THAT(at(6 + 36, 6 + 24), Shows(GREEN));
    EXPECT_THAT(at(36, 24), Shows(RED));
}

TEST_F(Drawing, ATrimmedRegionKeepsItsPlaceAndTakesNothingFromItsNeighbours) {
    const auto atlas = make<TextureAtlas>(*framedTexture(), runtime::Xml::parse(R"(<TextureAtlas>
        <SubTexture name="middle" x="4" y="4" width="4" height="4" frameX="-2" frameY="0" frameWidth="8" frameHeight="4"/>
        <SubTexture name="outside" x="10" y="0" width="4" height="4"/></TextureAtlas>)"));
    stage->add<Image>(atlas->texture("middle"))->setScale(10);

    // The frame shifts the region 2 to the right in a width of 8; at scale 10 the green covers x
    // 20 to 59 and the margins stay empty.
    EXPECT_THAT(at(19, 0), Shows(BLACK));
    EXPECT_THAT(at(20, 0), Shows(GREEN));
    EXPECT_THAT(at(59, 39), Shows(GREEN));
    // Columns 10 to 13 reach past the 12 pixel page, so the region is refused.
    EXPECT_EQ(atlas->texture("outside"), nullptr);

    atlas->dispose();
    EXPECT_THAT(at(20, 0), Shows(BLACK));
}

TEST_F(Drawing, GroupsHandDownAlphaAndBlendMode) {
    const auto group = stage->add<Container>();
    group->add<Quad>(10, 10, 0x808080);
    const std::tuple<BlendMode, double, std::uint32_t> cases[] = {{BlendMode::Normal, 0.5, 0x804060},
                                                                  {BlendMode::Add, 1, 0xFF80C0},
                                                                  {BlendMode::Add, 0.5, 0xC04080},
                                                                  {BlendMode::Screen, 1, 0xC080A0}};
    // Over 0x800040, the grey gives 0x80 / 2 + 0x40 / 2 = 0x60 in blue for Normal at 0.5. Add at 1
    // saturates red at 0xFF. Screen is s + d - s * d, in red 0.5 + 0.5 - 0.25 = 0.75, or 0xC0.
    for (const auto& [mode, alpha, expected] : cases) {
        group->setBlendMode(mode);
        group->setAlpha(alpha);
        EXPECT_THAT(stage.render(0x800040).pixel(5, 5), Shows(expected));
    }
}

TEST_F(Drawing, ClipsAndMasksCutInTheirOwnSpace) {
    const auto content = stage->add<Quad>(80, 80, RED);
    content->setPosition(10, 10);
    content->setClipRect(Rect{0, 0, 20, 20});
    // The clip rectangle moves with the content, so its 20 units end at x = 30 on the stage.
    EXPECT_THAT(at(29, 29), Shows(RED));
    EXPECT_THAT(at(30, 29), Shows(BLACK));
    content->setClipRect({});

    const auto sibling = stage->add<Quad>(40, 40, BLUE);
    content->setMask(sibling);
    // (5, 5) lies inside the mask but outside the content, which starts at 10; it would be blue if
    // the sibling were still drawn itself.
    EXPECT_THAT(at(5, 5), Shows(BLACK));
    EXPECT_THAT(at(39, 39), Shows(RED));
    EXPECT_THAT(at(40, 39), Shows(BLACK));
    EXPECT_EQ(stage->drawCount(), 1);

    sibling->setPosition(50, 20);
    sibling->setRotation(numbers::PI / 4);
    // Turned by 45 degrees about its corner at (50, 20), the mask at y = 25 spans x 45 to 55.
    EXPECT_THAT(at(50, 25), Shows(RED));
    EXPECT_THAT(at(30, 25), Shows(BLACK));

    // A mask without a parent is placed in the content's own space, here x 10 to 19 on the stage,
    // and its half alpha halves the red.
    content->setMask(make<Image>(Texture::fromColor(10, 10, 0x80000000)));
    EXPECT_THAT(at(15, 15), Shows(0x800000U));
    EXPECT_THAT(at(25, 15), Shows(BLACK));
}

TEST_F(Drawing, AFilterIsAppliedAgainOnlyWhenTheContentChanges) {
    const auto quad = stage->add<Quad>(20, 20, RED);
    quad->setPosition(30, 30);
    quad->setFilter(make<GlowFilter>(BLUE, 1, 4));
    EXPECT_THAT(at(40, 40), Shows(RED));
    EXPECT_GT(at(51, 40) & BLUE, 0x80);
    EXPECT_THAT(at(60, 40), Shows(BLACK));

    quad->setX(40);
    quad->setAlpha(0.5);
    EXPECT_THAT(at(55, 40), Shows(0x800000U));
    // Moving and fading reuse the filtered picture, so one draw call suffices; a new colour has to
    // run the filter again.
    EXPECT_EQ(stage->drawCount(), 1);

    quad->setColor(GREEN);
    EXPECT_THAT(at(55, 40), Shows(0x008000U));
}

TEST_F(Drawing, TheColourMatrixDrainsAndTurnsColours) {
    const auto quad = stage->add<Quad>(20, 20, 0xA06060);
    const auto filter = make<ColorMatrixFilter>();
    quad->setFilter(filter);
    filter->adjustHue(1);
    EXPECT_THAT(at(10, 10), Shows(0x468686U));
    // The filter has already been drawn once, so its own change must make the stored result stale,
    // as a change of content does.
    filter->adjustSaturation(-1);
    EXPECT_THAT(at(10, 10), Shows(0x737373U));
}

TEST_F(Drawing, QuadsOfOnePageShareADrawCallUnlessAnotherLiesBetweenThem) {
    const TextureList pages{Texture::fromColor(10, 10, OPAQUE | RED), Texture::fromColor(10, 10, OPAQUE | GREEN)};
    for (int i = 0; i < 10; ++i) {
        const auto card = stage->add<Container>();
        card->setX(i * 10);
        card->add<Image>(pages[0]);
        card->add<Image>(pages[1]);
    }
    EXPECT_THAT(at(95, 5), Shows(GREEN));
    // Cards do not overlap, so all the red images can go ahead of all the green ones. The extra
    // red image covers a green one and cannot be drawn earlier than it, hence a third call.
    EXPECT_EQ(stage->drawCount(), 2);

    stage->add<Image>(pages[0]);
    EXPECT_THAT(at(5, 5), Shows(RED));
    EXPECT_EQ(stage->drawCount(), 3);
}

TEST_F(Drawing, APicturePaintedFrameByFrameKeepsItsTexture) {
    gpu::Bitmap pixels(10, 10, OPAQUE | RED);
    const auto texture = Texture::fromBitmap(pixels);
    const auto image = stage->add<Image>(texture);
    image->setFilter(make<ColorMatrixFilter>());
    EXPECT_THAT(at(5, 5), Shows(RED));
    // Read after the first draw, when the image's texture and the filter's own already exist.
    const std::size_t memory = stage.context().totalMemory();

    pixels.setPixel(5, 5, OPAQUE | GREEN);
    texture->updatePixels(pixels);
    EXPECT_THAT(at(5, 5), Shows(GREEN)) << "also through a filter, which draws again";
    EXPECT_THAT(at(4, 5), Shows(RED));
    EXPECT_EQ(stage.context().totalMemory(), memory);
    EXPECT_THROW(texture->updatePixels(gpu::Bitmap(2, 2)), std::logic_error);
}

TEST_F(Drawing, APicturePaintedFrameByFrameGoesToTheGpuWithoutACopyOfItsPixels) {
    const auto texture = Texture::fromBitmap(gpu::Bitmap(64, 64, OPAQUE | RED));
    const auto image = stage->add<Image>(texture);
    image->setAlpha(0.5);
    std::vector<gpu::Bitmap> paintings;
    for (const std::uint32_t color : {GREEN, BLUE, RED}) paintings.emplace_back(64, 64, 0x80000000 | color);
    // The software driver of the test machine compiles its shader variants in the first frames, and again for the
    // first upload into a texture that it has drawn from.
    for (int i = 0; i < 8; ++i) {
        texture->updatePixels(gpu::Bitmap(64, 64, 0x80000000 | RED));
        stage->draw(stage.context());
    }

    for (gpu::Bitmap& painting : paintings) {
        // The pixels are moved in and the counter read afterwards, so just the drawing, with its
        // upload, is measured.
        texture->updatePixels(std::move(painting));
        const std::size_t before = support::allocationCount();
        stage->draw(stage.context());
        EXPECT_EQ(support::allocationCount(), before);
    }
    // 0x80 alpha times 0.5 leaves a quarter, 0x40; premultiplying twice would give 0x20.
    EXPECT_THAT(at(5, 5), Shows(0x400000)) << "half of a half-transparent red, premultiplied once";
}

TEST_F(Drawing, APageFromAFileIsPutOnTheGpuBandByBandWithEveryRowInItsPlace) {
    gpu::Bitmap stripes(4, 200, OPAQUE | RED);
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 4; ++x) stripes.setPixel(x, y, y < 150 ? OPAQUE | GREEN : 0x80000000 | BLUE);
    }
    const auto image = stage->add<Image>(Texture::fromFile(support::texturePage(stripes, 1)));
    image->setScale(0.5);
    // At half size the rows halve too: red ends at 50, green at 75, and half-transparent blue over
    // black gives 0x80.
    EXPECT_THAT(at(1, 10), Shows(RED));
    EXPECT_THAT(at(1, 60), Shows(GREEN));
    EXPECT_THAT(at(1, 90), Shows(0x000080));
}

TEST_F(Drawing, PagesFromFilesStayWithinTheirBudgetAndThoseNotDrawnGiveWayToThoseThatAre) {
    constexpr int SIDE = 30;
    constexpr std::size_t PAGE_BYTES = std::size_t{SIDE} * SIDE * gpu::Bitmap::CHANNELS;
    gpu::PageBudget::limitTo(2 * PAGE_BYTES);
    std::vector<Image*> images;
    for (const std::uint32_t color : {RED, GREEN, BLUE}) {
        const auto page = support::texturePage(gpu::Bitmap(SIDE, SIDE, OPAQUE | color));
        images.push_back(stage->add<Image>(Texture::fromFile(page)));
        images.back()->setX(SIDE * (images.size() - 1.0));
    }
    const auto frame = [&](std::vector<bool> shown) {
        for (std::size_t i = 0; i < images.size(); ++i) images[i]->setVisible(shown[i]);
        const gpu::Bitmap drawn = stage.render();
        // Ends the frame for the budget; the next one may then take the room of pages that it does
        // not draw itself.
        stage.context().present();
        EXPECT_LE(gpu::PageBudget::held(), 2 * PAGE_BYTES);
        std::vector<std::uint32_t> colors;
        for (int i = 0; i < 3; ++i) colors.push_back(drawn.pixel(SIDE * i + SIDE / 2, SIDE / 2) & 0xFFFFFF);
        return colors;
    };

    // Room for two: the third waits, and nothing that the frame draws gives way to it.
    EXPECT_THAT(frame({true, true, true}), ElementsAre(RED, GREEN, BLACK));
    EXPECT_THAT(frame({false, true, true}), ElementsAre(BLACK, GREEN, BLUE));
    // The first comes back, decoded again from its file, in place of pages that the frame before drew.
    EXPECT_THAT(frame({true, true, true}), ElementsAre(RED, GREEN, BLACK));
    EXPECT_THAT(frame({true, false, true}), ElementsAre(RED, BLACK, BLUE));
    // Blue finds no room in two of the four frames, yet one warning is given.
    EXPECT_THAT(platformWarnings, ElementsAre(HasSubstr("30 x 30 texture page finds no room")));
}

/// Pages of 1024 x 512 pixels, 2 MB each decoded: two frames' share of preparing ahead. Each is red in its top half
/// and green below, so that a band out of place shows.
class PagesAhead : public Drawing {
protected:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 512;
    static constexpr std::size_t PAGE_BYTES = std::size_t{WIDTH} * HEIGHT * gpu::Bitmap::CHANNELS;

    static Ref<Texture> page() {
        gpu::Bitmap halves(WIDTH, HEIGHT, OPAQUE | RED);
        for (int y = HEIGHT / 2; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) halves.setPixel(x, y, OPAQUE | GREEN);
        }
        return Texture::fromFile(support::texturePage(halves, 1));
    }
    static StoredPage& stored(const Ref<Texture>& texture) { return dynamic_cast<StoredPage&>(texture->page()); }
    static bool prepared(const std::vector<Ref<Texture>>& pages, std::size_t index) {
        return stored(pages[index]).isPrepared();
    }
    /// Draws a frame and hands it over, which ends the frame for the page budget.
    void frame() {
        stage.render();
        stage.context().present();
    }
};

TEST_F(PagesAhead, AreDecodedAPieceAFrameAfterDrawingAndThenDrawnAsDecoded) {
    static_assert(PAGE_BYTES == 2 * Stage::AHEAD_BYTES_PER_FRAME);
    const std::vector<Ref<Texture>> pages{page(), page()};
    stage->preparePagesAhead({pages[0]->page(), pages[1]->page()});

    // Each frame decodes half a page, after drawing: page 0 is done in frame 2, page 1 in frame 4.
    const std::vector<std::pair<bool, bool>> afterEachFrame{{false, false}, {true, false}, {true, false}, {true, true}};
    for (const auto& [first, second] : afterEachFrame) {
        frame();
        EXPECT_EQ(prepared(pages, 0), first);
        EXPECT_EQ(prepared(pages, 1), second);
    }
    EXPECT_EQ(gpu::PageBudget::held(), 2 * PAGE_BYTES);

    // Drawn at an eighth: each band that a frame decoded lies in its place.
    const auto image = stage->add<Image>(pages[1]);
    image->setScale(1.0 / 8);
    EXPECT_THAT(at(10, 5), Shows(RED));
    // At an eighth, 512 rows become 64 and the colours meet at y = 32.
    EXPECT_THAT(at(10, 31), Shows(RED));
    EXPECT_THAT(at(10, 33), Shows(GREEN));
    EXPECT_THAT(at(10, 60), Shows(GREEN));
    EXPECT_EQ(gpu::PageBudget::held(), 2 * PAGE_BYTES);
}

TEST_F(PagesAhead, TakeOnlyFreeRoomAndAPageDrawnBeforeTheirFrameLetsThemFinish) {
    gpu::PageBudget::limitTo(2 * PAGE_BYTES);
    const std::vector<Ref<Texture>> shown{page(), page()};
    std::vector<Image*> images;
    for (const Ref<Texture>& texture : shown) images.push_back(stage->add<Image>(texture));
    frame();
    for (Image* image : images) image->setVisible(false);

    // The full budget is held by pages that the last frame drew: one given ahead lets none of them go.
    const Ref<Texture> ahead = page();
    stage->preparePagesAhead({ahead->page()});
    frame();
    EXPECT_FALSE(stored(ahead).isPrepared());
    EXPECT_TRUE(prepared(shown, 0) && prepared(shown, 1));

    // With room, one begun ahead and drawn before it is done is finished in that frame.
    gpu::PageBudget::limitTo(3 * PAGE_BYTES);
    const Ref<Texture> begun = page();
    stage->preparePagesAhead({begun->page()});
    frame();
    EXPECT_FALSE(stored(begun).isPrepared());
    stage->add<Image>(begun)->setScale(1.0 / 8);
    EXPECT_THAT(at(10, 60), Shows(GREEN));
    // at() renders but does not call present(), so the page was completed within that one drawing.
    EXPECT_TRUE(stored(begun).isPrepared());
    EXPECT_EQ(gpu::PageBudget::held(), 3 * PAGE_BYTES);
    EXPECT_THAT(platformWarnings, testing::IsEmpty());
}

TEST_F(PagesAhead, ThatTurnOutDamagedAreReportedOnceAndLeftOut) {
    gpu::Bitmap noise(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        // Products stay below 2^26, so they fit an int; what spills over the 24 colour bits
        // vanishes in the opaque alpha.
        for (int x = 0; x < WIDTH; ++x)
            noise.setPixel(x, y, OPAQUE | static_cast<std::uint32_t>(x * 7919 ^ y * 104729));
    }
    const std::string whole = support::texturePage(noise, 1);
    int reports = 0;
    // The shortened file still yields a texture, so the damage has to be dealt with while the page
    // is being prepared.
    const Ref<Texture> cut = Texture::fromFile(whole.substr(0, whole.size() * 3 / 4), 1, unowned([&] { ++reports; }));
    ASSERT_TRUE(cut);
    const Ref<Texture> next = page();
    stage->preparePagesAhead({cut->page(), next->page()});
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(cut->isDisposed());
    EXPECT_TRUE(stored(next).isPrepared());
    // The damaged page has given back whatever room it took.
    EXPECT_EQ(gpu::PageBudget::held(), PAGE_BYTES);
    EXPECT_THAT(platformWarnings, ElementsAre(HasSubstr("texture page are damaged")));
}

TEST_F(Drawing, ThePictureComesBackAfterAContextLoss) {
    stage->add<Image>(framedTexture())->setFilter(make<GlowFilter>(WHITE));
    stage->add<TextField>("Again", TextFormat{.size = 20, .color = WHITE})->setY(40);
    const gpu::Bitmap before = stage.render();

    stage.context().dispose();
    EXPECT_EQ(stage.render(), before);
    // Without this, two black pictures would pass as equal.
    EXPECT_NE(before, gpu::Bitmap(100, 100, OPAQUE));
}

}  // namespace
}  // namespace display

namespace display {
namespace {

TEST_F(Drawing, AnObjectDrawnIntoAPictureKeepsItsOwnCoordinatesAndStraightAlpha) {
    stage->add<Quad>(100, 100, BLUE);
    const auto clip = make<Container>();
    clip->add<Quad>(4, 4, RED);
    clip->add<Quad>(4, 4, GREEN)->setX(4);
    clip->setAlpha(0.5);
    clip->setPosition(30, 30);  // Placement in a parent does not count.

    const auto rasterizer = make<Rasterizer>();
    // The matrix doubles the clip's 8 x 4 units to 16 x 8 pixels, which leaves the right and
    // bottom edges of the 20 x 10 picture empty.
    const gpu::Bitmap picture = rasterizer->draw(&stage.context(), *clip, {.a = 2, .d = 2}, 20, 10);
    ASSERT_EQ(picture.width(), 20);
    EXPECT_THAT(picture.pixel(3, 3), Shows(RED));
    // Straight alpha keeps the red at full strength and puts the half in the alpha channel, which
    // Shows does not look at.
    EXPECT_NEAR(picture.pixel(3, 3) >> 24, 0x80, 2);
    EXPECT_THAT(picture.pixel(12, 3), Shows(GREEN));
    EXPECT_EQ(picture.pixel(18, 3), 0u) << "the rest is transparent black";
    EXPECT_EQ(picture.pixel(3, 9), 0u);

    EXPECT_THAT(at(50, 50), Shows(BLUE)) << "the stage still draws into the back buffer";
    // Without a context the result is a blank picture of the size asked for.
    EXPECT_EQ(rasterizer->draw(nullptr, *clip, {}, 2, 2), gpu::Bitmap(2, 2));
}

}  // namespace
}  // namespace display
