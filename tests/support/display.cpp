/*
 * Gives tests the means to touch a stage, measure what it shows and turn pictures into files or
 * bytes. Touches are given in stage points and reach the runtime's input as pixels. Texture pages
 * are built in memory as a short header followed by a PNG, either from a given picture or in one
 * plain colour. Helpers that cannot read or write a file throw, so a test stops there and does not
 * go on with empty data.
 */
#include "support/display.h"

#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/display/Container.h"
#include "platform/display/Font.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/input.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/folders.h"

namespace support {

namespace {

using Phase = runtime::PointerEvent::Phase;

constexpr auto FONT_FOLDER = "/usr/share/fonts/truetype/open-sans/";

void point(Phase phase, display::Point point, int finger) {
    const display::Stage* stage = display::Stage::current();
    if (!stage) throw std::logic_error("There is no stage to touch.");
    // With a content scale of 2.88 and a viewport at the origin, the stage point (100, 50) becomes
    // the pixel (288, 144).
    const display::Point pixel = stage->viewPort().topLeft() + point * stage->contentScale();
    runtime::input().movePointer({.phase = phase, .x = pixel.x, .y = pixel.y, .id = finger});
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void savePng(const gpu::Bitmap& picture, const std::string& path) {
    if (!picture.savePng(path)) throw std::runtime_error("Cannot write " + path);
}

// Copies the number as it lies in memory, in the machine's own byte order: two bytes for a 16-bit
// number, four for a float.
template <class Number>
std::string bytesOf(Number number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

}  // namespace

void press(display::Point at, int finger) {
    point(Phase::Began, at, finger);
}

void moveFinger(display::Point to, int finger) {
    point(Phase::Moved, to, finger);
}

void lift(display::Point at, int finger) {
    point(Phase::Ended, at, finger);
}

// Both events come at the same point and with no time passing between them.
void tap(display::Point at) {
    press(at);
    lift(at);
}

display::Point centerOf(const display::DisplayObject& object) {
    return object.boundsIn(nullptr).center();
}

// Walks the tree down to the objects that are not containers and unites what is seen of each. A
// container that is hidden or has no alpha rules out everything inside it, and its own bounds
// never count. The result is empty when nothing is seen.
std::optional<display::Rect> drawnOnStage(const display::DisplayObject& object,
                                          const std::optional<display::Rect>& area) {
    if (!object.visible() || object.alpha() <= 0) return std::nullopt;
    const auto* container = dynamic_cast<const display::Container*>(&object);
    if (!container) {
        const display::Rect bounds = object.boundsIn(nullptr);
        // A leaf from x = 0 to 100 in an area from x = 50 to 200 counts as 50 to 100. Without an
        // area its full bounds count.
        const display::Rect seen = area ? bounds.intersection(*area) : bounds;
        if (seen.width <= 0 || seen.height <= 0) return std::nullopt;
        return seen;
    }
    std::optional<display::Rect> all;
    for (const auto& child : container->children()) {
        // The first child seen sets the rectangle and later ones widen it, so unseen children do
        // not stretch it.
        if (const auto seen = drawnOnStage(*child, area)) all = all ? all->united(*seen) : *seen;
    }
    return all;
}

void embedFonts() {
    display::Font::embed(ITALIC_FONT, readFile(std::string(FONT_FOLDER) + "OpenSans-Italic.ttf"));
    display::Font::embed(BOLD_ITALIC_FONT, readFile(std::string(FONT_FOLDER) + "OpenSans-BoldItalic.ttf"));
}

std::string texturePage(const gpu::Bitmap& picture, float density) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // Width and height take 16 bits each, so neither side may exceed 65535.
    return std::string("ATF\1\0", 5) + bytesOf<std::uint16_t>(picture.width()) +
           bytesOf<std::uint16_t>(picture.height()) + bytesOf(density) + pngBytes(picture);
}

// Encodes the PNG straight into a string through libpng's write callback, without a temporary
// file.
std::string solidTexturePage(int width, int height, std::uint32_t argb) {
    std::string png;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    png_set_write_fn(
        writer, &png,
        [](png_structp to, png_bytep data, std::size_t size) {
            static_cast<std::string*>(png_get_io_ptr(to))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    // One row serves for the whole picture, as it is written again for each line; even a very
    // large page needs the memory of a single row.
    gpu::Bitmap row(width, 1, argb);
    for (int y = 0; y < height; ++y) png_write_row(writer, row.data());
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return std::string("ATF\1\0", 5) + bytesOf<std::uint16_t>(width) + bytesOf<std::uint16_t>(height) + bytesOf(1.0F) +
           png;
}

// Goes through a temporary file, since the bitmap saves itself to a path. The process id in the
// name keeps test programs that run at the same time from overwriting each other's picture.
std::string pngBytes(const gpu::Bitmap& picture) {
    const auto path = std::filesystem::temp_directory_path() / fmt::format("quorbits-picture-{}.png", getpid());
    savePng(picture, path);
    std::string bytes = readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

std::string saveScreenshot(const gpu::Bitmap& frame, const std::string& name) {
    // Pictures of another window shape go to a folder of their own, so that they do not replace those of the phone.
    const char* folder = std::getenv("QUORBITS_SCREENSHOTS");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path path = folder && *folder ? fmt::format("{}/{}.png", folder, name)
                                                         : fmt::format("{}/screenshots/{}.png", buildFolder(), name);
    std::filesystem::create_directories(path.parent_path());
    savePng(frame, path);
    return path;
}

// Takes the picture from within the draw, just before it is presented, because a frame buffer's
// contents are not guaranteed to survive presenting. If the draw never reaches that point, there
// is no picture and `value()` throws.
gpu::Bitmap drawViewport(scene3d::Viewport& viewport) {
    struct Catcher final : public virtual Object {
        std::optional<gpu::Bitmap> picture;
        void take(gpu::Context& context) { picture = context.drawToBitmap(); }
    };
    const auto catcher = make<Catcher>();
    viewport.beforePresent.add(bind(catcher.get(), &Catcher::take));
    viewport.draw();
    viewport.beforePresent.remove(bind(catcher.get(), &Catcher::take));
    return std::move(catcher->picture.value());
}

}  // namespace support
