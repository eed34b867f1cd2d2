/*
 * Lays out tutorial bubbles and checks where the arrow and the flag end up and whether the icon
 * stays. The tests set properties first, put the bubble on the tutorial layer and then call
 * validate(), because the positions they read are results of that layout pass. A later change
 * needs another validate() before it can be read.
 */
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "platform/display/Quad.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class TellBubbleTest : public support::GuiFixture {
protected:
    Ref<TellBubbleComponent> addBubble(double width, const std::string& arrow, double offset) {
        auto bubble = make<TellBubbleComponent>();
        bubble->setTitle("Professor Quill");
        bubble->setDescription("Tap the glowing button to start your first fight!");
        bubble->setArrowDirection(arrow);
        bubble->arrowOffset = offset;
        bubble->setWidth(width);
        layers->tutorialLayer().place(*bubble, {.top = 40, .left = 20});
        bubble->validate();
        return bubble;
    }
};

TEST_F(TellBubbleTest, TheArrowKeepsClearOfTheCorners) {
    struct Case {
        double width;
        const char* direction;
        double offset;
        double x;
    };
    // The expected values fit a left limit of 15 and a right limit of the width less 25: 300 - 25
    // = 275 for the offset of 500. At width 30 the right limit is 5, which lies below the left
    // one, and it wins.
    for (const auto& [width, direction, offset, x] : {
             Case{300, "up", 0, 15},
             Case{300, "up", 500, 275},
             Case{30, "down", 0, 5},
         }) {
        const auto bubble = addBubble(width, direction, offset);
        EXPECT_EQ(bubble->arrowPosition().x, x) << width << " " << direction << " " << offset;
        bubble->removeFromParent(true);
    }
}

TEST_F(TellBubbleTest, TheFlagStandsAwayFromTheArrowAndTheHintShowsFromTheStart) {
    auto bubble = make<TellBubbleComponent>();
    bubble->setShowTouchHint(true);
    bubble->setDescription("Well done!");
    bubble->setFlag("new");
    bubble->setArrowDirection("up");
    bubble->arrowOffset = 40;
    bubble->setWidth(300);
    layers->tutorialLayer().place(*bubble, {.top = 40, .left = 20});
    bubble->validate();
    // 150 is half the width, so an arrow at offset 40 must send the flag into the right half.
    EXPECT_GT(bubble->flagPosition().x, 150) << "the arrow stands on the left";
    screenshot("tell-bubble");
    bubble->arrowOffset = 200;
    // arrowOffset is assigned directly, without a setter call, so the bubble is marked for layout
    // by hand before validate().
    bubble->invalidate();
    bubble->validate();
    EXPECT_EQ(bubble->flagPosition().x, 15);
}

TEST_F(TellBubbleTest, ABubbleAboveItsParentLosesItsIcon) {
    const auto bubble = addBubble(300, "", 0);
    auto icon = make<LayoutGroup>();
    icon->setBackgroundSkin(make<display::Quad>(30, 30, 0xFF8800));
    bubble->setIcon(icon.get());
    bubble->validate();
    // Seeing the icon shown first proves that the move below is what takes it away.
    EXPECT_TRUE(bubble->hasIconShown());
    bubble->setLayoutData({.top = -10, .left = 20});
    bubble->setY(-10);
    bubble->validate();
    EXPECT_FALSE(bubble->hasIconShown());
}

}  // namespace
}  // namespace gui
