/*
 * Checks where layouts put their children and how large containers measure, as well as the order
 * in which a control is initialised, styled and drawn. Tests change properties and then settle the
 * tree, either with validate(), which also works on a control without a stage, or with frames(),
 * which serves what hangs under root. Sizes and positions are read after one of the two has run,
 * because setters leave layout pending. Many expected numbers follow from a container's size,
 * padding and gaps.
 */
#include "platform/controls/Button.h"
#include "platform/controls/ControlsFixture.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Theme.h"
#include "platform/display/Texture.h"

namespace controls {
namespace {

using display::Rect;
using testing::ElementsAre;

class LayoutTest : public ControlsFixture {
protected:
    // Settles the group before reading, so callers may change properties and ask for the boxes
    // straight away. The result follows child order, which the expectations rely on.
    static std::vector<Rect> boxesIn(LayoutGroup& group) {
        group.validate();
        std::vector<Rect> boxes;
        for (const auto& child : group.children()) boxes.push_back(child->bounds());
        return boxes;
    }
};

TEST_F(LayoutTest, AnchorsPlaceAndStretch) {
    // In a group of 200 x 100, fill(5) leaves 190 x 90. A right of -10 pushes the box outwards:
    // 200 - 20 + 10 = 190. centerX shifts it from the middle: (200 - 20) / 2 - 4 = 86. A
    // percentage is taken of the group, 25% of 200 being 50, and the right anchor then gives x =
    // 200 - 50 = 150.
    const std::pair<LayoutData, Rect> cases[] = {
        {{}, {0, 0, 20, 10}},
        {fill(5), {5, 5, 190, 90}},
        {{.top = -13, .right = -10}, {190, -13, 20, 10}},
        {{.bottom = 5, .centerX = -4}, {86, 85, 20, 10}},
        {{.right = 0, .centerY = 0, .percentWidth = 25, .percentHeight = 50}, {150, 25, 50, 50}},
    };
    for (const auto& [data, expected] : cases) {
        // Each case gets a fresh group, so no earlier box can influence the result.
        auto group = make<LayoutGroup>(AnchorLayout{});
        group->setSize(200, 100);
        addBox(*group, 20, 10, data);
        EXPECT_THAT(boxesIn(*group), ElementsAre(expected));
    }
}

TEST_F(LayoutTest, AnAnchoredGroupMeasuresItsChildrenWithTheirOffsets) {
    auto group = make<LayoutGroup>(AnchorLayout{});
    addBox(*group, 20, 10, {.right = 13, .left = 2});
    addBox(*group, 10, 10, centered(0, -6));
    // The first box needs 2 + 20 + 13 = 35 across. The second is 6 above the middle, so the height
    // must be 10 + 2 * 6 = 22 for it to fit, which puts it at y = 0; across, it sits at (35 - 10)
    // / 2 = 12.5.
    EXPECT_THAT(boxesIn(*group), ElementsAre(Rect{2, 0, 20, 10}, Rect{12.5, 0, 10, 10}));
    EXPECT_EQ(group->bounds(), (Rect{0, 0, 35, 22}));
}

TEST_F(LayoutTest, ARowSharesWhatIsLeftWithinTheLimits) {
    auto row =
        make<LayoutGroup>(HorizontalLayout{.gap = 5, .padding = Insets::all(10), .verticalAlign = VAlign::Bottom});
    row->setSize(200, 50);
    // Padding leaves 180 x 30. After the fixed 30 and two gaps, 140 remain for the two percentage
    // boxes; equal shares would be 70, but the first stops at 20 and the other takes the remaining
    // 120. Half of 30 makes it 15 high, and bottom alignment puts it at 40 - 15 = 25. The excluded
    // box uses neither space nor a gap, and its own bounds are left open.
    addBox(*row, 30, 10);
    addBox(*row, 1, 10, percent(100))->setMaxWidth(20);
    addBox(*row, 1, 10, percent(100, 50));
    addBox(*row, 99, 99)->setIncludeInLayout(false);
    EXPECT_THAT(boxesIn(*row),
                ElementsAre(Rect{10, 30, 30, 10}, Rect{45, 30, 20, 10}, Rect{70, 25, 120, 15}, testing::_));
}

TEST_F(LayoutTest, AColumnOverlapsByANegativeGapAndAligns) {
    auto column = make<LayoutGroup>(
        VerticalLayout{.gap = -2, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    column->setHeight(38);
    addBox(*column, 40, 10);
    // An invisible box still takes part in the layout. The pair is 10 + 10 - 2 = 18 high and
    // starts at (38 - 18) / 2 = 10, with the second box at 10 + 10 - 2 = 18.
    addBox(*column, 20, 10)->setVisible(false);
    EXPECT_THAT(boxesIn(*column), ElementsAre(Rect{0, 10, 40, 10}, Rect{10, 18, 20, 10}));
}

TEST_F(LayoutTest, TilesUseFewerColumnsThanRequestedWhenTheyDoNotFit) {
    auto grid = make<LayoutGroup>(TiledRowsLayout{.gap = 10, .tile = {30, 20}, .requestedColumnCount = 4});
    for (int count = 0; count < 3; ++count) addBox(*grid, 20, 20);
    // The width follows the requested columns, not the three boxes: 4 * 30 + 3 * 10 = 150. At 90
    // three columns would need 110, so two are used, taking 70 and leaving 10 on either side. Each
    // box is centred in its tile, hence 10 + 5 = 15.
    EXPECT_EQ(validatedSize(*grid), (Size{150, 20}));
    grid->setWidth(90);
    EXPECT_THAT(boxesIn(*grid), ElementsAre(Rect{15, 0, 20, 20}, Rect{55, 0, 20, 20}, Rect{15, 30, 20, 20}));
}

TEST_F(LayoutTest, SizesIncludeTheScaleAndAChangeOfScaleLaysTheParentOut) {
    root->setLayout(AnchorLayout{});
    root->fillStage();
    auto centred = addBox(*root, 100, 50, centered());
    auto stretched = addBox(*root, 1, 1, fill());
    frames();
    // Scaled after a first frame, so that the change of scale alone has to cause the new layout.
    // width() includes the scale and actualWidth() does not: to fill 400 at half scale the box
    // must be 800 wide inside. The centred box is placed by its scaled size, (400 - 50) / 2 = 175.
    centred->setScale(0.5);
    stretched->setScale(0.5);
    frames();
    EXPECT_EQ(centred->bounds(), (Rect{175, 112.5, 50, 25}));
    EXPECT_EQ(stretched->width(), 400);
    EXPECT_EQ(stretched->actualWidth(), 800);

    stage->setStageSize(300, 250);
    frames();
    EXPECT_EQ(centred->x(), 125);
}

TEST_F(LayoutTest, AChangeDeepInsideSettlesInOneFrameAndThenNothingIsDrawn) {
    struct Counting : LayoutGroup {
        void draw() override {
            ++draws;
            LayoutGroup::draw();
        }
        int draws = 0;
    };
    auto outer = root->add<Counting>();
    auto inner = addBox(*outer->add<LayoutGroup>(HorizontalLayout{.padding = Insets::all(1)}), 10, 10);
    frames();
    EXPECT_EQ(outer->draws, 1);
    // The new width has to climb from the box through the row, which adds 1 on each side, to root:
    // 30 + 2 = 32 after a single frame. The five idle frames that follow must not raise the draw
    // count.
    inner->setMinWidth(30);
    frames();
    EXPECT_EQ(root->width(), 32);
    frames(5);
    EXPECT_EQ(outer->draws, 2);
}

TEST_F(LayoutTest, ChildrenAddedInDrawCountInTheSamePass) {
    struct Late : LayoutGroup {
        void draw() override {
            // The child has to be added before the base class draws, since that call measures the
            // children. The first pass adds a quad 10 wide and the second, asked for through the
            // Data flag, one of 20; a late measurement would still report 10.
            if (isInvalid(Invalid::Data)) addChild(*make<display::Quad>(10 * (numChildren() + 1), 5));
            LayoutGroup::draw();
        }
    };
    auto late = make<Late>();
    late->validate();
    late->invalidate(Invalid::Data);
    EXPECT_EQ(validatedSize(*late).width, 20);
}

TEST_F(LayoutTest, AControlIsMadeOnceStyledAsItsKindAndDrawnWithEveryFlagFirst) {
    struct Probe : Button {
        void initialize() override {
            Button::initialize();
            steps.push_back("initialize");
        }
        void draw() override {
            // The first draw has to find all five flags set, so that draw code testing single
            // flags skips nothing; later draws see just what changed.
            const bool all = std::ranges::all_of(
                std::array{Invalid::Data, Invalid::Size, Invalid::Styles, Invalid::State, Invalid::Layout},
                [this](Invalid flag) { return isInvalid(flag); });
            steps.push_back(all ? "draw all" : isInvalid(Invalid::Styles) ? "draw styles" : "draw");
            Button::draw();
        }
        std::vector<std::string> steps;
    };
    Theme::setDefaultStyle<Button>([](Button& button) {
        // Registered for Button but run on a Probe; the cast to a reference would throw for a
        // plain Button, so this test must create none.
        dynamic_cast<Probe&>(button).steps.push_back("style");
        button.setGap(3);
    });
    auto probe = make<Probe>();
    probe->onCreationComplete.add(unowned([&] { probe->steps.push_back("complete"); }));

    root->addChild(*probe);
    EXPECT_THAT(probe->steps, ElementsAre("initialize")) << "at once, and drawn only with the frame";
    frames();
    // Leaving and re-entering the stage must not initialise or style the control again. validate()
    // then draws the new label at once, and the following frame finds nothing left to do, so a
    // single "draw" is added.
    probe->removeFromParent();
    root->addChild(*probe);
    probe->setLabel("new");
    probe->validate();
    frames();
    EXPECT_THAT(probe->steps, ElementsAre("initialize", "style", "draw all", "complete", "draw"));
    EXPECT_EQ(probe->gap(), 3) << "a subclass takes the styles of its kind";

    auto offStage = make<Probe>();
    offStage->validate();
    EXPECT_THAT(offStage->steps, ElementsAre("initialize", "style", "draw all"));
}

TEST_F(LayoutTest, StylesApplyInOrderAndLeaveWhatTheOwnerSet) {
    Theme::setDefaultStyle<Button>([](Button& button) { button.setGap(1); });
    Theme::setStyle<Button>("wide", [](Button& button) { button.setSize(80, 20); });
    Theme::setStyle<Button>("flat", [](Button& button) { button.setHeight(12); });

    auto button = root->add<Button>("wide");
    button->addStyleName("flat");
    // Styles run later than this setter, yet the 80 from "wide" must not replace the owner's 33.
    // Between the two styles the later name wins, so the height is 12 and not 20. The default
    // style is passed over when a named one is found, leaving the gap at 0, but steps in for an
    // unknown name.
    button->setWidth(33);
    auto unknown = root->add<Button>("unknown");
    frames();
    EXPECT_EQ(validatedSize(*button), (Size{33, 12}));
    EXPECT_EQ(button->gap(), 0);
    EXPECT_EQ(unknown->gap(), 1);
}

TEST_F(LayoutTest, APictureKeepsItsShapeCoversOrOverhangs) {
    auto loader = make<ImageLoader>(display::Texture::fromColor(40, 20, 0xFFFFFFFF));
    const auto picture = [&] {
        loader->validate();
        return loader->childAt(0).bounds();
    };
    // The texture is 2:1, so a width of 20 implies a height of 10. In a 20 x 20 box the picture is
    // centred at y = 5; covering the box takes 40 x 20, which overhangs by 10 on each side.
    // Without the aspect ratio, negative padding enlarges the area to 20 + 32 = 52 by 20 + 12 =
    // 32.
    loader->setWidth(20);
    EXPECT_EQ(validatedSize(*loader), (Size{20, 10}));
    loader->setHeight(20);
    EXPECT_EQ(picture(), (Rect{0, 5, 20, 10}));
    loader->setScaleMode(ScaleMode::Cover);
    EXPECT_EQ(picture(), (Rect{-10, 0, 40, 20}));
    loader->setMaintainAspectRatio(false);
    loader->setPadding({.bottom = -12, .left = -32});
    EXPECT_EQ(picture(), (Rect{-32, 0, 52, 32}));
}

TEST_F(LayoutTest, AWrappingLabelGrowsWhenItsColumnNarrows) {
    auto column = make<LayoutGroup>(VerticalLayout{.horizontalAlign = HAlign::Justify});
    auto label = column->add<Label>("", "one two three four");
    label->setWordWrap(true);
    // The unwrapped size serves as the measure, so the test depends on no particular font metrics.
    // At 70% of that width the justified label breaks into two lines, and the column must take
    // over the doubled height.
    const Size oneLine = validatedSize(*column);
    column->setWidth(oneLine.width * 0.7);
    EXPECT_DOUBLE_EQ(validatedSize(*column).height, 2 * oneLine.height);
}

TEST_F(LayoutTest, APanelPutsItsContentBetweenHeaderAndFooter) {
    auto panel = root->add<Panel>();
    panel->setSize(200, 100);
    panel->setPadding({10, 7, 0, 7});
    panel->setOuterPadding(Insets::all(1));
    panel->setFooterFactory([] {
        auto footer = make<LayoutGroup>();
        footer->setHeight(35);
        return footer;
    });
    panel->setLayout(AnchorLayout{});
    auto content = addBox(*panel, 1, 1, fill());
    frames();
    // Added after a first frame, so the header has to grow to 23 and move the content down: 1 + 23
    // + 10 = 34. The footer starts at 100 - 1 - 35 = 64, leaving 30 for the content, whose width
    // is 198 - 2 * 7 = 184.
    addBox(panel->header()->rightItems(), 18, 23);
    frames();
    EXPECT_EQ(panel->header()->rightItems().boundsIn(panel), (Rect{181, 1, 18, 23}));
    EXPECT_EQ(content->boundsIn(panel), (Rect{8, 34, 184, 30}));
    EXPECT_EQ(panel->footer()->bounds(), (Rect{1, 64, 198, 35}));
}

TEST_F(LayoutTest, AHeaderTooNarrowForBothRowsShrinksThemAlikeUntilTheyNoLongerMeet) {
    auto panel = root->add<Panel>();
    panel->setLayout(AnchorLayout{});
    panel->setSize(200, 100);
    frames();
    Header& header = *panel->header();
    header.setTitleGap(4);
    // The rows want 120 + 100 + 4 = 224 points in a header 200 wide. Comparing each width with its
    // own original shows that both shrink by one factor; the small tolerances allow for rounding.
    // Widening the panel later must restore 120 and 100, so shrinking may not overwrite the
    // natural sizes.
    addBox(header.leftItems(), 120, 20);
    addBox(header.rightItems(), 100, 30);
    frames();
    const Rect left = header.leftItems().boundsIn(panel);
    const Rect right = header.rightItems().boundsIn(panel);
    EXPECT_LE(left.x + left.width + 4, right.x + 1e-9) << "they keep the gap between them";
    EXPECT_NEAR(left.width / 120, right.width / 100, 1e-9) << "both by the same share";
    EXPECT_NEAR(right.x + right.width, 200, 1e-9);

    // With room enough again they take their own size back.
    panel->setWidth(400);
    frames();
    EXPECT_DOUBLE_EQ(header.leftItems().width(), 120);
    EXPECT_DOUBLE_EQ(header.rightItems().width(), 100);
}

}  // namespace
}  // namespace controls
