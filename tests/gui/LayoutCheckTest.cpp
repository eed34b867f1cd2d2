#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/map/MapLocators.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "kernel/resources/ResourceManager.h"
#include "platform/controls/Button.h"
#include "platform/controls/Callout.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/Label.h"
#include "platform/controls/LayoutGroup.h"
#include "platform/controls/Panel.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/scroll/List.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/gpu/Bitmap.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"

namespace gui {
namespace {

using controls::Label;
using controls::LayoutGroup;
using support::LayoutFaultKind;

constexpr auto LONG_TEXT = "A text far too long for its box";

/// An item of a list drawn in two layers, each part a box of the item's size: what each part holds is its own.
class TwoLayerProvider : public ILayerListProvider {
public:
    Object* vo() const override { return vo_.get(); }
    void setVo(Object* vo) override { vo_ = vo; }
    void destructor() override { vo_ = nullptr; }

private:
    Ref<Object> vo_;
};

/// As a chest's reward: a pill of 60 x 20 stretched by its nine-slice grid beneath, and the item's text in the layer
/// above, centred on the pill.
class PillProvider final : public TwoLayerProvider {
public:
    static constexpr double WIDTH = 60;
    static constexpr double HEIGHT = 20;

    Ref<DisplayObject> createContent(int layerIndex) override {
        auto box = make<LayoutGroup>(controls::AnchorLayout{});
        box->setSize(WIDTH, HEIGHT);
        if (layerIndex == 0) {
            auto pill =
                box->add<controls::ImageLoader>(controls::LayoutData{.top = 0, .right = 0, .bottom = 0, .left = 0},
                                                display::Texture::fromColor(12, 12, 0xFF3060C0).get());
            pill->setMaintainAspectRatio(false);
            pill->setScale9Grid(display::Rect{4, 4, 4, 4});
        } else {
            box->add<Label>(controls::LayoutData{.centerX = 0, .centerY = 0}, "", text);
        }
        return box;
    }

    static inline std::string text;
};

struct Item final : Object {};

/// A filter's tab: a toggle button of 25 x 25 beneath, and its label centred in the layer above.
class TabProvider final : public TwoLayerProvider {
public:
    static constexpr double SIZE = 25;

    Ref<DisplayObject> createContent(int layerIndex) override {
        auto cell = make<LayoutGroup>(controls::AnchorLayout{});
        cell->setSize(SIZE, SIZE);
        if (layerIndex == 0) {
            cell->add<controls::ToggleButton>(controls::LayoutData{.top = 0, .right = 0, .bottom = 0, .left = 0})
                ->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF3060C0).get());
        } else {
            cell->add<Label>(controls::LayoutData{.centerX = 0, .centerY = 0}, "", text);
        }
        return cell;
    }

    static inline std::string text;
};

/// A shop's tile of 80 x 40: its plate beneath, and above it a ribbon of 40 x 10 stretched by its nine-slice grid at
/// its upper right corner, with its right end `overhang` points beyond the tile's edge.
class RibbonProvider final : public TwoLayerProvider {
public:
    static constexpr double WIDTH = 80;

    Ref<DisplayObject> createContent(int layerIndex) override {
        auto tile = make<LayoutGroup>(controls::AnchorLayout{});
        tile->setSize(WIDTH, 40);
        if (layerIndex == 0) {
            tile->add<display::Quad>(WIDTH, 40, 0x304060);
        } else {
            auto ribbon = tile->add<controls::ImageLoader>(display::Texture::fromColor(12, 12, 0xFFC03030).get());
            ribbon->setName("ribbon");
            ribbon->setMaintainAspectRatio(false);
            ribbon->setScale9Grid(display::Rect{4, 4, 4, 4});
            ribbon->setSize(40, 10);
            ribbon->setPosition(WIDTH - 40 + overhang, 5);
        }
        return tile;
    }

    static inline double overhang = 0;
};

/// A row of a drop-down's list: a name of 60 x 13, as a language in the settings.
class NameRowProvider final : public TwoLayerProvider {
public:
    static constexpr double WIDTH = 60;
    static constexpr double HEIGHT = 13;

