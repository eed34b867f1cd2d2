/*
 * Checks how a LayerList turns data objects into providers, whose parts it draws in layers, and
 * how touches, waves and popups act on them. Small providers build coloured squares at known
 * places, so each test can work out which item a point hits and what scale or position a part
 * should have. The usual path is setData, then validate to build the parts, then touches or calls,
 * with the clock advanced where an effect is delayed. Listeners and the providers' own records
 * show the outcome.
 */
#include "gui/components/core/AnimatableLayerListProvider.h"
#include "kernel/log/Screens.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

/// An item of the list; its number says where its parts go.
struct Item final : Object {
    explicit Item(int place) : place(place) {}
    int place;
};

/// Two layers of 30-point squares, 20 points apart, so that neighbours overlap.
class SquareProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 2;
    static inline std::vector<std::string> events;
    static inline double spacing = 20;

    void setVo(Object* vo) override {
        AnimatableLayerListProvider::setVo(vo);
        // Only a real object is logged; clearing the vo with null leaves no event.
        if (vo) events.push_back("vo");
    }

    Ref<DisplayObject> createContent(int) override {
        auto part = make<display::Quad>(30, 30);
        // Reads the vo, so the list must have set one before it asks for content. With a spacing
        // of 20, item 0 covers x 0 to 30 and item 1 covers 20 to 50. The layer index is ignored:
        // both layers get a square in the same place.
        part->setX(dynamic_cast<Item&>(*vo()).place * spacing);
        return part;
    }

    // Records the delay instead of animating, as the base class is not called.
    void wave(bool, double delay) override { waves.push_back(delay); }
    void destructor() override {
        events.push_back("destroyed");
        AnimatableLayerListProvider::destructor();
    }

    std::vector<double> waves;
};

class LayerListTest : public support::GuiFixture {
protected:
    LayerListTest() {
        SquareProvider::events.clear();
        SquareProvider::spacing = 20;
        list->onTrigger.add(unowned([this](Object* vo) { taps.push_back(place(vo)); }));
        list->onLongPress.add(unowned([this](Object* vo) { longPresses.push_back(place(vo)); }));
    }

    static int place(Object* vo) { return dynamic_cast<Item&>(*vo).place; }

    void fill(int count) {
        std::vector<Ref<Object>> items;
        for (int place = 0; place < count; ++place) items.push_back(make<Item>(place));
        list->setData(items);
        // Builds the providers at once, since the tests look them up or touch them right after
        // this call.
        list->validate();
    }

    // Points are given in the list's space, so the offset of 50 in its layout data does not enter
    // the tests' sums.
    Point at(double x, double y) const { return list->localToGlobal({x, y}); }

    Ref<LayerList> list = layers->interactionLayer().add<LayerList>(
        controls::LayoutData{.top = 50, .left = 50}, &LayerList::provide<SquareProvider>, SquareProvider::LAYERS);
    std::vector<int> taps;
    std::vector<int> longPresses;
};

TEST_F(LayerListTest, OverlappingItemsAnswerTapsWithTheLaterAndLongPressesWithTheEarlier) {
    fill(2);
    // x = 25 lies in the strip from 20 to 30 that both items cover.
    support::tap(at(25, 15));
    EXPECT_EQ(taps, std::vector{1});

    support::press(at(25, 15));
    advance(LayerList::longPressDuration);
    support::lift(at(25, 15));
    EXPECT_EQ(longPresses, std::vector{0});
    EXPECT_EQ(taps, std::vector{1}) << "a long press is no tap";
    EXPECT_EQ(place(list->getVoAt({25, 15})), 0) << "a drop finds the earlier item, as a drag start does";
}

TEST_F(LayerListTest, AShortDragStartsAMoveAndALongerOneEndsThePress) {
    fill(1);
    std::vector<int> moves;
    // The same 12-point drag is made twice, first without and then with a listener on onMove, to
    // show that the listener alone decides between tap and move.
    support::press(at(10, 15));
    support::moveFinger(at(22, 15));
    support::lift(at(22, 15));
    EXPECT_EQ(taps, std::vector{0}) << "without a listener a drag is still a tap";

    list->onMove.add(unowned([&](Object* vo, const Touch&) { moves.push_back(place(vo)); }));
    support::press(at(10, 15));
    support::moveFinger(at(22, 15));
    support::lift(at(22, 15));
    EXPECT_EQ(moves, std::vector{0});

    // 16 points are too far for either outcome. The finger is still over the square, which ends at
    // 30, so it is the distance that ends the press; both lists keep just their earlier entry.
    support::press(at(5, 15));
    support::moveFinger(at(21, 15));
    support::lift(at(21, 15));
    EXPECT_EQ(taps, std::vector{0});
    EXPECT_EQ(moves, std::vector{0});
}

