#include <gtest/gtest.h>

#include "gui/components/minigames/DrawingScreen.h"
#include "platform/gpu/Bitmap.h"
#include "platform/runtime/Xml.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

std::vector<std::string> allPatterns() {
    std::vector<std::string> patterns;
    for (int level = kernel::DifficultyE::NAIVE; level <= kernel::DifficultyE::EXTREME; ++level) {
        for (const auto& pattern : DrawingScreen::patternsOf(kernel::DifficultyE(kernel::DifficultyE::Member(level)))) {
            if (!lists::contains(patterns, pattern)) patterns.push_back(pattern);
        }
    }
    return patterns;
}

/// The size in points of each texture of the mini-games' atlas, from its region lists at scale 2.
std::map<std::string, std::pair<double, double>> textureSizes() {
    constexpr double PIXELS_PER_POINT = 3;
    std::map<std::string, std::pair<double, double>> sizes;
    for (int page = 1;; ++page) {
        std::string list;
        try {
            list = support::builtContentFile("assets/android/2x/minigames-" + std::to_string(page) + ".xml");
        } catch (const std::runtime_error&) {
            return sizes;
        }
        for (const runtime::Xml& region : runtime::Xml::parse(list).children("SubTexture")) {
            sizes[region.attribute("name")] = {std::stod(region.attribute("width")) / PIXELS_PER_POINT,
                                               std::stod(region.attribute("height")) / PIXELS_PER_POINT};
        }
    }
}

// The game measures a tracing against these pictures; one that a finger can never cover in full would leave the
// player no way to win.
TEST(DrawingContentTest, EveryPatternHasAReferenceOfItsTexturesSizeAtEachScaleWithItsLastRowAndColumnFree) {
    const auto patterns = allPatterns();
    const auto sizes = textureSizes();
    EXPECT_EQ(patterns.size(), 15u);
    for (const auto& pattern : patterns) {
        const auto filled = sizes.find("minigames/drawing/" + pattern + "_filled");
        ASSERT_NE(filled, sizes.end()) << pattern;
        for (const int factor : {1, 2, 3}) {
            const std::string path = "assets/" + std::to_string(factor) + "x/" + pattern + ".png";
            const auto picture = gpu::Bitmap::decode(support::builtContentFile(path));
            ASSERT_TRUE(picture) << path;
            // Drawn over the filled texture, the reference must cover it point for point.
            EXPECT_EQ(picture->width(), filled->second.first * factor) << path;
            EXPECT_EQ(picture->height(), filled->second.second * factor) << path;
            int opaque = 0;
            for (int y = 0; y < picture->height(); ++y) {
                for (int x = 0; x < picture->width(); ++x) {
                    const auto alpha = picture->pixel(x, y) >> 24;
                    if (alpha == 0xFF) ++opaque;
                    const bool edge = x == picture->width() - 1 || y == picture->height() - 1;
                    if (edge) EXPECT_EQ(alpha, 0u) << path << " at " << x << "," << y;
                }
            }
            EXPECT_GT(opaque, 0) << path;
        }
    }
}

}  // namespace
}  // namespace gui