    Ref<DisplayObject> createContent(int layerIndex) override {
        auto row = make<LayoutGroup>(controls::AnchorLayout{});
        row->setSize(WIDTH, HEIGHT);
        if (layerIndex == 1) row->add<Label>(controls::LayoutData{.left = 2, .centerY = 0}, "small_bold", "Lietuvių");
        return row;
    }
};

/// A drop-down that opens downward with two rows of names in a list of `margin` points on each side, whose height
/// holds the margins when `withMargins`; open and at rest.
Ref<DropDownLayerList> openDropDown(LayoutGroup& parent, bool withMargins) {
    constexpr double MARGIN = 3;
    auto dropDown =
        parent.add<DropDownLayerList>(controls::LayoutData{.top = 20, .left = 20}, &LayerList::provide<NameRowProvider>,
                                      2, controls::VerticalLayout{.padding = controls::Insets::all(MARGIN)});
    dropDown->setSize(NameRowProvider::WIDTH + 2 * MARGIN + 4, 20);
    dropDown->list().setData({make<Item>(), make<Item>()});
    dropDown->list().setSize(NameRowProvider::WIDTH + 2 * MARGIN,
                             2 * NameRowProvider::HEIGHT + (withMargins ? 2 * MARGIN : 0));
    dropDown->validate();
    dropDown->open();
    return dropDown;
}

/// A card of a list, 70 x 100, with its price tag of 30 x 14 near its lower right corner, 8 points from the side, and
/// the coin at the tag's right end reaching `overhang` points past it.
void pricedTile(LayoutGroup& parent, double overhang) {
    auto tile = parent.add<controls::ItemRenderer>();
    tile->setPosition(20, 20);
    tile->setSize(70, 100);
    auto tag = tile->add<LayoutGroup>();
    tag->setName("priceTag");
    tag->setPosition(32, 70);
    tag->setSize(30, 14);
    tag->add<display::Quad>(30, 14, 0x202040);
    tag->add<display::Quad>(14, 14, 0xFFC020)->setPosition(16 + overhang, 0);
}

/// A card of 80 x 100 framed by a stretched picture, as a monster's frame, with a button of 60 x 16 near its foot
/// whose coin reaches `overhang` points past the button's right edge, 4 points within the card's.
Ref<ResourceButton> pricedButtonOnACard(LayoutGroup& parent, double overhang) {
    auto card = parent.add<LayoutGroup>(controls::AnchorLayout{});
    card->setName("card");
    auto frame = make<controls::ImageLoader>(display::Texture::fromColor(12, 12, 0xFF3060C0).get());
    frame->setMaintainAspectRatio(false);
    frame->setScale9Grid(display::Rect{4, 4, 4, 4});
    card->setBackgroundSkin(frame.get());
    card->setPosition(40, 40);
    card->setSize(80, 100);
    auto button = card->add<ResourceButton>(controls::LayoutData{.right = 4, .bottom = 6});
    button->setTagsOverhang(overhang);
    button->setLabel("Train");
    button->setSize(60, 16);
    button->resource("free", 360);
    return button;
}

Ref<LayoutGroup> footerOf20() {
    auto footer = make<LayoutGroup>(controls::AnchorLayout{});
    footer->setHeight(20);
    return footer;
}

/// The checker on a plain stage, with one fault planted at a time.
class LayoutCheckTest : public support::GuiFixture {
public:
    LayoutCheckTest() {
        root = stage->add<LayoutGroup>();
        root->setSize(stage->stageWidth(), stage->stageHeight());
    }

    Ref<Label> label(display::Container& parent, const std::string& text, double x, double y) {
        auto made = make<Label>("", text);
        parent.addChild(*made);
        made->setPosition(x, y);
        return made;
    }

