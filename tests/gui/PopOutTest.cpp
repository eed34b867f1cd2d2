/*
 * Drives pop-out controls with simulated touches: an edge drawer, a drop-down list with its opener
 * button, and selection frames that report which part was tapped. The tests place a control on the
 * interaction layer, validate it so that its geometry exists, send touches in stage coordinates
 * and let time pass before they read the state a slide ends in. Callbacks write into counters and
 * lists that the assertions then compare.
 */
#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/popout/MonsterSelectionFrame.h"
#include "gui/components/popout/SelectionFrame.h"
#include "gui/components/popout/SwipeOutComponent.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Quad.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class PopOutTest : public support::GuiFixture {
protected:
    // The group has no children, so its size is that of the background skin, and tests can reckon
    // positions from it.
    static Ref<LayoutGroup> box(double width, double height) {
        auto content = make<LayoutGroup>();
        content->setBackgroundSkin(make<display::Quad>(width, height, 0x3366AA));
        return content;
    }
};

TEST_F(PopOutTest, ATapOnTheStripOpensTheDrawerAndATouchElsewhereClosesIt) {
    auto drawer = layers->interactionLayer().add<SwipeOutComponent>(controls::LayoutData{.top = 50, .left = 0});
    drawer->setTarget(*box(100, 80));
    drawer->validate();
    // Shut, the 100 wide content stands 95 to the left, which leaves a strip of 5 to touch: 5 -
    // 100 = -95.
    EXPECT_EQ(drawer->contentPosition().x, -95);

    support::tap(drawer->localToGlobal({2, 40}));
    advance(1100);
    EXPECT_TRUE(drawer->opened());
    EXPECT_EQ(drawer->contentPosition().x, 0);

    // The content now covers x from 0 to 100 in the drawer, so 50 hits it, while the tap at 400
    // further down misses it.
    support::tap(drawer->localToGlobal({50, 40}));
    advance(1100);
    EXPECT_TRUE(drawer->opened()) << "a touch on the open content keeps it open";
    support::tap({400, 200});
    advance(1100);
    EXPECT_TRUE(drawer->closed());
}

TEST_F(PopOutTest, ADrawerDraggedBackTowardsItsEdgeSlidesClosed) {
    auto drawer = layers->interactionLayer().add<SwipeOutComponent>(controls::LayoutData{.top = 50, .left = 0});
    drawer->setTarget(*box(100, 80));
    drawer->validate();
    const Point start = drawer->localToGlobal({2, 40});
    support::press(start);
    support::moveFinger({start.x + 60, start.y});
    // The content follows the finger one to one: from -95 the first move brings it to -35 and this
    // one back to -45. The step back makes the last motion point at the edge.
    support::moveFinger({start.x + 50, start.y});
    EXPECT_NEAR(drawer->contentPosition().x, -45, 1e-9);
    // At release 50 of the 95 are out, more than half, so the drawer closes because of the last
    // move's direction and not because that end is nearer.
    support::lift({start.x + 50, start.y});
    advance(1100);
    EXPECT_TRUE(drawer->closed());

    // No time passes before the checks, so with true the drawer has to stand at its end position
    // at once.
    drawer->open(true);
    EXPECT_TRUE(drawer->opened());
    EXPECT_EQ(drawer->contentPosition().x, 0);
}

/// Items of the drop-down: plain 60 x 20 squares.
class RowProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 1;
    // The argument is ignored, since the rows look alike. The list heights in the tests rest on
    // the 20: three rows with two gaps of 2 take 64, five rows with four gaps take 108.
    Ref<DisplayObject> createContent(int) override { return make<display::Quad>(60, 20, 0x99CC33); }
};

