/*
 * Drives an ItemRendererList with simulated touches and checks which entries its listeners report
 * and how its rows react. The first fixture fills a list with 20 numbered rows of 30 points, so a
 * touch's y divided by 30 gives the entry expected. The later test uses a single row that
 * registers one part to shrink and one to pulse, and steps the clock past the delay after which
 * such changes show. Both validate the list first, so that its renderers exist when the touches
 * come.
 */
#include "gui/components/lists/AnimatableItemListRenderer.h"
#include "gui/components/lists/ItemRendererList.h"
#include "kernel/log/Screens.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

struct Entry final : Object {
    explicit Entry(int number) : number(number) {}
    int number;
};

// Keeps the enabled state it is given. The flag starts as true, so a false read later must have
// come through setEnabled.
class RowRenderer final : public controls::ItemRenderer, public IAppearanceItemRenderer {
public:
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

protected:
    void initialize() override {
        ItemRenderer::initialize();
        // The touch points in the tests count on this height: y = 45 falls in the second row, 30
        // to 60.
        setBackgroundSkin(make<display::Quad>(100, 30, 0x336699));
    }

private:
    bool enabled_ = true;
};

class ItemRendererListTest : public support::GuiFixture {
protected:
    ItemRendererListTest() {
        list->setItemRendererType<RowRenderer>();
        std::vector<Ref<Object>> entries;
        for (int number = 0; number < 20; ++number) entries.push_back(make<Entry>(number));
        list->setDataProvider(entries);
        list->setSize(100, 120);
        list->validate();
        list->onTrigger.add(unowned([this](Object* item) { taps.push_back(dynamic_cast<Entry&>(*item).number); }));
    }

    // Takes a point in the list's own space, so the tests hold wherever the layout data puts the
    // list.
    Point at(double x, double y) const { return list->localToGlobal({x, y}); }

    Ref<ItemRendererList> list =
        layers->interactionLayer().add<ItemRendererList>(controls::LayoutData{.top = 20, .left = 20});
    std::vector<int> taps;
};

TEST_F(ItemRendererListTest, TheRendererUnderTheFingerIsTheItem) {
    support::tap(at(50, 45));
    EXPECT_EQ(taps, std::vector{1});

    // Goes down on entry 2 (y 60 to 90) and comes up 8 points right of the 100-point-wide list.
    support::press(at(50, 75));
    support::moveFinger(at(50, 65));
    support::lift(at(108, 65));
    EXPECT_EQ(taps, (std::vector{1, 2})) << "a release just outside still taps";

    // Here the finger gets 12 points past the edge; coming back to where it went down does not
    // revive the press.
    support::press(at(50, 15));
    support::moveFinger(at(112, 15));
    support::lift(at(50, 15));
    EXPECT_EQ(taps, (std::vector{1, 2})) << "a finger that strays too far gives up";
}

TEST_F(ItemRendererListTest, DragsStartMovesAndHeldFingersLongPresses) {
    std::vector<int> moves;
    std::vector<int> longPresses;
    list->onMove.add(unowned([&](Object* item, const Touch&) { moves.push_back(dynamic_cast<Entry&>(*item).number); }));
    list->onLongPress.add(unowned([&](Object* item) { longPresses.push_back(dynamic_cast<Entry&>(*item).number); }));
    // With a listener on onMove, 11 points sideways are enough to report the pressed entry as a
    // drag.
    support::press(at(20, 15));
    support::moveFinger(at(31, 15));
    support::lift(at(31, 15));
    EXPECT_EQ(moves, std::vector{0});

    support::press(at(20, 45));
    advance(ItemRendererList::longPressDuration);
    support::lift(at(20, 45));
    EXPECT_EQ(longPresses, std::vector{1});
    // Covers both gestures above: neither the drag nor the held finger may also count as a tap.
    EXPECT_TRUE(taps.empty());
}

TEST_F(ItemRendererListTest, RenderersFollowTheListsEnabledState) {
    list->setIsEnabled(false);
    for (const auto& renderer : list->renderers()) EXPECT_FALSE(dynamic_cast<RowRenderer&>(*renderer).enabled());
    // The loop above would pass without checking anything if there were no renderers.
    EXPECT_FALSE(list->renderers().empty());
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

/// A row with a background that presses and a badge that pulses.
class PulsingRow final : public AnimatableItemListRenderer {
public:
    Ref<display::Quad> background = make<display::Quad>(100, 30, 0x336699);
    Ref<display::Quad> badge = make<display::Quad>(10, 10, 0xFFCC00);

protected:
    void initialize() override {
        AnimatableItemListRenderer::initialize();
        addChild(*background);
        addChild(*badge);
        addPush(*background);
        addPrimary(*badge, false);
    }
};

class AnimatedItemsTest : public support::GuiFixture {};

TEST_F(AnimatedItemsTest, AFingerOnTheRowShrinksItsPartsAndMarkedPartsPulse) {
    auto list = layers->interactionLayer().add<ItemRendererList>(controls::LayoutData{.top = 20, .left = 20});
    list->setItemRendererType<PulsingRow>();
    list->setDataProvider(std::vector<Ref<Object>>{make<Entry>(0)});
    list->setSize(100, 60);
    list->validate();
    auto& row = dynamic_cast<PulsingRow&>(*list->renderers().at(0));
    advance(AnimatableItemListRenderer::REANIMATE_MS);
    EXPECT_TRUE(tween::isTweening(row.badge.get()));

    support::press(list->localToGlobal({50, 15}));
    EXPECT_DOUBLE_EQ(row.background->scale(), 1) << "touches take effect 10 ms later";
    advance(AnimatableItemListRenderer::REANIMATE_MS);
    EXPECT_DOUBLE_EQ(row.background->scale(), AnimatableItemListRenderer::PRESSED_SCALE);
    // Shrinking about the centre moves x by half the lost width: 100 * (1 - 0.9) / 2 = 5.
    EXPECT_DOUBLE_EQ(row.background->x(), 5);
    support::lift(list->localToGlobal({50, 15}));
    advance(AnimatableItemListRenderer::REANIMATE_MS);
    EXPECT_DOUBLE_EQ(row.background->scale(), 1);

    // The raised count is lowered again below, so that no popup stays counted after the test.
    kernel::Popups::adjustAmount(1);
    advance(AnimatableItemListRenderer::REANIMATE_MS);
    EXPECT_TRUE(tween::isTweening(row.badge.get())) << "a renderer keeps pulsing under a popup";
    kernel::Popups::adjustAmount(-1);
    list->dispose();
    EXPECT_FALSE(tween::isTweening(row.badge.get())) << "and stops when it is disposed";
}

}  // namespace
}  // namespace gui
