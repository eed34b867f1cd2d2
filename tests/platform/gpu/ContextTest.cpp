/*
 * The first tests draw into an eight by eight window through the context that Surface holds, then
 * read pixels back to see which state took effect. The context is asked for and, once lost,
 * replaced across a call of advance(0), so drawing has to wait for that call. The remaining tests
 * need no context: they build texture pages and PNG files in memory, some of them damaged or too
 * large, and check that decoding yields the exact pixels or nothing. Whole decoding also serves as
 * the reference for decoding in bands.
 */
#include <malloc.h>
#include <png.h>

#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Window.h"
#include "support/Fixture.h"
#include "support/display.h"

namespace gpu {
namespace {

constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLACK = 0xFF000000;

class GpuContext : public support::Fixture {
protected:
    // The request alone is not relied on to give a context: advance(0) has to follow before
    // context() may be used. The window is sized first, and the tests' pixel coordinates from 0 to
    // 7 depend on that size.
    GpuContext() {
        runtime::window().resize(8, 8);
        Surface::instance().requestContext(Surface::BASELINE);
        advance(0);
    }

    // Looked up afresh on each call, so a test gets the new context after a loss. The pointer is
    // not checked: between loseContext() and the next advance(0) it is null and this must not be
    // called.
    static Context& context() { return *Surface::instance().context(); }

    /// Covers the whole target with one triangle that winds clockwise.
    static void cover(std::array<float, 4> color) {
        // The corners (-1,-1), (-1,3) and (3,-1) reach past the clip square, whose far corner
        // (1,1) lies just on the long edge, so three vertices fill the target without a seam.
        // Their order makes the winding clockwise, which the culling test relies on.
        const auto vertices = context().createVertexBuffer(2);
        vertices->upload(std::array<float, 6>{-1, -1, -1, 3, 3, -1});
        const auto indices = context().createIndexBuffer();
        indices->upload(std::array<std::uint32_t, 3>{0, 1, 2});
        context().setProgram(context().createProgram(
            "layout(location = 0) in vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }",
            "uniform vec4 fragmentConstants[2]; out vec4 c; void main() { c = fragmentConstants[1]; }"));
        // The index 1 has to match fragmentConstants[1] in the shader above.
        context().setProgramConstantsFromVector(ProgramKind::Fragment, 1, color);
        context().setVertexBufferAt(0, vertices, 0, VertexFormat::Float2);
        context().drawTriangles(*indices);
    }