TEST_F(PopOutTest, TheDropDownSlidesItsListOutAndBack) {
    auto dropDown = make<DropDownLayerList>(&LayerList::provide<RowProvider>, RowProvider::LAYERS,
                                            controls::VerticalLayout{.gap = 2}, true);
    dropDown->setSize(64, 20);
    layers->interactionLayer().place(*dropDown, {.top = 40, .left = 100});
    dropDown->list().setData({make<Object>(), make<Object>(), make<Object>()});
    dropDown->list().setSize(60, 64);
    // The count may be a fraction, but the flag shows a whole number: 2.6 becomes 3, not a
    // truncated 2.
    dropDown->setCount(2.6);
    dropDown->validate();
    EXPECT_EQ(dropDown->opener().flagText(), "3");
    EXPECT_EQ(dropDown->opener().arrowTexture(), "hud/icons/icon_down");

    tapOn(dropDown->opener());
    // opened() turns true with the tap itself, while the list is still sliding; touchable() tells
    // when it has arrived.
    EXPECT_TRUE(dropDown->opened());
    EXPECT_FALSE(dropDown->list().touchable()) << "not while it slides";
    advance(400);
    EXPECT_TRUE(dropDown->list().touchable());
    EXPECT_EQ(dropDown->opener().arrowTexture(), "hud/icons/icon_up");
    screenshot("drop-down");

    support::tap({400, 230});
    advance(400);
    EXPECT_TRUE(dropDown->closed());
}

TEST_F(PopOutTest, ADropDownThatOpensUpwardKeepsItsOpenerWhereItsGroupHoldsIt) {
    // A shut list lies behind the opener and reaches below it; a row held by its bottom keeps the opener at its foot
    // and the open list above it, within the stage, shut or open.
    auto row = layers->interactionLayer().add<LayoutGroup>(
        controls::LayoutData{.right = 10, .bottom = 10},
        controls::HorizontalLayout{.verticalAlign = controls::VAlign::Bottom});
    // With false as the last argument the list opens upward, as the bounds checked at the end
    // show.
    auto dropDown = make<DropDownLayerList>(&LayerList::provide<RowProvider>, RowProvider::LAYERS,
                                            controls::VerticalLayout{.gap = 2}, false);
    // Only the width is fixed here, and the height goes to the button. The drop-down's own height
    // is left to its measurement, which the row's bottom alignment then has to work with.
    dropDown->setWidth(64);
    dropDown->button().setHeight(20);
    row->place(*dropDown, {});
    dropDown->list().setData({make<Object>(), make<Object>(), make<Object>(), make<Object>(), make<Object>()});
    dropDown->list().setSize(60, 108);
    layers->interactionLayer().validate();
    // The row's bottom edge: its layout data keep it 10 above the foot of the layer.
    const double foot = layers->interactionLayer().height() - 10;
    // The shut pass has to come first, as the open pass taps the same drop-down and leaves it
    // open.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "shut");
        if (open) {
            tapOn(dropDown->opener());
            advance(1100);
            layers->interactionLayer().validate();
            ASSERT_TRUE(dropDown->opened());
        }
        EXPECT_NEAR(dropDown->opener().boundsIn(nullptr).bottom(), foot, 1e-9);
        // Upward from the foot come the opener's 20 and a space of 2, then the list's lower edge.
        // A shut list lies behind the opener, so this holds for the open pass alone.
        if (open) EXPECT_NEAR(dropDown->list().boundsIn(nullptr).bottom(), foot - 20 - 2, 1e-9);
    }
}