    /// An image of 100 x 100 points whose texture has pixels only in the 20 x 20 at (40, 60) of its box, as an atlas
    /// picture trimmed to what it draws.
    Ref<display::Image> trimmedImage(display::Container& parent, double x, double y) {
        const auto page = display::Texture::fromBitmap(gpu::Bitmap(20, 20, 0xFF00FF00));
        const auto texture =
            make<display::Texture>(page->page(), 1, display::Rect{0, 0, 20, 20}, display::Rect{-40, -60, 100, 100});
        auto image = make<display::Image>(texture.get());
        parent.addChild(*image);
        image->setPosition(x, y);
        return image;
    }

    /// A map over the whole stage with the player's marker at the point of its content, as a square of 20 x 20 (the
    /// marker's own pictures come with the continent's atlas); with more than one view, a picture three views wide and
    /// that many views high to scroll over.
    Ref<MapScreen> mapWithMarker(LayoutGroup& parent, double x, double y, double views = 1) {
        auto map = parent.add<MapScreen>();
        map->setSize(stage->stageWidth(), stage->stageHeight());
        if (views > 1) map->add<display::Quad>(3 * stage->stageWidth(), views * stage->stageHeight(), 0x204080);
        map->validate();
        for (const auto& picture : map->locator().children()) picture->setVisible(false);
        map->locator().setAlpha(1);
        map->locator().add<display::Quad>(20, 20, 0x00FF00);
        map->locator().setPosition(x, y);
        return map;
    }

    std::vector<support::LayoutFault> faults() {
        advance(100);
        return support::findLayoutFaults(*stage, keys);
    }

    const support::BundleKeys keys;
    Ref<LayoutGroup> root;
};

/// A screen that is laid out well: texts side by side, texts on their plates, a ribbon on a button, a text on its
/// shadow, a picture whose empty border reaches over the edge, a tile of a list with its text inside and its "New!"
/// tag half out of its upper edge, a short text on the pill that its list item draws beneath it, a short word on its
/// tab, a ribbon within its tile's corner, a field that scrolls a long name typed into it, and a short line in its
/// callout's frame.
TEST_F(LayoutCheckTest, FindsNothingInASoundLayout) {
    label(*root, "Level 3", 10, 10);
    label(*root, "Rank", 100, 10);
    root->add<display::Quad>(200, 40)->setPosition(10, 60);
    label(*root, "On its plate", 20, 70);
    auto group = root->add<LayoutGroup>();
    group->setBackgroundSkin(make<display::Quad>(10, 10).get());
    group->setPosition(10, 120);
    group->setSize(200, 40);
    label(*group, "Inside its group", 5, 5);
    auto button = root->add<controls::Button>();
    button->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF0000).get());
    button->setPosition(250, 10);
    button->setSize(80, 40);
    label(*root, "Soon", 260, 40);
    label(*root, "Shadowed", 10, 170);
    label(*root, "Shadowed", 12, 172);
    trimmedImage(*root, 340, -50);
    auto tile = root->add<controls::ItemRenderer>();
    tile->setPosition(250, 100);
    tile->setSize(120, 60);
    label(*tile, "Charges 2", 5, 20);
    auto tag = tile->add<LayoutGroup>();
    tag->setName("newTag");
    tag->setPosition(5, -8);
    label(*tag, "New!", 0, 0);
    PillProvider::text = "52-91";
    auto pills = root->add<LayerList>(&LayerList::provide<PillProvider>, 2);
    pills->setPosition(250, 200);
    pills->setData({make<Item>()});
    TabProvider::text = "All";
    auto tabs = root->add<LayerList>(&LayerList::provide<TabProvider>, 2);
    tabs->setPosition(340, 100);
    tabs->setData({make<Item>()});
    RibbonProvider::overhang = 0;
    auto tiles = root->add<LayerList>(&LayerList::provide<RibbonProvider>, 2);
    tiles->setPosition(340, 180);
    tiles->setData({make<Item>()});
    auto field = root->add<controls::TextInput>();
    field->setPosition(10, 200);
    field->setSize(60, 20);
    field->setText("A name typed longer than its field");
    auto callout = root->add<controls::Callout>();
    callout->setBackgroundSkin(make<display::Quad>(10, 10, 0x203040).get());
    callout->setPosition(100, 226);
    callout->setSize(90, 22);
    label(*callout, "Ready", 8, 4);
    EXPECT_EQ(faults(), std::vector<support::LayoutFault>{}) << describe(faults());
}

