/*
 * Presses, drags and pulses a decorated button and checks what the decorator does to it. The
 * helper puts a button of known size into the decorator under test and onto the interaction layer,
 * and counts its taps. Pulses depend on the shared popup count in kernel::Popups, so a test that
 * raises it must lower it again.
 */
#include "gui/components/core/Callout.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "kernel/log/Screens.h"
#include "platform/tween/Tween.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class DecoratorTest : public support::GuiFixture {
protected:
    template <class Decorator>
    Ref<Decorator> decorate() {
        button = make<Button>(std::string(), "Fight");
        button->setSize(60, 20);
        button->on(TRIGGERED).add(unowned([this](Control&) { ++taps; }));
        auto decorator = make<Decorator>(*button);
        layers->interactionLayer().place(*decorator, {.top = 100, .left = 100});
        // Lays the decorator out at once, since the tests take its centre and its children's
        // positions right afterwards.
        decorator->validate();
        return decorator;
    }

    Ref<Button> button;
    int taps = 0;
};

TEST_F(DecoratorTest, APressShrinksTheButtonAndAReleaseJustOutsideStillTaps) {
    const auto decorator = decorate<PushDecorator>();
    const Point centre = support::centerOf(*decorator);
    support::press(centre);
    EXPECT_TRUE(decorator->pushInProgress());
    EXPECT_DOUBLE_EQ(button->scale(), PushDecorator::pushScale);
    // The button is 60 wide; at a scale of 0.9 it loses 6, and half of that moves its left edge to
    // 3.
    EXPECT_DOUBLE_EQ(button->x(), 3) << "it shrinks about its centre";

    // Measured while the button is shrunk, so its right edge lies 3 inside the resting one. Both
    // drags below count from this edge: 5 beyond it keeps the press, 11 beyond it gives it up.
    const Rect box = button->boundsIn(nullptr);
    support::moveFinger({box.x + box.width + 5, centre.y});
    support::lift({box.x + box.width + 5, centre.y});
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(button->scale(), 1);

    support::press(centre);
    support::moveFinger({box.x + box.width + 11, centre.y});
    EXPECT_FALSE(decorator->pushInProgress()) << "a finger that strays too far gives up the press";
    EXPECT_DOUBLE_EQ(button->scale(), 1);
    support::lift({box.x + box.width + 11, centre.y});
    EXPECT_EQ(taps, 1);
}

TEST_F(DecoratorTest, ADisabledControlExplainsItselfOnce) {
    const auto decorator = decorate<PushDecorator>();
    decorator->setupDisabledCallout("Reach level 5 first.");
    decorator->setIsEnabled(false);
    support::press(support::centerOf(*decorator));
    EXPECT_TRUE(decorator->pushInProgress()) << "followed for its callout";
    support::lift(support::centerOf(*decorator));
    frames();
    EXPECT_EQ(button->scale(), 1);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(Callout::hasCallout(*button));
    screenshot("disabled-callout");
    EXPECT_EQ(popUps().size(), 1U);
    support::tap(support::centerOf(*decorator));
    EXPECT_TRUE(popUps().empty()) << "a tap on its origin closes it and opens no second one";
}

TEST_F(DecoratorTest, PulsesStopWhileAPopupIsOpenOutsideIt) {
    const auto decorator = decorate<PrimaryDecorator>();
    EXPECT_TRUE(tween::isTweening(button.get()));
    // Stands for a popup opened elsewhere; the decorator reacts to the count alone.
    kernel::Popups::adjustAmount(1);
    EXPECT_FALSE(decorator->active());
    EXPECT_FALSE(tween::isTweening(button.get()));
    kernel::Popups::adjustAmount(-1);
    EXPECT_TRUE(tween::isTweening(button.get()));

    decorator->setActive(false);
    EXPECT_FALSE(tween::isTweening(button.get()));
}

TEST_F(DecoratorTest, TheSweepOfASecondaryButtonKeepsClearOfItsRim) {
    const auto decorator = decorate<SecondaryDecorator>();
    EXPECT_EQ(decorator->numChildren(), 3) << "the button, the sweep and its mask";
    const auto& sweep = dynamic_cast<const display::Container&>(decorator->childAt(1));
    // Half a unit of rim is left free on either side: 60 - 1 = 59, starting at 0.5. The band
    // therefore waits at 0.5 + 59 = 59.5.
    const double width = 60 - 1;
    EXPECT_DOUBLE_EQ(sweep.x(), 0.5);
    EXPECT_DOUBLE_EQ(sweep.childAt(0).x(), sweep.x() + width) << "the band starts at the container's x + W";
    EXPECT_DOUBLE_EQ(sweep.childAt(0).y(), -width - SecondaryDecorator::BAND_OVERHANG);
    kernel::Popups::adjustAmount(1);
    EXPECT_EQ(decorator->numChildren(), 1);
    // Brings the shared count back to where it was for the tests that follow.
    kernel::Popups::adjustAmount(-1);
}

}  // namespace
}  // namespace gui
