/*
 * Drives buttons, scrollers, lists, pop-ups, screens, drags and text fields with simulated
 * fingers, keys and time, then checks the states and events that come out. press, moveFinger, lift
 * and tap deliver input at stage points, while frames() and advance() let layout and animation
 * catch up. An expectation straight after an input call therefore checks an immediate effect, and
 * one after frames() or advance() a deferred one. Two counters on the test class collect button
 * triggers and finished scrolls.
 */
#include "platform/controls/Button.h"
#include "platform/controls/Callout.h"
#include "platform/controls/ControlsFixture.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/PopUpManager.h"
#include "platform/controls/StackNavigator.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/scroll/List.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/runtime/input.h"

namespace controls {
namespace {

using display::Point;
using display::Rect;
using support::lift;
using support::moveFinger;
using support::press;
using support::tap;
using testing::ElementsAre;

class InteractionTest : public ControlsFixture {
protected:
    InteractionTest() {
        // Buttons are not listened to one by one: their event bubbles up to root, so the counter
        // covers whatever button sits below it, including one nested in a scroller.
        root->on(TRIGGERED).add(unowned([this] { ++triggers; }));
    }

    Ref<Button> addButton(Control& parent, double width, double height) {
        auto button = parent.add<Button>();
        button->setSize(width, height);
        // Lays the button out before the caller touches it. The frame settles everything else on
        // the stage too, so a test that depends on pending layout must not call this helper in
        // between.
        frames();
        return button;
    }

    /// 100 x 100, over a button 500 high.
    Ref<ScrollContainer> addScroller() {
        auto scroller = root->add<ScrollContainer>(VerticalLayout{});
        scroller->setSize(100, 100);
        // The distance is given in inches, so dividing by the stage's density makes the threshold
        // 5 points whatever that density is.
        scroller->setMinimumDragDistance(5 / stage->pointsPerInch());
        scroller->onScrollComplete.add(unowned([this] { ++scrollEnds; }));
        // Content 500 high in a view of 100 leaves 400 points to scroll. It also puts a button
        // under the finger, so a drag mistaken for a tap would show up in triggers.
        addButton(*scroller, 100, 500);
        return scroller;
    }

    /// Ten points a frame, of which the first ten only start the drag.
    void dragVertically(double from, double to) {
        press({50, from});
        // The loop ends on exact equality, so the distance must be a multiple of ten: 90 to 30
        // makes six moves. A frame passes before each move, which gives the drag a speed. The
        // finger is still down at the end, and lifting it is left to the caller.
        for (double y = from; y != to;) {
            y += to > from ? 10 : -10;
            frames();
            moveFinger({50, y});
        }
    }

