#include <gtest/gtest.h>

#include "gui/components/minigames/DrawingScreen.h"
#include "platform/gpu/Bitmap.h"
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

// The game measures a tracing against these pictures; one that a finger can never cover in full would leave the
// player no way to win.
TEST(DrawingContentTest, EveryPatternHasAReferenceAtEachScaleWithItsLastRowAndColumnFree) {
    const auto patterns = allPatterns();
    EXPECT_EQ(patterns.size(), 15u);
    for (const auto& pattern : patterns) {
        for (const int factor : {1, 2, 3}) {
            const std::string path = "assets/" + std::to_string(factor) + "x/" + pattern + ".png";
            const auto picture = gpu::Bitmap::decode(support::builtContentFile(path));
            ASSERT_TRUE(picture) << path;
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