    // Reads the whole target back for one pixel, which is affordable only because the target is
    // tiny.
    static std::uint32_t pixel(int x, int y) { return context().drawToBitmap().pixel(x, y); }
};

TEST_F(GpuContext, ClearIgnoresMasksAndScissorAndLeavesThemInForce) {
    const PixelRect topLeft{0, 0, 4, 4};
    context().setScissorRectangle(&topLeft);
    context().setColorMask(false, true, true, true);
    // Red is masked off and the scissor covers only the top left quarter, yet (7, 7) turns red: a
    // clear reaches every pixel and channel.
    context().clear(1, 0, 0);
    EXPECT_EQ(pixel(7, 7), RED);

    // Shows that the clear left both settings in place. Inside the scissor green is added while
    // the masked red stays, giving 0xFFFFFF00; (0, 7) lies outside it and keeps the clear's red.
    cover({0, 1, 0, 1});
    EXPECT_EQ(pixel(0, 0), RED | GREEN);
    EXPECT_EQ(pixel(0, 7), RED);
    // Neither the clear nor the reading back of pixels counts as a draw call.
    EXPECT_EQ(context().counts().drawCalls, 1);
    EXPECT_EQ(context().counts().triangles, 1);
}

TEST_F(GpuContext, CullingAndStencilDecideWhatIsDrawn) {
    // The last argument fills the stencil buffer with 127, the value that the reference is
    // compared with below.
    context().clear(0, 0, 0, 1, 1, 127);
    // The clockwise triangle counts as front-facing, so it vanishes here and comes through once
    // the back is culled instead.
    context().setCulling(Face::Front);
    cover({1, 0, 0, 1});
    EXPECT_EQ(pixel(0, 0), BLACK);

    context().setCulling(Face::Back);
    context().setStencilReferenceValue(127);
    context().setStencilActions(Face::FrontAndBack, Compare::Equal, StencilAction::Zero);
    // The first triangle finds 127 equal to 127, draws green and sets the stencil to zero. The
    // second compares 127 with 0 and fails, so no red appears.
    cover({0, 1, 0, 1});
    cover({1, 0, 0, 1});
    EXPECT_EQ(pixel(0, 0), GREEN);
}

TEST_F(GpuContext, ALostContextTakesItsResourcesAlongAndIsReplacedLater) {
    const auto texture = context().createTexture(4, 4);
    // Sixteen pixels of four bytes each.
    EXPECT_EQ(context().totalMemory(), 64);

    Surface::instance().loseContext();
    // The handle outlives the context and can still be asked, but what it stood for is gone.
    EXPECT_FALSE(texture->isValid());
    EXPECT_EQ(Surface::instance().context(), nullptr);

    advance(0);
    // A texture stays tied to the context that made it: the replacement refuses it, and can still
    // draw after the refusal.
    EXPECT_THROW(context().setTextureAt(0, texture), Error);
    cover({0, 1, 0, 1});
    EXPECT_EQ(pixel(0, 0), GREEN);
}

TEST_F(GpuContext, APresentedFrameIsHandedToTheDriverSoThatFramesDoNotPileUp) {
    // Each frame blends a few thousand triangles over the whole target. A software driver keeps what it needs to
    // draw every one of them until the frame has been handed to it.
    constexpr int TRIANGLES = 4'000;
    constexpr int FRAMES = 12;
    std::vector<float> corners;
    std::vector<std::uint32_t> order;
    // Each triangle gets three vertices of its own, so the indices simply run from 0 to 11,999.
    for (int triangle = 0; triangle < TRIANGLES; ++triangle) {
        corners.insert(corners.end(), {-1, -1, -1, 3, 3, -1});
        for (int corner = 0; corner < 3; ++corner) order.push_back(triangle * 3 + corner);
    }
    const auto vertices = context().createVertexBuffer(2);
    vertices->upload(corners);
    const auto indices = context().createIndexBuffer();
    indices->upload(order);
    context().setProgram(
        context().createProgram("layout(location = 0) in vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }",
                                "out vec4 c; void main() { c = vec4(0.0, 1.0, 0.0, 0.01); }"));
    context().setVertexBufferAt(0, vertices, 0, VertexFormat::Float2);
    // With an alpha of 0.01 and blending on, each triangle depends on what lies beneath it, so
    // none can be dropped as hidden by a later one.
    context().setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);

    const auto frame = [&] {
        context().drawTriangles(*indices);
        context().present();
    };
    // One frame goes ahead of the measurement so that what is allocated once, at first use, does
    // not count as growth.
    frame();
    // The bytes that malloc has handed out in this process, which include those of a software
    // driver running inside it.
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < FRAMES; ++i) frame();
    // Both readings become doubles before the subtraction; as unsigned numbers they would wrap to
    // a huge value if memory had shrunk.
    const double grownMb = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before)) / (1 << 20);
    EXPECT_LT(grownMb, 4) << "held by the driver after " << FRAMES << " more frames";
}

TEST_F(GpuContext, RefusesWhatCannotWork) {
    EXPECT_THROW(context().createProgram("nonsense", "nonsense"), Error);
    // Nothing has been uploaded to this index buffer, and no program has been set.
    EXPECT_THROW(context().drawTriangles(*context().createIndexBuffer()), Error);
    // Slots count from zero, so SLOT_COUNT is the first index out of range.
    EXPECT_THROW(context().setTextureAt(Context::SLOT_COUNT, nullptr), std::out_of_range);
    EXPECT_THROW(Surface::instance().requestContext("fancy"), std::invalid_argument);

    // A known profile that is unsupported is no misuse by the caller: it is reported through
    // onError, not thrown as the unknown name is.
    int errors = 0;
    Surface::instance().onError.add(unowned([&] { ++errors; }));
    Surface::instance().setUnsupportedProfiles({Surface::BASELINE_EXTENDED});
    Surface::instance().requestContext(Surface::BASELINE_EXTENDED);
    advance(0);
    EXPECT_EQ(errors, 1);
}

/// Thirty-four bytes that the image library's GIF reader took for a frame of 49408 by 57088 pixels.
const std::string GIF_CLAIMING_GIGABYTES("GIF89a\0\0\0\x86\0IF88a\0\0\0,\0\0\0\0\0\xc1\0\xdf\0\x02\0\0\0\0", 34);