TEST_F(LayerListTest, AWaveSpreadsOneNeighbourPerFifthOfASecond) {
    // Must come before fill, because createContent reads the spacing while it builds the parts. At
    // 100 the items no longer overlap, and item 3 covers 300 to 330, where the tap below lands.
    SquareProvider::spacing = 100;
    fill(4);
    list->wave();
    std::vector<double> delays;
    for (int index = 0; index < list->numProviders(); ++index) {
        for (double delay : dynamic_cast<SquareProvider&>(list->providerAt(index)).waves) delays.push_back(delay);
    }
    // Neighbour n starts n * 0.2 seconds after the first, and each provider is told once. The
    // tolerance absorbs rounding in the sums.
    EXPECT_THAT(delays, testing::Pointwise(testing::DoubleNear(1e-9), {0.0, 0.2, 0.4, 0.6}));

    list->setIsEnabled(false);
    list->wave();
    support::tap(at(310, 15));
    // The one entry comes from the first wave; the second added none.
    EXPECT_EQ(dynamic_cast<SquareProvider&>(list->providerAt(1)).waves.size(), 1U) << "a disabled list is still";
    EXPECT_EQ(taps, std::vector{3}) << "but it reports taps";
}

TEST_F(LayerListTest, ProvidersAreKeptByPositionAndOnlyTheSurplusIsDestroyed) {
    fill(5);
    const Ref<ILayerListProvider> kept = &list->providerAt(0);
    // Holds the very objects of the first three items, not equal new ones, and is copied out
    // before setData replaces the list's data.
    std::vector<Ref<Object>> fewer(list->data().begin(), list->data().begin() + 3);
    // Drops what fill logged, so that only the effects of the shorter data are compared.
    SquareProvider::events.clear();
    list->setData(fewer);
    list->validate();
    // The exact match also shows that no "vo" was logged: the three kept providers were not given
    // their objects again.
    EXPECT_EQ(SquareProvider::events, (std::vector<std::string>{"destroyed", "destroyed"}));
    EXPECT_EQ(&list->providerAt(0), kept.get());
    // Item 2 stands at 2 * 20 = 40. An object that is not in the list has no position.
    EXPECT_EQ(list->getPositionOf(*fewer[2])->x, 40);
    EXPECT_FALSE(list->getPositionOf(*make<Item>(9)));
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

/// One square that marks a recommended action.
class MarkedProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 1;
    Ref<DisplayObject> createContent(int) override {
        part = make<display::Quad>(30, 30);
        addPrimary(*part);
        return part;
    }
    Ref<display::Quad> part;
};

class PulseTest : public support::GuiFixture {
protected:
    // One half of a wave, up or down: the test finds the part at its peak after one such span and
    // at rest after two.
    static constexpr double WAVE_HALF_MS = AnimatableLayerListProvider::WAVE_SECONDS * 1000;
};

TEST_F(PulseTest, PulsesOutsidePopupsRestWhileOneIsOpen) {
    auto list = layers->interactionLayer().add<LayerList>(controls::centered(), &LayerList::provide<MarkedProvider>,
                                                          MarkedProvider::LAYERS);
    list->setData({make<Object>()});
    list->validate();
    auto& provider = dynamic_cast<MarkedProvider&>(list->providerAt(0));
    EXPECT_FALSE(tween::isTweening(provider.part.get())) << "registrations take effect 10 ms later";
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    EXPECT_TRUE(tween::isTweening(provider.part.get()));

    // No time passes before the checks, so opening a popup must stop the pulse and restore the
    // scale at once, not at the next delayed update.
    kernel::Popups::adjustAmount(1);
    EXPECT_FALSE(tween::isTweening(provider.part.get()));
    EXPECT_EQ(provider.part->scale(), 1);
    provider.wave(true, 0);
    advance(100);
    EXPECT_EQ(provider.part->scale(), 1) << "a wave waits for the popup to close";

    kernel::Popups::adjustAmount(-1);
    advance(WAVE_HALF_MS);
    EXPECT_NEAR(provider.part->scale(), 1.2, 0.01) << "the wave that waited";
    advance(WAVE_HALF_MS);
    EXPECT_FALSE(tween::isTweening(provider.part.get())) << "after a wave nothing pulses until the next animate";
    // Unlike the first registration, a direct call to animate starts the pulse without the delay.
    provider.animate();
    EXPECT_TRUE(tween::isTweening(provider.part.get()));
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

/// A half-size square that presses.
class SmallProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 1;
    Ref<DisplayObject> createContent(int) override {
        part = make<display::Quad>(40, 40);
        part->setScale(0.5);
        addPush(*part);
        return part;
    }
    Ref<display::Quad> part;
};

class PressTest : public support::GuiFixture {};

TEST_F(PressTest, APressedPartTakesTheSameScaleWhateverItsOwn) {
    auto list = layers->interactionLayer().add<LayerList>(controls::LayoutData{.top = 50, .left = 50},
                                                          &LayerList::provide<SmallProvider>, SmallProvider::LAYERS);
    list->setData({make<Object>()});
    list->validate();
    auto& provider = dynamic_cast<SmallProvider&>(list->providerAt(0));
    // The 40-point square at half scale covers 20 points, so this is its centre.
    support::press(list->localToGlobal({10, 10}));
    EXPECT_DOUBLE_EQ(provider.part->scale(), 0.5) << "touches take effect 10 ms later";
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    // The pressed scale replaces the part's own instead of multiplying it: 0.9, not 0.5 * 0.9 =
    // 0.45. The part's own 0.5 has to be remembered for the release.
    EXPECT_DOUBLE_EQ(provider.part->scale(), AnimatableLayerListProvider::PRESSED_SCALE);
    support::lift(list->localToGlobal({10, 10}));
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    EXPECT_DOUBLE_EQ(provider.part->scale(), 0.5);
}

