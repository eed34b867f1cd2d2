/*
 * Styles pop-up panels and their headers, and supplies the pop-up manager and the dimming overlay.
 * Each panel skin starts from skinBase(), which sets scrolling, padding, footer, position and
 * size, and then overrides what differs, so skinBase() has to come first. The header style name
 * chosen there decides whether a panel's header is meant for the large or the small look. The
 * overlay follows one touch at a time and, when that touch ends on its own, closes the pop-ups
 * that permit it.
 */
#include "gui/theme/PopupSkins.h"

#include "gui/components/core/Popup.h"
#include "gui/components/core/TindercragPopUpManager.h"
#include "gui/theme/Colors.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/Fonts.h"
#include "platform/controls/Theme.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace gui {

namespace {

constexpr double HEADER_HEIGHT = 23;
constexpr double FOOTER_HEIGHT = 35;
constexpr double SIDE_PADDING = 7;

/// A panel's size is a share of the stage's.
constexpr Size LARGE{0.75, 0.8};
// Shares of the stage, not points: on a stage of 1200 by 600 a small panel is about 799 wide and
// 300 high.
constexpr Size SMALL{0.666, 0.5};
/// On a stage narrower than 16:9 a panel keeps the width that it has on a 16:9 stage of the same height, as far as
/// the screen's edges allow: its rows are laid out for that width. The fins of its title bar hang out of the panel on
/// either side (the header's picture), and they keep this margin to the edges.
constexpr double WIDEST_SHAPE = 16.0 / 9;
constexpr double HEADER_FINS = 16;
constexpr double NARROW_MARGIN = 4;

// Works out the width for a share of the stage. At 1024 by 768 and a share of 0.75, the plain
// share is 768 and the 16:9 width is 1024, but the edges allow 1024 - 2 * (16 + 4) = 984, so the
// panel gets 984. At 960 by 640 the 16:9 width of about 853 fits and is used.
double panelWidth(const display::Stage& stage, double share) {
    const double width = stage.stageWidth() * share;
    const double onWideStage = stage.stageHeight() * WIDEST_SHAPE * share;
    if (width >= onWideStage) return width;
    // The outer max keeps the plain share as the lower bound: on a very narrow stage the margins
    // would otherwise make the panel smaller than its share.
    return std::max(width, std::min(onWideStage, stage.stageWidth() - 2 * (HEADER_FINS + NARROW_MARGIN)));
}

Ref<LayoutGroup> makeFooter() {
    auto footer = make<LayoutGroup>(AnchorLayout{});
    footer->setHeight(FOOTER_HEIGHT);
    footer->setMinWidth(Dimensions::gridSize);
    footer->setMinHeight(Dimensions::gridSize);
    return footer;
}

/// What every panel starts from: no scrolling, and a footer.
void skinBase(Panel& panel, Size share, const char* headerStyle) {
    constexpr double GUTTER = Dimensions::gutterSize;
    panel.setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Off);
    // The order is top, right, bottom, left. The bottom is 0 because the footer sits there;
    // withoutFooter() puts the gutter back.
    panel.setPadding({GUTTER, SIDE_PADDING, 0, SIDE_PADDING});
    panel.setOuterPadding(Insets::all(Dimensions::borderSize));
    panel.setHeaderStyleName(headerStyle);
    panel.setFooterFactory(&makeFooter);
    panel.setLayoutData(centered());
    // The size is computed once, when the skin is applied. Without a current stage the panel keeps
    // the size it has.
    if (const auto* stage = display::Stage::current()) {
        panel.setSize(panelWidth(*stage, share.width), stage->stageHeight() * share.height);
    }
}

// Must run after skinBase(), which would set the footer and the zero bottom padding again.
void withoutFooter(Panel& panel) {
    constexpr double GUTTER = Dimensions::gutterSize;
    panel.setFooterFactory(nullptr);
    panel.setPadding({GUTTER, SIDE_PADDING, GUTTER, SIDE_PADDING});
}

}  // namespace

