/*
 * Runs an unlock animation of two plain squares, alone and within its overlay, and checks when its
 * events come, where the overlay stands and when it goes. SquareUnlock supplies the locked and the
 * unlocked picture, the overlay classes supply that animation and their texts, and the base
 * classes do the timing. The tests look overlays up on the stage rather than hold them.
 */
#include "gui/components/rewards/UnlockAnimation.h"
#include "platform/display/Quad.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"

namespace gui {
namespace {

Ref<LayoutGroup> square(std::uint32_t colour) {
    auto group = make<LayoutGroup>();
    group->setBackgroundSkin(make<display::Quad>(40, 40, colour));
    return group;
}

class SquareUnlock final : public UnlockAnimation {
public:
    // As large as the squares from square(), so that centring the animation centres its pictures.
    SquareUnlock() { setSize(40, 40); }

protected:
    Ref<LayoutGroup> createLocked() override { return square(0x777777); }
    Ref<LayoutGroup> createUnlocked() override { return square(0x33CC66); }
};

class SquareUnlockOverlay final : public UnlockOverlayAnimation {
public:
    using UnlockOverlayAnimation::UnlockOverlayAnimation;

protected:
    Ref<UnlockAnimation> createAnimation() override { return make<SquareUnlock>(); }
    std::string title() const override { return "Skill unlocked!"; }
    std::string description() const override { return "Fire Breath is ready to be equipped."; }
};

/// With the words of a long language, as Polish or Lithuanian on a 4:3 screen.
class LongUnlockOverlay final : public UnlockOverlayAnimation {
public:
    using UnlockOverlayAnimation::UnlockOverlayAnimation;

protected:
    Ref<UnlockAnimation> createAnimation() override { return make<SquareUnlock>(); }
    std::string title() const override { return "Umiejętność odblokowana dla twojego potwora!"; }
    std::string description() const override {
        return "Oddech ognia jest gotowy do wyposażenia w szczegółach potwora, w sekcji umiejętności.";
    }
};

class UnlockAnimationTest : public support::GuiFixture {};

TEST_F(UnlockAnimationTest, PeaksHalfwayAndEndsAfterASecondAndAHalf) {
    auto animation = layers->interactionLayer().add<SquareUnlock>(controls::centered());
    animation->validate();
    std::vector<std::string> events;
    animation->onPeak.add(unowned([&] { events.emplace_back("peak"); }));
    animation->onComplete.add(unowned([&] { events.emplace_back("complete"); }));
    animation->start();
    // The whole takes 1500 ms, so this is 10 ms past the peak at 750: the scale is still within
    // 0.01 of 1.2, and one picture is fading into the other.
    advance(760);
    EXPECT_EQ(events, std::vector<std::string>{"peak"});
    EXPECT_NEAR(animation->locked()->scale(), 1.2, 0.01);
    EXPECT_GT(animation->unlocked()->alpha(), 0);
    EXPECT_LT(animation->locked()->alpha(), 1);
    // Now at 1520 ms, just past the end. The list also shows that neither event came twice.
    advance(760);
    EXPECT_EQ(events, (std::vector<std::string>{"peak", "complete"}));
}

TEST_F(UnlockAnimationTest, AnOverlayShowsInTheMiddleForThreeSecondsAndGoes) {
    // The overlay puts itself on the layer it is given. The Ref returned here is dropped at once,
    // so the overlay lives on through the stage.
    make<SquareUnlockOverlay>(layers->interactionLayer());
    frames(2);
    auto* overlay = find<SquareUnlockOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->started());
    EXPECT_NEAR(overlay->x() + overlay->width() / 2, stage->stageWidth() / 2, 1);
    advance(1000);
    screenshot("unlock-overlay");
    // 3100 ms with the second before, a little beyond the three that the overlay stays.
    advance(2100);
    EXPECT_FALSE(find<SquareUnlockOverlay>());
}

/// A banner wider than the screen ran off both its sides, title and text, at 4:3 in the longer languages.
TEST_F(UnlockAnimationTest, AnOverlayWithLongWordsStaysWithinTheScreen) {
    make<LongUnlockOverlay>(layers->interactionLayer());
    frames(2);
    advance(1000);
    auto* overlay = find<LongUnlockOverlay>();
    ASSERT_TRUE(overlay);
    // Looks over the whole stage, so a title or a text that runs out of the banner counts as well
    // as the banner itself.
    const auto faults = support::findLayoutFaults(*stage, support::BundleKeys());
    EXPECT_TRUE(faults.empty()) << support::describe(faults);
    const display::Rect shown = overlay->boundsIn(nullptr);
    EXPECT_NEAR(shown.x + shown.width / 2, stage->stageWidth() / 2, 1) << "in the middle still";
}

}  // namespace
}  // namespace gui