TEST(TexturePageFile, IsReadWholeOrNotAtAll) {
    Bitmap picture(3, 2, 0x80123456);
    picture.setPixel(2, 1, RED);
    const std::string page = support::texturePage(picture, 1.5);
    EXPECT_EQ(TextureFile::readHeader(page)->density, 1.5);
    EXPECT_EQ(Bitmap::decode(page), picture);

    // Copies the page and changes one byte, leaving its length as it was.
    const auto withByte = [&](int index, char value) { return std::string(page).replace(index, 1, 1, value); };
    for (const std::string& damaged :
         {withByte(3, 2), withByte(4, 9), withByte(5, 4), page.substr(0, 9), page.substr(0, 40),
          support::texturePage(picture, 0), std::string(), std::string("<svg")}) {
        // Altered leading bytes, cuts at two lengths, a density of zero, an empty string and
        // foreign text all give an empty result, never a partly filled picture.
        EXPECT_FALSE(Bitmap::decode(damaged));
    }
}

TEST(TexturePageFile, OfTheLargestSideThatTheContentHoldsIsReadAndOneLargerRefusedFromItsHeader) {
    EXPECT_TRUE(Bitmap::decode(support::solidTexturePage(Bitmap::MAX_SIDE, 1, RED)));
    EXPECT_TRUE(Bitmap::decode(support::pngBytes(Bitmap(1, Bitmap::MAX_SIDE, RED))));
    // Well-formed files all; the first is 256 MB decoded, from 0.3 MB.
    const std::string pages[] = {support::solidTexturePage(8192, 8192, RED),
                                 support::solidTexturePage(Bitmap::MAX_SIDE + 1, 1, RED)};
    // Only the header is asked here, so the refusal comes before any memory is set aside for
    // pixels.
    for (const std::string& page : pages) EXPECT_FALSE(TextureFile::readHeader(page));
    for (const std::string& tooLarge : {pages[0], pages[1], support::pngBytes(Bitmap(1, Bitmap::MAX_SIDE + 1))}) {
        EXPECT_FALSE(Bitmap::decode(tooLarge));
        // Asking for just 64 rows at a time does not get round the size limit.
        EXPECT_FALSE(Bitmap::decodeInBands(tooLarge, 64, [](Bitmap&, int) {}));
    }
}