/// Two squares side by side, both pressing.
class PairProvider final : public AnimatableLayerListProvider {
public:
    // Must not exceed the size of parts, which createContent indexes by layer without a check.
    static constexpr int LAYERS = 2;
    Ref<DisplayObject> createContent(int layer) override {
        auto& part = parts[layer];
        part = make<display::Quad>(40, 40);
        part->setX(layer * 50);
        addPush(*part);
        return part;
    }
    std::array<Ref<display::Quad>, 2> parts;
};

TEST_F(PressTest, AFingerOnOnePartPressesTheWholeItemUntilItLeavesIt) {
    auto list = layers->interactionLayer().add<LayerList>(controls::LayoutData{.top = 50, .left = 50},
                                                          &LayerList::provide<PairProvider>, PairProvider::LAYERS);
    list->setData({make<Object>()});
    list->validate();
    auto& provider = dynamic_cast<PairProvider&>(list->providerAt(0));
    support::press(list->localToGlobal({10, 10}));
    // A small move before the delay has passed must not cancel the press that is still waiting.
    support::moveFinger(list->localToGlobal({12, 10}));
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    for (const auto& part : provider.parts) EXPECT_DOUBLE_EQ(part->scale(), AnimatableLayerListProvider::PRESSED_SCALE);
    // The second square starts at x = 50 and loses 4 of its 40 points, half on each side, hence
    // 52. It shrinks although the finger is on the first.
    EXPECT_DOUBLE_EQ(provider.parts[1]->x(), 52) << "it shrinks about its centre";

    // x = 45 is in the gap between the squares (0 to 40 and 50 to 90), 5 points from each.
    support::moveFinger(list->localToGlobal({45, 10}));
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    EXPECT_DOUBLE_EQ(provider.parts[0]->scale(), AnimatableLayerListProvider::PRESSED_SCALE) << "within 10 px";
    // y = 70 is 30 points below the squares' lower edge, beyond the 10 that are forgiven.
    support::moveFinger(list->localToGlobal({10, 70}));
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    for (const auto& part : provider.parts) EXPECT_DOUBLE_EQ(part->scale(), 1) << "the finger left the item";
    support::lift(list->localToGlobal({10, 70}));
}

/// A square that presses, placed by the list's layout.
class TileProvider final : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 2;
    // Sets no position, unlike the other providers, so any x found later comes from the layout or
    // from the press effect.
    Ref<DisplayObject> createContent(int) override {
        auto part = make<display::Quad>(30, 30);
        addPush(*part);
        return part;
    }
};

// A tap whose answer changes the list (as the first look at a new entry takes its mark away) rebuilds the parts
// before the release is drawn; the new parts stay where the layout put them.
TEST_F(PressTest, PartsRebuiltUnderAReleasedFingerStayInTheirPlaces) {
    constexpr double GAP = 10;
    auto list = layers->interactionLayer().add<LayerList>(controls::LayoutData{.top = 50, .left = 50},
                                                          &LayerList::provide<TileProvider>, TileProvider::LAYERS,
                                                          HorizontalLayout{.gap = GAP});
    std::vector<Ref<Object>> items{make<Object>(), make<Object>(), make<Object>()};
    list->setData(items);
    list->validate();
    list->onTrigger.add(unowned([&list, &items](Object*) { list->setData(items); }));
    // The middle of the third item: 2 * (30 + 10) + 15 = 95. An item away from x = 0 is needed to
    // show a part that lost its place.
    const Point onLast = list->localToGlobal({2 * (30 + GAP) + 15, 15});
    support::press(onLast);
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    support::lift(onLast);
    // Validating before the clock moves puts the new parts in place before the delayed release
    // takes effect, which is the order under test.
    list->validate();
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    list->validate();
    // A later press on the new part lets it go in its place too.
    list->onTrigger.removeAll();
    support::press(onLast);
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    support::lift(onLast);
    advance(AnimatableLayerListProvider::REANIMATE_MS);
    list->validate();
    for (int layer = 0; layer < TileProvider::LAYERS; ++layer) {
        const auto& parts = dynamic_cast<display::Container&>(list->childAt(layer));
        ASSERT_EQ(parts.numChildren(), 3);
        for (int index = 0; index < 3; ++index) {
            // Places are 0, 40 and 80. A pressed part sits 30 * 0.1 / 2 = 1.5 points further
            // right, so a place remembered from the pressed state would show up here as 81.5.
            EXPECT_DOUBLE_EQ(parts.childAt(index).x(), index * (30 + GAP)) << "item " << index << ", layer " << layer;
            EXPECT_DOUBLE_EQ(parts.childAt(index).scale(), 1);
        }
    }
}

}  // namespace
}  // namespace gui
