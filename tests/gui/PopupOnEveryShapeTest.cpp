#include "gui/components/core/Popup.h"
#include "platform/controls/Header.h"
#include "platform/core/numbers.h"
#include "platform/gpu/Bitmap.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

constexpr std::uint32_t BLACK = 0xFF000000;

/// A popup in the window shapes of a 16:9 phone, a 4:3 tablet and a tall 20:9 phone, by the width of a stage 250 high.
class PopupOnEveryShapeTest : public support::GuiFixture, public testing::WithParamInterface<double> {
protected:
    PopupOnEveryShapeTest() : GuiFixture(GetParam()) {}
};

/// On a 4:3 screen the panel stood so close to the screen's edges that the fins of its title bar were cut off there.
TEST_P(PopupOnEveryShapeTest, TheTitleBarsFinsStayOnTheScreen) {
    for (const char* style : {"", "small"}) {
        SCOPED_TRACE(style);
        auto popup = make<Popup>("Settings", false);
        if (*style) popup->addStyleName(style);
        popup->add();
        settle();
        const gpu::Bitmap picture = stage.render();
        const double pixels = picture.width() / stage->stageWidth();
        const Rect bar = popup->header()->boundsIn(nullptr);
        const Rect panel = popup->boundsIn(nullptr);
        const int panelLeft = numbers::toInt32(panel.x * pixels);
        int rowsReachingAnEdge = 0;
        bool finShown = false;
        for (int y = numbers::toInt32(bar.y * pixels); y < (bar.y + bar.height) * pixels; ++y) {
            if (picture.pixel(0, y) != BLACK || picture.pixel(picture.width() - 1, y) != BLACK) ++rowsReachingAnEdge;
            for (int x = 0; x < panelLeft; ++x) finShown = finShown || picture.pixel(x, y) != BLACK;
        }
        EXPECT_EQ(rowsReachingAnEdge, 0) << "of the title bar's " << bar.height * pixels << " rows";
        EXPECT_TRUE(finShown) << "the left fin is drawn beside the panel";
        screenshot(fmt::format("popup{}-{}", *style ? "-" + std::string(style) : "", GetParam()));
        popup->remove();
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupOnEveryShapeTest, testing::Values(446.0, 334.0, 555.0));

}  // namespace
}  // namespace gui