/// Price tags and a drop-down's rows within the rims of their frames: a card's tag and coin, a button's tags on a card,
/// and the rows of an open list whose height holds its margins.
TEST_F(LayoutCheckTest, FindsNothingOnTheRimsOfSoundFrames) {
    const std::pair<const char*, std::function<void(LayoutGroup&)>> sound[] = {
        {"a card's price tag", [](LayoutGroup& root) { pricedTile(root, 0); }},
        {"a button's price tag on a card", [](LayoutGroup& root) { pricedButtonOnACard(root, 0); }},
        {"a drop-down's rows", [](LayoutGroup& root) { openDropDown(root, true); }},
    };
    for (const auto& [what, plant] : sound) {
        SCOPED_TRACE(what);
        root->removeChildren(true);
        plant(*root);
        advance(1000);
        EXPECT_EQ(faults(), std::vector<support::LayoutFault>{}) << describe(faults());
    }
}

struct Planted {
    const char* what;
    LayoutFaultKind kind;
    /// Plants the fault and returns the text that names its control.
    std::function<std::string(LayoutCheckTest&, LayoutGroup&)> plant;
};

TEST_F(LayoutCheckTest, NamesTheControlOfEachPlantedFault) {
    const Planted planted[] = {
        {"a label narrower than its text", LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, LONG_TEXT, 10, 10)->setWidth(40);
             return LONG_TEXT;
         }},
        {"a text that runs out of its button", LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             auto button = root.add<controls::Button>();
             button->setPosition(10, 10);
             button->setSize(50, 20);
             test.label(*button, LONG_TEXT, 2, 2);
             return LONG_TEXT;
         }},
        {"a text that runs out of its list tile", LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             auto tile = root.add<controls::ItemRenderer>();
             tile->setPosition(10, 10);
             tile->setSize(50, 40);
             test.label(*tile, LONG_TEXT, 2, 10)->setName("charges");
             return "Label 'charges'";
         }},
        {"a line that its group lets grow past the callout's frame, within its own label",
         LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             auto callout = root.add<controls::Callout>();
             callout->setBackgroundSkin(make<display::Quad>(10, 10, 0x203040).get());
             callout->setPosition(20, 20);
             callout->setSize(90, 60);
             auto facts = callout->add<LayoutGroup>();
             facts->setPosition(8, 8);
             test.label(*facts, LONG_TEXT, 0, 0)->setName("cooldown");
             return "Label 'cooldown'";
         }},
        {"a text cut off by a clip", LayoutFaultKind::TextCutOff,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             auto window = root.add<display::Container>();
             window->setClipRect(display::Rect{0, 0, 100, 20});
             window->setPosition(10, 10);
             test.label(*window, "Cut in half", 5, 12);
             return "Cut in half";
         }},
        {"two labels over one another", LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, "Opponent's name", 10, 10);
             test.label(root, "Buffs", 40, 14);
             return "Buffs";
         }},
        {"one text twice, the second halfway over the first", LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, "Level 3", 10, 10);
             test.label(root, "Level 3", 25, 10)->setName("second");
             return "Label 'second'";
         }},
        {"a button over a text", LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, "Opponent's name", 10, 10);
             auto button = root.add<controls::Button>();
             button->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF0000).get());
             button->setPosition(40, 12);
             button->setSize(30, 30);
             return "Opponent's name";
         }},
        {"two buttons in one place", LayoutFaultKind::Overlap,
         [](LayoutCheckTest&, LayoutGroup& root) {
             for (const double x : {40.0, 60.0}) {
                 auto button = root.add<controls::Button>();
                 button->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF0000).get());
                 button->setName(x == 40 ? "below" : "above");
                 button->setPosition(x, 12);
                 button->setSize(30, 30);
             }
             return "Button 'above'";
         }},
        {"a text that runs out of the pill that its item draws for it in a layer below", LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest&, LayoutGroup& root) {
             PillProvider::text = "Possible monsters";
             auto list = root.add<LayerList>(&LayerList::provide<PillProvider>, 2);
             list->setPosition(80, 20);
             list->setData({make<Item>()});
             return "Possible monsters";
         }},
        {"two cards of one kind, the second over a third of the first", LayoutFaultKind::Overlap,
         [](LayoutCheckTest&, LayoutGroup& root) {
             for (const double x : {20.0, 60.0}) {
                 auto card = root.add<controls::ItemRenderer>();
                 card->setName(x == 20 ? "first" : "second");
                 card->setPosition(x, 20);
                 card->setSize(60, 80);
                 card->add<display::Quad>(60, 80, 0x808080);
             }
             return "ItemRenderer 'second'";
         }},
        {"a button over the player's marker at the map's lower edge, which no scroll uncovers",
         LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.mapWithMarker(root, 100, test.stage->stageHeight() - 25);
             auto button = root.add<controls::Button>();
             button->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF0000).get());
             button->setName("menu");
             button->setPosition(90, test.stage->stageHeight() - 40);
             button->setSize(40, 40);
             return "Button 'menu'";
         }},
        {"a button over the player's marker where the map rests, though a scroll further down would uncover it",
         LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             const double height = test.stage->stageHeight();
             // A picture three views high, scrolled a view down, with room to scroll on.
             auto map = test.mapWithMarker(root, 100, 2 * height - 25, 3);
             map->scrollToPosition(0, height);
             auto button = root.add<controls::Button>();
             button->setBackgroundSkin(make<display::Quad>(10, 10, 0xFF0000).get());
             button->setName("menu");
             button->setPosition(90, height - 40);
             button->setSize(40, 40);
             return "Button 'menu'";
         }},
        {"a bar that opens a screen when tapped, over the player's marker where the map rests",
         LayoutFaultKind::Overlap,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.mapWithMarker(root, 100, 100);
             // A counter, not a button, that a decorator makes tappable, as the level bar that opens the avatar.
             auto bar = make<LayoutGroup>();
             bar->add<display::Quad>(80, 20, 0xFF0000);
             bar->setSize(80, 20);
             auto decorator = make<PushDecorator>(*bar);
             decorator->triggerEvent();
             decorator->setName("avatar");
             decorator->setPosition(90, 90);
             root.addChild(*decorator);
             return "'avatar'";
         }},
        {"a label wider than the tab that its item draws for it in a layer below", LayoutFaultKind::TextOverflow,
         [](LayoutCheckTest&, LayoutGroup& root) {
             TabProvider::text = "Alles";
             auto list = root.add<LayerList>(&LayerList::provide<TabProvider>, 2);
             list->setPosition(80, 20);
             list->setData({make<Item>()});
             return "Alles";
         }},
        {"a ribbon that reaches out of its tile at the side", LayoutFaultKind::OutOfTile,
         [](LayoutCheckTest&, LayoutGroup& root) {
             RibbonProvider::overhang = 4;
             auto list = root.add<LayerList>(&LayerList::provide<RibbonProvider>, 2);
             list->setPosition(80, 20);
             list->setData({make<Item>()});
             return "'ribbon'";
         }},
        {"the coin of a card's price tag on the rim of the card", LayoutFaultKind::OnBorder,
         [](LayoutCheckTest&, LayoutGroup& root) {
             pricedTile(root, 7);
             return "'priceTag'";
         }},
        {"the coin of a button's price tag past the frame of the card that holds the button", LayoutFaultKind::OnBorder,
         [](LayoutCheckTest&, LayoutGroup& root) {
             pricedButtonOnACard(root, ResourceButton::TAGS_OVERHANG);
             return "ResourceComponent 'free'";
         }},
        {"a drop-down's last row on the rim of its list, which leaves out the margins", LayoutFaultKind::OnBorder,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             openDropDown(root, false);
             test.advance(1000);
             return "DropDownLayerList";
         }},
        {"a box in a popup's footer, on the frame at the popup's side", LayoutFaultKind::OnBorder,
         [](LayoutCheckTest&, LayoutGroup& root) {
             auto popup = root.add<controls::Panel>();
             popup->setPadding({0, 12, 0, 12});
             popup->setFooterFactory(&footerOf20);
             popup->setPosition(20, 20);
             popup->setSize(200, 120);
             popup->validate();
             auto box = popup->footer()->add<LayoutGroup>(controls::LayoutData{.left = 0, .centerY = 0});
             box->setName("tick");
             box->add<display::Quad>(14, 14, 0xFFFFFF);
             return "'tick'";
         }},
        {"a floating text of a fight still on show, with no fight on the screen", LayoutFaultKind::LeftOver,
         [](LayoutCheckTest&, LayoutGroup& root) {
             auto text = make<CombatInfoAnimation>("Critical! 45", "", 1, 2000);
             root.addChild(*text);
             text->setPosition(100, 100);
             text->start();
             return "CombatInfoAnimation";
         }},
        {"a bundle key shown as the text", LayoutFaultKind::RawKey,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, "leaderboardPopupTitle", 10, 10);
             return "leaderboardPopupTitle";
         }},
        {"an image whose texture is missing", LayoutFaultKind::MissingTexture,
         [](LayoutCheckTest&, LayoutGroup& root) {
             root.addChild(*assets::Asset::getImage("hud/bkg/no_such_picture"));
             return "AtlasImage";
         }},
        {"a trimmed picture whose pixels reach over the edge", LayoutFaultKind::OffStage,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.trimmedImage(root, 340, -70);
             return "Image";
         }},
        {"a text beyond the stage's edge", LayoutFaultKind::OffStage,
         [](LayoutCheckTest& test, LayoutGroup& root) {
             test.label(root, "Half gone", -25, 10);
             return "Half gone";
         }},
    };
    for (const Planted& each : planted) {
        SCOPED_TRACE(each.what);
        root->removeChildren(true);
        const std::string control = each.plant(*this, *root);
        const auto found = faults();
        // Each planted fault is told on its own, so that a checker blind to one still shows what it makes of the rest.
        EXPECT_EQ(found.size(), 1u) << describe(found);
        if (found.size() != 1) continue;
        EXPECT_EQ(found.front().kind, each.kind) << describe(found);
        EXPECT_NE(found.front().control.find(control), std::string::npos) << describe(found);
    }
}