    int triggers = 0;
    int scrollEnds = 0;
};

TEST_F(InteractionTest, AButtonTriggersOnlyWhenReleasedOverItAndEnabled) {
    auto button = addButton(*root, 50, 20);
    auto up = make<display::Quad>(1, 1);
    auto down = make<display::Quad>(1, 1);
    button->setSkin(ButtonState::Up, up);
    button->setSkin(ButtonState::Down, down);

    // After a frame the 1 x 1 down skin has been stretched to the button's 50 x 20 and the up skin
    // has left the stage. At x = 80 the finger is outside, so the state returns to Up without
    // waiting for a frame, and the release there counts for nothing.
    press({10, 10});
    frames();
    EXPECT_EQ(down->bounds(), (Rect{0, 0, 50, 20}));
    EXPECT_FALSE(up->stage());
    moveFinger({80, 10});
    EXPECT_EQ(button->state(), ButtonState::Up);
    lift({80, 10});
    EXPECT_EQ(triggers, 0);

    tap({10, 10});
    EXPECT_EQ(triggers, 1);

    // Disabling in mid-press cancels the press, so a release over the button adds no trigger.
    press({10, 10});
    button->setIsEnabled(false);
    lift({10, 10});
    frames();
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(up->stage()) << "a state without a skin shows the resting one";
}

// Skins are set for Up and Selected alone, so the disabled states must borrow: SelectedDisabled
// shows the selected skin, and Disabled, once the selection is cleared, the up skin. Skins are
// exchanged while a frame is drawn, which is why frames() precedes the checks.
TEST_F(InteractionTest, AToggleFallsBackFromSelectedDisabledToSelectedToUp) {
    auto toggle = root->add<ToggleButton>();
    toggle->setSize(50, 20);
    auto up = make<display::Quad>(1, 1);
    auto selected = make<display::Quad>(1, 1);
    auto icon = make<display::Quad>(4, 4);
    toggle->setSkin(ButtonState::Up, up);
    toggle->setSkin(ButtonState::Selected, selected);
    toggle->setDefaultIcon(icon);
    frames();
    const auto shown = [](const display::DisplayObject& object) { return object.stage() != nullptr; };

    tap({10, 10});
    frames();
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_TRUE(shown(*selected) && !shown(*up));
    EXPECT_TRUE(shown(*icon)) << "the selected state has no icon of its own";
    EXPECT_EQ(triggers, 1) << "a toggle's tap bubbles as well";

    toggle->setIsEnabled(false);
    frames();
    EXPECT_EQ(toggle->state(), ButtonState::SelectedDisabled);
    EXPECT_TRUE(shown(*selected));
    toggle->setIsSelected(false);
    frames();
    EXPECT_EQ(toggle->state(), ButtonState::Disabled);
    EXPECT_TRUE(shown(*up) && !shown(*selected));
}

TEST_F(InteractionTest, AThrowGlidesOnAndPressesNoButton) {
    auto scroller = addScroller();
    // Sixty points of travel less the ten that start the drag leave a position of 50. Lifting in
    // mid-movement turns the speed into a glide that passes 200 and stops within five seconds.
    // Drag and glide together report one scroll end.
    dragVertically(90, 30);
    EXPECT_EQ(scroller->verticalScrollPosition(), 50);
    lift({50, 30});
    advance(5000);
    EXPECT_GT(scroller->verticalScrollPosition(), 200);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(scrollEnds, 1);
    EXPECT_EQ(triggers, 0);

    press({50, 50});
    moveFinger({50, 53});
    lift({50, 53});
    EXPECT_EQ(triggers, 1) << "a move below the threshold is still a tap";
}

TEST_F(InteractionTest, AnElasticEdgeGivesAndSpringsBack) {
    auto scroller = addScroller();
    // Pulling down from the top goes 70 - 10 = 60 points past the edge, of which an elastic edge
    // yields about a third, hence -20. After the release the position must return to exactly 0,
    // not merely near it.
    dragVertically(10, 80);
    EXPECT_NEAR(scroller->verticalScrollPosition(), -20, 1);
    lift({50, 80});
    advance(600);
    EXPECT_EQ(scroller->verticalScrollPosition(), 0);

    scroller->setHasElasticEdges(false);
    dragVertically(10, 80);
    EXPECT_EQ(scroller->verticalScrollPosition(), 0);
}

TEST_F(InteractionTest, ScrollingToAPositionSeesContentThatWasJustAdded) {
    auto scroller = addScroller();
    // The box raises the content from 500 to 600 points, so the furthest position becomes 600 -
    // 100 = 500. No frame runs before the scroll call: the scroller has to measure anew by itself,
    // or 9999 would be cut to the old limit of 400.
    addBox(*scroller, 10, 100);
    scroller->scrollToPosition(AUTO, 9999, 0.5);
    // advance() counts in milliseconds and the scroll call in seconds, so the half-second scroll
    // is under way at 250 and over at 550.
    advance(250);
    EXPECT_TRUE(scroller->isScrolling());
    advance(300);
    EXPECT_EQ(scroller->verticalScrollPosition(), 500);
    EXPECT_EQ(scrollEnds, 1);
}

TEST_F(InteractionTest, AListKeepsRenderersOnlyForWhatIsInView) {
    struct Item : virtual Object {};
    std::vector<Ref<Item>> items(100);
    std::ranges::generate(items, [] { return make<Item>(); });
    int made = 0;
    int inUse = 0;
    auto list = root->add<List>();
    list->setSize(80, 100);
    list->setItemRendererFactory([&] {
        // Counts renderers built, whereas inUse follows those added and removed; comparing the two
        // shows whether renderers are reused.
        ++made;
        auto renderer = make<ItemRenderer>();
        renderer->setHeight(20);
        return renderer;
    });
    list->onRendererAdd.add(unowned([&] { ++inUse; }));
    list->onRendererRemove.add(unowned([&] { --inUse; }));
    list->setDataProvider(items);
    frames();
    EXPECT_EQ(inUse, 5);

    list->scrollToPosition(0, 1010, 1);
    // Row 50 starts at 1000, so a view from 1010 to 1110 touches rows 50 to 55, six instead of the
    // five at rest. Only six were ever built although fifty rows went by, so those leaving the
    // view are used again. Row 51 starts at 1020 and sits at y = 10; row 49 ended at 1000 and has
    // no renderer.
    advance(1100);
    EXPECT_EQ(made, 6);
    EXPECT_FALSE(list->itemToItemRenderer(*items[49]));
    ASSERT_TRUE(list->itemToItemRenderer(*items[51]));
    EXPECT_EQ(list->itemToItemRenderer(*items[51])->boundsIn(list), (Rect{0, 10, 80, 20}));

    // One row is shorter than the view, so the old position of 1010 cannot stand: the row has to
    // appear at 0 and the surplus renderers have to be given up.
    list->setDataProvider(List::Items{items[7]});
    frames();
    EXPECT_EQ(inUse, 1);
    EXPECT_EQ(list->itemToItemRenderer(*items[7])->boundsIn(list).y, 0);
}

TEST_F(InteractionTest, AModalPopUpIsCentredAndShieldsWhatIsBeneath) {
    addButton(*root, 50, 20);
    auto popUp = addBox(*root, 100, 50);
    PopUpManager::instance().addPopUp(*popUp);
    // (400 - 100) / 2 = 150 and (250 - 50) / 2 = 100. The position is read without a frame, so
    // addPopUp has to measure the pop-up itself.
    EXPECT_EQ(popUp->position(), (Point{150, 100}));
    tap({10, 10});
    EXPECT_EQ(triggers, 0);

    // The pop-up is taken from its parent without asking the manager, which must still forget it
    // and drop the shield, or the second tap would not reach the button.
    popUp->removeFromParent();
    EXPECT_TRUE(PopUpManager::instance().popUps().empty());
    tap({10, 10});
    EXPECT_EQ(triggers, 1);
}

TEST_F(InteractionTest, TheGameMaySupplyThePopUpManagerAndTheOverlayAndAllPopUpsLeaveAtOnce) {
    struct Counting : PopUpManager {
        void popUpRemoved(display::DisplayObject&) override { ++removed; }
        int removed = 0;
    };
    // Set before instance() is called here, so that this factory supplies the manager. The
    // dynamic_cast to a reference below throws if the manager is of another type.
    PopUpManager::setFactory([]() -> Ref<PopUpManager> { return make<Counting>(); });
    PopUpManager::setOverlayFactory(
        []() -> Ref<display::DisplayObject> { return make<display::Quad>(1, 1, 0x0000FF); });
    auto& manager = dynamic_cast<Counting&>(PopUpManager::instance());
    const std::array popUps{addBox(*root, 40, 40), addBox(*root, 40, 40)};
    manager.addPopUp(*popUps[0]);
    manager.addPopUp(*popUps[1], false, false);
    // The stage renders two pixels to a point, so pixel (600, 40) is point (300, 20), clear of the
    // pop-ups. The overlay is made 1 x 1, so finding its colour here shows that it was stretched
    // across the stage. The mask drops the top byte of the pixel.
    EXPECT_EQ(stage.render().pixel(600, 40) & 0xFFFFFF, 0x0000FFU) << "the modal one lays the game's overlay beneath";

    manager.removeAllPopUps(true);
    EXPECT_EQ(manager.removed, 2);
    EXPECT_TRUE(popUps[0]->isDisposed() && popUps[1]->isDisposed());
    EXPECT_EQ(stage.render().pixel(600, 40) & 0xFFFFFF, 0U) << "and takes it away with the pop-up";

    auto callout = Callout::show(*make<display::Quad>(40, 40), *addButton(*root, 20, 20));
    runtime::input().pressKey({.key = runtime::Key::Back});
    EXPECT_TRUE(callout->isDisposed()) << "the back key closes a callout";
}

TEST_F(InteractionTest, ACalloutTakesASideWithRoomAndClosesWithItsOrigin) {
    Callout::setStagePadding(5);
    auto origin = addButton(*root, 20, 20);
    auto callout = Callout::show(*make<display::Quad>(100, 40), *origin);
    frames();
    // Centred on the origin the callout would start at 10 - 50 = -40, so it is pushed in to the
    // padding of 5. It hangs below, at y = 20, for want of room above.
    EXPECT_EQ(callout->bounds(), (Rect{5, 20, 100, 40}));

    // The origin now ends at 240, leaving 10 points below, so the callout goes above it: 220 - 40
    // = 180, and 210 - 50 = 160 across. arrowSide() names the callout's own edge that faces the
    // origin, hence Bottom.
    origin->setPosition(200, 220);
    frames();
    EXPECT_EQ(callout->bounds(), (Rect{160, 180, 100, 40}));
    EXPECT_EQ(callout->arrowSide(), Side::Bottom);

    origin->removeFromParent();
    frames();
    EXPECT_TRUE(callout->isDisposed());
    EXPECT_TRUE(PopUpManager::instance().popUps().empty());
}

TEST_F(InteractionTest, ANavigatorSwapsScreensBehindItsFade) {
    auto navigator = root->add<StackNavigator>();
    navigator->setSize(400, 250);
    navigator->setPushTransition({.seconds = 0.5});
    int completions = 0;
    navigator->onTransitionComplete.add(unowned([&] { ++completions; }));
    const std::array screens{make<LayoutGroup>(), make<LayoutGroup>()};
    navigator->addScreen("first", *screens[0]);
    navigator->addScreen("second", *screens[1]);

    // The root screen appears without a transition, yet its completion is reported with the next
    // frame and not from inside the call.
    navigator->setRootScreenID("first");
    EXPECT_EQ(completions, 0);
    frames();
    EXPECT_EQ(completions, 1);

    navigator->pushScreen("second");
    // At 200 of 500 ms the old screen is still on the stage and the new one fully transparent, so
    // this is no plain cross-fade. By 550 ms the old one is gone and the new one has the
    // navigator's width.
    advance(200);
    EXPECT_TRUE(screens[0]->stage());
    EXPECT_EQ(screens[1]->alpha(), 0);
    advance(350);
    EXPECT_FALSE(screens[0]->stage());
    EXPECT_EQ(screens[1]->width(), 400);
    EXPECT_EQ(completions, 2);

    // The test sets no pop transition, and the earlier screen is active as soon as the call
    // returns. Its alpha must be 1 whatever the push's fade did to it.
    navigator->popScreen();
    EXPECT_EQ(navigator->activeScreen(), screens[0].get());
    EXPECT_EQ(screens[0]->alpha(), 1);
}

TEST_F(InteractionTest, ADragEndsOnTheInnermostTargetIfThatAcceptsIt) {
    struct Target : LayoutGroup, DropTarget, DragSource {};
    std::vector<std::string> events;
    const auto addTarget = [&](Control& parent, double size, const std::string& name, bool accepts) {
        auto target = parent.add<Target>();
        target->setBackgroundSkin(make<display::Quad>(size, size));
        target->onDragEnter.add(unowned([accepts, self = target.get()] {
            if (accepts) DragDropManager::acceptDrag(*self);
        }));
        // name is copied because the parameter refers to a string that is gone once the helper's
        // call ends; events is taken by reference so that both targets write to one list.
        target->onDragExit.add(unowned([&events, name] { events.push_back("exit " + name); }));
        target->onDragDrop.add(unowned([&events, name](const DragData& data, Point at) {
            events.push_back(fmt::format("{} on {} at {}", data.format, name, at.x));
        }));
        return target;
    };
    auto outer = addTarget(*root, 100, "outer", false);
    addTarget(*outer, 20, "inner", true)->setPosition(10, 10);
    outer->onDragComplete.add(unowned([&](bool dropped) { events.emplace_back(dropped ? "dropped" : "lost"); }));
    auto avatar = make<display::Quad>(30, 30);
    outer->onTouch.add(unowned([&](display::TouchEvent& event) {
        if (const auto* touch = event.touch(*outer, display::TouchPhase::Began)) {
            DragDropManager::startDrag(*outer, *touch, {"card", avatar}, avatar, {-15, -15});
        }
    }));
    frames();

    // The press hits outer and starts the drag there. At (15, 15) the finger is over inner, which
    // spans 10 to 30, and the offset of -15 puts the avatar at (0, 0). The drop point is in the
    // target's own coordinates: 15 - 10 = 5. Outer hears of the exit as a target and of the
    // completion as the source.
    press({80, 80});
    moveFinger({15, 15});
    EXPECT_EQ(avatar->position(), (Point{0, 0}));
    lift({15, 15});
    EXPECT_THAT(events, ElementsAre("exit outer", "card on inner at 5", "dropped"));
    EXPECT_FALSE(avatar->stage());

    events.clear();
    // Outer has not accepted the drag, so a release over it brings an exit instead of a drop, then
    // a completion with false.
    tap({80, 80});
    EXPECT_THAT(events, ElementsAre("exit outer", "lost"));
    EXPECT_FALSE(DragDropManager::isDragging());
}

TEST_F(InteractionTest, ATappedInputTakesTypingUntilATouchElsewhere) {
    auto input = root->add<TextInput>();
    input->setSize(100, 20);
    input->setText("old");
    input->setMaxChars(4);
    // Selecting everything on focus makes typing replace "old"; if it stayed, just one more
    // character would fit.
    input->onFocusIn.add(bind(input.get(), &TextInput::selectAll));
    frames();

    tap({50, 10});
    // The limit counts characters, not bytes: "Zoë " is four characters but five bytes in UTF-8.
    // Text enters through the shared runtime input, so focus decides who receives it, and the "x"
    // sent after the tap outside is dropped.
    runtime::input().text.emit("Zoë II");
    tap({300, 200});
    runtime::input().text.emit("x");
    EXPECT_EQ(input->text(), "Zoë ");
    EXPECT_FALSE(input->hasFocus());
}

}  // namespace
}  // namespace controls