/// A PNG of two by two pixels, one transparent; `channelSize` 16 widens each 8-bit value.
std::string pngOf(int colorType, int channelSize = 8, int interlace = PNG_INTERLACE_NONE, bool keyedColor = false) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp png, png_bytep data, std::size_t size) {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 2, channelSize, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The key equals the colour of the second pixel in `rgba`, so exactly that pixel becomes
    // transparent.
    png_color_16 key{.red = 0x30, .green = 0x40, .blue = 0x50};
    if (keyedColor) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    const std::vector<std::uint8_t> rgba{0xFF, 0, 0,    0xFF, 0x30, 0x40, 0x50, 0x80,
                                         0,    0, 0xFF, 0,    0x10, 0x20, 0x30, 0xFF};
    const int channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    std::vector<std::vector<std::uint8_t>> rows(2);
    for (int at = 0; at < 4; ++at) {
        for (int channel = 0; channel < channels; ++channel) {
            // Grey takes the green value of each pixel: 0, 0x40, 0 and 0x20.
            const std::uint8_t value = rgba[at * 4 + (channels == 1 ? 1 : channel)];
            // Repeating the byte widens it exactly: 0x40 becomes 0x4040, which is 0x40 times 257,
            // just as 0xFFFF is 0xFF times 257.
            rows[at / 2].insert(rows[at / 2].end(), channelSize / 8, value);
        }
    }
    // Adam7 needs seven passes and a plain file one. libpng expects all rows again in each pass
    // and picks out the pixels that belong to it.
    for (int pass = png_set_interlace_handling(png); pass > 0; --pass) {
        for (auto& row : rows) png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(Bitmap, EveryKindOfPngIsReadWithItsOwnColoursAndAlpha) {
    const auto picture = [](std::array<std::uint32_t, 4> argb) {
        Bitmap bitmap(2, 2);
        for (int at = 0; at < 4; ++at) bitmap.setPixel(at % 2, at / 2, argb[at]);
        return bitmap;
    };
    // The third pixel keeps its blue under an alpha of zero, so a decoder that multiplied colours
    // by alpha would fail here.
    const Bitmap straight = picture({RED, 0x80304050, 0x000000FF, 0xFF102030});
    const Bitmap opaque = picture({RED, 0xFF304050, 0xFF0000FF, 0xFF102030});
    const struct {
        const char* kind;
        std::string png;
        Bitmap expected;
    } cases[] = {
        {"RGBA", pngOf(PNG_COLOR_TYPE_RGBA), straight},
        {"RGB", pngOf(PNG_COLOR_TYPE_RGB), opaque},
        {"interlaced RGBA", pngOf(PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7), straight},
        {"16-bit RGBA", pngOf(PNG_COLOR_TYPE_RGBA, 16), straight},
        {"RGB with a transparent colour", pngOf(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true),
         picture({RED, 0x00304050, 0xFF0000FF, 0xFF102030})},
        {"grey", pngOf(PNG_COLOR_TYPE_GRAY), picture({BLACK, 0xFF404040, BLACK, 0xFF202020})},
    };
    for (const auto& [kind, png, expected] : cases) EXPECT_EQ(Bitmap::decode(png), expected) << kind;

    const std::string plain = pngOf(PNG_COLOR_TYPE_RGBA);
    // The chunk's data begins right after its four-letter name. The first damaged file ends four
    // bytes into that data; the second has a byte changed just past the two-byte zlib header.
    const std::size_t pixelsAt = plain.find("IDAT") + 4;
    for (const std::string& damaged :
         {plain.substr(0, pixelsAt + 4), std::string(plain).replace(pixelsAt + 2, 1, "?")}) {
        EXPECT_FALSE(Bitmap::decode(damaged));
    }
}

// Five rows in bands of two start at 0, 2 and 4, the last band holding a single row. Interlaced
// files and those with a transparent colour arrive as one band from row 0, whatever height was
// asked for.
TEST(Bitmap, IsReadInBandsOfTheRowsAskedForWhereItsRowsComeInOrder) {
    Bitmap tall(3, 5, 0x80123456);
    tall.setPixel(2, 4, RED);
    tall.setPixel(0, 2, BLACK);
    const struct {
        const char* kind;
        std::string bytes;
        int rows;
        std::vector<int> tops;
    } cases[] = {
        {"texture page", support::texturePage(tall, 1), 2, {0, 2, 4}},
        {"plain PNG", pngOf(PNG_COLOR_TYPE_RGB), 1, {0, 1}},
        {"interlaced PNG", pngOf(PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7), 1, {0}},
        {"PNG with a transparent colour", pngOf(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true), 1, {0}},
    };
    for (const auto& [kind, bytes, rows, tops] : cases) {
        const std::optional<Bitmap> whole = Bitmap::decode(bytes);
        ASSERT_TRUE(whole) << kind;
        Bitmap joined(whole->width(), whole->height());
        std::vector<int> taken;
        const bool read = Bitmap::decodeInBands(bytes, rows, [&](Bitmap& band, int top) {
            taken.push_back(top);
            // A failed ASSERT leaves only this lambda, which skips the copy; decoding itself goes
            // on.
            ASSERT_EQ(band.width(), joined.width());
            const std::size_t rowSize = static_cast<std::size_t>(band.width()) * Bitmap::CHANNELS;
            // `top` counts rows, so it is scaled by the row size in bytes; this relies on rows
            // lying next to each other without padding.
            std::copy_n(band.data(), band.height() * rowSize, joined.data() + top * rowSize);
        });
        EXPECT_TRUE(read) << kind;
        EXPECT_EQ(taken, tops) << kind;
        EXPECT_EQ(joined, *whole) << kind;
    }

    const std::string page = support::texturePage(tall, 1);
    for (const std::string& damaged :
         {page.substr(0, page.size() - 20), std::string(page).replace(5, 1, 1, 4), std::string("<svg")}) {
        // Failure shows in the result. The callback ignores its bands here, so the test does not
        // say whether some arrive before the damage is met.
        EXPECT_FALSE(Bitmap::decodeInBands(damaged, 2, [](Bitmap&, int) {}));
    }
}

// Each new pixel averages a block of two by two. The right block is half red and half transparent,
// so alpha falls to 0x7F, while red is weighted by alpha and stays 0xFF; a plain average would
// darken it to 0x7F.
TEST(Bitmap, ShrinkingKeepsSolidAreasOpaqueAndEdgesUndarkened) {
    Bitmap picture(4, 2, RED);
    picture.setPixel(3, 0, 0);
    picture.setPixel(3, 1, 0);
    const Bitmap half = picture.resized(2, 1);
    EXPECT_EQ(half.pixel(0, 0), RED);
    EXPECT_EQ(half.pixel(1, 0), 0x7FFF0000);
}

}  // namespace
}  // namespace gpu