void PopupSkins::skin(Panel& panel) {
    skinBase(panel, LARGE, Panel::HEADER_STYLE);
}

void PopupSkins::skinTop(Panel& panel) {
    constexpr double TOP = 10;
    skinBase(panel, LARGE, Panel::HEADER_STYLE);
    // Replaces the centred layout data from skinBase(), so the panel is still centred across but
    // hangs from the top.
    panel.setLayoutData({.top = TOP, .centerX = 0});
}

void PopupSkins::skinSmall(Panel& panel) {
    skinBase(panel, SMALL, SMALL_HEADER_STYLE);
}

void PopupSkins::skinNoFooter(Panel& panel) {
    skinBase(panel, LARGE, Panel::HEADER_STYLE);
    withoutFooter(panel);
}

void PopupSkins::skinNoFooterScrollVertically(Panel& panel) {
    skinNoFooter(panel);
    panel.setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::On);
}

void PopupSkins::skinSmallNoFooter(Panel& panel) {
    skinBase(panel, SMALL, SMALL_HEADER_STYLE);
    withoutFooter(panel);
}

void PopupSkins::skinHeader(Header& header) {
    header.setMinWidth(Dimensions::gridSize);
    header.setHeight(HEADER_HEIGHT);
    header.setGap(Dimensions::smallGutterSize);
    header.setTitleGap(Dimensions::smallGutterSize);
    header.setTitleFormat(Fonts::largeFormat_bold);
    header.setTitleEffect(TextRendererFactories::shadowRenderer());
}

// Everything but the title's size is shared with skinHeader(): the format set last wins, giving 14
// points instead of 18.
void PopupSkins::skinSmallHeader(Header& header) {
    skinHeader(header);
    header.setTitleFormat(Fonts::regularFormat_bold);
}

namespace {

// A Popup decides for itself through closableByOverlay() and stays open if that is false. Any
// other kind of pop-up has no such say and is removed.
void closePopUps() {
    auto& manager = PopUpManager::instance();
    for (const auto& popUp : manager.popUps()) {
        auto* popup = dynamic_cast<Popup*>(popUp.get());
        if (!popup) {
            manager.removePopUp(*popUp, true);
        } else if (popup->closableByOverlay()) {
            popup->remove(true);
            popup->onClose.execute();
        }
    }
}

class DimOverlay final : public display::Quad {
public:
    DimOverlay() : Quad(SIZE, SIZE, Colors::black) {
        setAlpha(ALPHA);
        onTouch.add(bind(this, &DimOverlay::followTouch));
    }

private:
    static constexpr double SIZE = 10;
    static constexpr double ALPHA = 0.5;

    void followTouch(TouchEvent& event) {
        // With no touch being followed, or once the followed one is gone from the event, look for
        // a touch that begins on the overlay. A finger that went down elsewhere and slid here is
        // therefore not taken for a tap.
        if (!touchId_ || !event.touch(*this, {}, *touchId_)) {
            const Touch* began = event.touch(*this, TouchPhase::Began);
            touchId_ = began ? std::optional(began->id) : std::nullopt;
            return;
        }
        const Touch* ended = event.touch(*this, TouchPhase::Ended, *touchId_);
        if (!ended) return;
        touchId_.reset();
        // A cancelled touch is not a tap: the pop-ups stay, and the next touch can start afresh
        // because the id is already cleared.
        if (ended->cancelled) return;
        onTouch.remove(bind(this, &DimOverlay::followTouch));
        closePopUps();
    }

    std::optional<int> touchId_;
};

}  // namespace

Ref<PopUpManager> PopupSkins::managerFactory() {
    return make<TindercragPopUpManager>();
}

// Each call makes a new overlay, so the touch being followed is not shared between overlays.
Ref<DisplayObject> PopupSkins::skinOverlay() {
    return make<DimOverlay>();
}

}  // namespace gui