TEST_F(PopOutTest, ADisabledDropDownStaysShut) {
    auto dropDown = make<DropDownLayerList>(&LayerList::provide<RowProvider>, RowProvider::LAYERS,
                                            controls::VerticalLayout{}, false);
    dropDown->setSize(64, 20);
    layers->interactionLayer().place(*dropDown, {.top = 150, .left = 100});
    dropDown->validate();
    dropDown->setIsEnabled(false);
    // A tap that works makes opened() true at once, so no time has to pass before the check.
    tapOn(dropDown->opener());
    EXPECT_TRUE(dropDown->closed());
    // A count that was never set is NaN, which is distinct from a real 0 and leaves the flag
    // hidden. NaN is unequal to itself, hence isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(dropDown->count()));
    EXPECT_FALSE(dropDown->opener().flagShown());
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

/// A frame around a plain 60 x 60 square, with one button below.
class SquareFrame final : public SelectionFrame {
public:
    SquareFrame() : SelectionFrame(HorizontalLayout{.horizontalAlign = HAlign::Center}) { mainTouchAction = "pick"; }
    void constructed() override {
        SelectionFrame::constructed();
        heal->on(TRIGGERED).add(bind(this, [this] { onAction.execute("heal"); }));
    }

    // Must stay declared before healDecorator, whose initialiser dereferences it; members are
    // initialised in the order of declaration.
    Ref<Button> heal = make<Button>("small", "Heal");
    Ref<SecondaryDecorator> healDecorator = make<SecondaryDecorator>(*heal);
    using SelectionFrame::main;

protected:
    Ref<LayoutGroup> generateMain() override {
        auto square = make<LayoutGroup>();
        square->setBackgroundSkin(make<display::Quad>(60, 60, 0x8844AA));
        return square;
    }
    // healDecorator is set after the SelectionFrame constructor has returned, so the buttons
    // cannot be asked for from there; a virtual call in that constructor would not reach this
    // override either.
    std::vector<Ref<Control>> generateBottomButtons() override { return {healDecorator}; }
};

class SelectionFrameTest : public support::GuiFixture {
protected:
    // frame and actions are initialised before this body runs, although they are declared below
    // it. An action without a value is recorded as "none", so that it shows up in a comparison
    // instead of vanishing.
    SelectionFrameTest() {
        frame->onAction.add(
            unowned([this](const std::optional<std::string>& action) { actions.push_back(action.value_or("none")); }));
        frame->validate();
    }

    Ref<SquareFrame> frame = layers->interactionLayer().add<SquareFrame>();
    std::vector<std::string> actions;
};

TEST_F(SelectionFrameTest, GrowsOverTheItemWithinItsLimitsAndReportsTaps) {
    // The limits contradict each other. For an item at 380 the maximum gives 300, and the minimum
    // then lifts that to 320; applied the other way round, the result would be 300.
    frame->maxX = 300;
    frame->minX = 320;
    frame->show(380, 100, 40, 40);
    settle();
    EXPECT_TRUE(frame->visible());
    EXPECT_EQ(frame->x(), 320) << "the minimum wins";
    screenshot("selection-frame");

    tapOn(*frame->heal);
    tapOn(*frame->main());
    EXPECT_EQ(actions, (std::vector<std::string>{"heal", "pick"})) << "each tap reports once, with its own action";

    int hides = 0;
    frame->onHide.add(unowned([&] { ++hides; }));
    frame->tutorial = true;
    // The point lies left of the frame, which starts at 320. The final count of 1 covers both
    // outside taps, so this one must not fire onHide.
    support::tap({10, 10});
    EXPECT_TRUE(frame->visible()) << "a tutorial keeps it open";
    frame->tutorial = false;
    support::tap({10, 10});
    EXPECT_FALSE(frame->visible());
    EXPECT_EQ(hides, 1);
}

TEST_F(SelectionFrameTest, APullOnTheMainPartStartsAMoveOnlyForListeners) {
    frame->show(100, 100, 40, 40);
    settle();
    const Point start = support::centerOf(*frame->main());
    support::press(start);
    // Without a listener for onMove, a pull of 12 still ends as a tap when the finger lifts.
    support::moveFinger({start.x + 12, start.y});
    support::lift({start.x + 12, start.y});
    EXPECT_EQ(actions, std::vector<std::string>{"pick"});

    int moves = 0;
    frame->onMove.add(unowned([&](const Touch&) { ++moves; }));
    // The same gesture with a listener gives one move and no tap, so actions keeps its single
    // entry from before.
    support::press(start);
    support::moveFinger({start.x + 12, start.y});
    support::lift({start.x + 12, start.y});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(actions.size(), 1U);
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class MonsterFrameTest : public support::GuiFixture {};

TEST_F(MonsterFrameTest, TheDetailsButtonFollowsTheMonster) {
    auto frame = layers->interactionLayer().add<MonsterSelectionFrame>(
        controls::LayoutData{}, HorizontalLayout{.horizontalAlign = HAlign::Center});
    frame->validate();
    EXPECT_FALSE(frame->details()->isEnabled());
    EXPECT_EQ(frame->titleText(), "Empty");

    auto monster = make<kernel::MonsterVO>("m1", "Cindercub");
    frame->setMonster(monster);
    frame->show(150, 80, 60, 80);
    settle();
    EXPECT_TRUE(frame->details()->isEnabled());
    EXPECT_TRUE(frame->details()->hasStyleName("rarity_common"));
    // The decorator is the button's parent in the display tree, so the parent's type tells which
    // kind is in use.
    EXPECT_TRUE(dynamic_cast<SecondaryDecorator*>(frame->details()->parent()));
    screenshot("monster-selection-frame");

    monster->setEquipmentHint(true);
    advance(200);
    EXPECT_TRUE(dynamic_cast<PrimaryDecorator*>(frame->details()->parent())) << "new equipment makes it pulse";
    frame->tutorial = true;
    // The hint is still set, so the tutorial flag alone accounts for the change. Setting the same
    // monster again makes the frame choose its decorator anew.
    frame->setMonster(monster);
    EXPECT_FALSE(dynamic_cast<PrimaryDecorator*>(frame->details()->parent())) << "but not in a tutorial";
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

TEST_F(PopOutTest, TheOpenerIsRewrappedOnlyForAnotherKindAndClonesForTutorials) {
    auto dropDown = make<DropDownLayerList>(&LayerList::provide<RowProvider>, RowProvider::LAYERS,
                                            controls::VerticalLayout{}, false, "ITEM_GROUP");
    dropDown->setSize(64, 20);
    dropDown->setCount(4);
    layers->interactionLayer().place(*dropDown, {.top = 150, .left = 100});
    dropDown->validate();
    // Kept to compare addresses: asking for "push", the kind already in use, must leave this very
    // object in place.
    auto* wrapper = dropDown->opener().parent();
    EXPECT_TRUE(dynamic_cast<PushDecorator*>(wrapper)) << "the opener is wrapped when the drop-down is built";
    dropDown->setDecorator("push");
    EXPECT_EQ(dropDown->opener().parent(), wrapper);
    dropDown->setDecorator("primary");
    EXPECT_TRUE(dynamic_cast<PrimaryDecorator*>(dropDown->opener().parent()));

    // A cast to a reference throws if the button is of another type, whereas a pointer cast gives
    // null, which a check can report.
    auto& tutorial = dynamic_cast<TutorialButton&>(dropDown->button());
    const auto clone = tutorial.createTutorialClone();
    auto* copy = dynamic_cast<DropDownButton*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->count(), 4);
    EXPECT_FALSE(copy->down());
    EXPECT_EQ(copy->button().styleNames(), dropDown->button().styleNames());

    int opened = 0;
    dropDown->opener().onTriggered.add(unowned([&] { ++opened; }));
    tutorial.trigger();
    EXPECT_EQ(opened, 0) << "outside a tutorial the button's own event is ignored";
    // From here until leaveTutorial() an interaction with the tutorial button is passed on to the
    // opener, whose listeners run as they do for a tap.
    tutorial.enterTutorial();
    tutorial.tutorialInteraction();
    EXPECT_EQ(opened, 1);
    tutorial.leaveTutorial();
}

}  // namespace
}  // namespace gui