/// A panel that does not scroll, as a popup's, with a row of two headlines centred in it: the row is wider than the
/// panel, which cuts both ends off. Nothing scrolls them into view.
TEST_F(LayoutCheckTest, FindsTheTextsThatAPanelWhichDoesNotScrollCutsAtItsSides) {
    auto panel =
        root->add<controls::ScrollContainer>(controls::VerticalLayout{.horizontalAlign = controls::HAlign::Center});
    panel->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::Off);
    panel->setPosition(40, 40);
    panel->setSize(160, 60);
    auto row = panel->add<LayoutGroup>(controls::HorizontalLayout{.gap = 80});
    label(*row, "First day in a row", 0, 0);
    label(*row, "Next in 5h 09min", 0, 0);
    const auto found = faults();
    ASSERT_EQ(found.size(), 2u) << describe(found);
    for (const auto& fault : found) EXPECT_EQ(fault.kind, LayoutFaultKind::TextCutOff) << describe(found);
    EXPECT_NE(found.front().control.find("First day in a row"), std::string::npos) << describe(found);

    // The same row, narrowed to the panel, shows both whole.
    row->setLayout(controls::HorizontalLayout{.gap = 4});
    row->removeChildren(true);
    label(*row, "First day", 0, 0);
    label(*row, "Next in 5h", 0, 0);
    EXPECT_EQ(faults(), std::vector<support::LayoutFault>{}) << describe(faults());
}

/// A row of a board, as a list shows it: a name at the left, and the level and the score in columns at the right. A
/// long name runs into the level's column.
TEST_F(LayoutCheckTest, FindsANameThatRunsIntoTheNextColumnOfItsRow) {
    auto row = root->add<controls::ItemRenderer>(controls::AnchorLayout{});
    row->setPosition(10, 40);
    row->setSize(300, 20);
    auto name = row->add<Label>(controls::LayoutData{.left = 40, .centerY = 0}, "", "WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM");
    row->add<Label>(controls::LayoutData{.right = 70, .centerY = 0}, "", "12");
    row->add<Label>(controls::LayoutData{.right = 10, .centerY = 0}, "", "2100");
    const auto found = faults();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().kind, LayoutFaultKind::Overlap) << describe(found);
    EXPECT_NE(found.front().control.find("\"12\""), std::string::npos) << describe(found);

    // Shrunk to the room before the level's column, the name leaves it free.
    name->validate();
    name->setScale((300 - 40 - 70 - 20) / name->width());
    EXPECT_EQ(faults(), std::vector<support::LayoutFault>{}) << describe(faults());
}

/// A list that scrolls down brings back the rows that its edge cuts at the top or the bottom, but no row's text that
/// it cuts at a side.
TEST_F(LayoutCheckTest, ForgivesAScrollingListOnlyTheCutsAlongItsScrolling) {
    auto list = root->add<controls::ScrollContainer>(controls::VerticalLayout{});
    list->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::On);
    list->setPosition(40, 40);
    list->setSize(100, 50);
    for (const char* row : {"Row one", "Row two", "Row three", "Row four"}) list->add<Label>("", row);
    EXPECT_EQ(faults(), std::vector<support::LayoutFault>{}) << "rows cut at the bottom: " << describe(faults());

    list->add<Label>("", "A row far too wide for the list");
    list->scrollToPosition(0, 1000);
    const auto found = faults();
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found.front().kind, LayoutFaultKind::TextCutOff);
    EXPECT_NE(found.front().control.find("far too wide"), std::string::npos) << describe(found);
}

/// Cards in rows whose rims touch, in a list scrolled until only a sliver of the first row shows: the sliver lies all
/// under the next row's rim, which hides none of the card; a row over a third of the one before still does.
TEST_F(LayoutCheckTest, WeighsACardsOverlapAgainstTheWholeCardInAScrolledList) {
    for (const double gap : {-2.0, -30.0}) {
        SCOPED_TRACE(gap);
        root->removeChildren(true);
        auto list = root->add<controls::ScrollContainer>(controls::VerticalLayout{.gap = gap});
        list->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::On);
        list->setPosition(40, 40);
        list->setSize(100, 100);
        for (const char* name : {"first", "second", "third", "fourth"}) {
            auto card = list->add<controls::ItemRenderer>();
            card->setName(name);
            card->setSize(60, 80);
            card->add<display::Quad>(60, 80, 0x808080);
        }
        list->validate();
        // The first row's foot shows a point more than the rim that the second lays over it.
        list->scrollToPosition(0, 80 + gap - 3);
        const auto found = faults();
        if (gap > -10) {
            EXPECT_EQ(found, std::vector<support::LayoutFault>{}) << describe(found);
        } else {
            ASSERT_FALSE(found.empty());
            EXPECT_EQ(found.front().kind, LayoutFaultKind::Overlap) << describe(found);
        }
    }
}

TEST_F(LayoutCheckTest, TellsOfTexturesAndTextsAskedForInVain) {
    support::ContentWatch watch;
    root->addChild(*assets::Asset::getImage("hud/bkg/no_such_picture"));
    EXPECT_EQ(kernel::localized("ui", "noSuchText"), "");
    advance(100);
    const auto missing = watch.take();
    ASSERT_EQ(missing.size(), 2u) << describe(missing);
    EXPECT_EQ(missing[0].kind, LayoutFaultKind::MissingTexture);
    EXPECT_NE(missing[0].control.find("no_such_picture"), std::string::npos);
    EXPECT_EQ(missing[1].kind, LayoutFaultKind::MissingText);
    EXPECT_NE(missing[1].control.find("noSuchText"), std::string::npos);
    EXPECT_TRUE(watch.take().empty()) << "each is told once";
}

}  // namespace
}  // namespace gui
