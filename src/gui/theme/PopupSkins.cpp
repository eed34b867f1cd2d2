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

constexpr auto SMALL_HEADER_STYLE = "small-panel-header";
constexpr double HEADER_HEIGHT = 23;
constexpr double FOOTER_HEIGHT = 35;
constexpr double SIDE_PADDING = 7;

/// The size is a share of the stage's.
struct Format {
    Size share;
    const char* headerStyle;
};

constexpr Format LARGE{{0.75, 0.8}, Panel::HEADER_STYLE};
constexpr Format SMALL{{0.666, 0.5}, SMALL_HEADER_STYLE};

struct PanelStyle {
    const char* name;
    Format format = LARGE;
    bool footer = true;
    LayoutData placement = centered();
    ScrollPolicy verticalScrolling = ScrollPolicy::Off;
};

constexpr PanelStyle DEFAULT_STYLE{""};
constexpr PanelStyle STYLES[] = {
    {.name = "small", .format = SMALL},
    {.name = "noFooter", .footer = false},
    {.name = "noFooterScrollVertically", .footer = false, .verticalScrolling = ScrollPolicy::On},
    {.name = "small_noFooter", .format = SMALL, .footer = false},
    {.name = "top", .placement = {.top = 10, .centerX = 0}},
};

Ref<LayoutGroup> makeFooter() {
    auto footer = make<LayoutGroup>(AnchorLayout{});
    footer->setHeight(FOOTER_HEIGHT);
    footer->setMinWidth(Dimensions::gridSize);
    footer->setMinHeight(Dimensions::gridSize);
    return footer;
}

void skinPanel(Panel& panel, const PanelStyle& style) {
    constexpr double GUTTER = Dimensions::gutterSize;
    panel.setScrollPolicy(ScrollPolicy::Off, style.verticalScrolling);
    panel.setPadding({GUTTER, SIDE_PADDING, style.footer ? 0 : GUTTER, SIDE_PADDING});
    panel.setOuterPadding(Insets::all(Dimensions::borderSize));
    panel.setHeaderStyleName(style.format.headerStyle);
    panel.setFooterFactory(style.footer ? &makeFooter : nullptr);
    panel.setLayoutData(style.placement);
    if (const auto* stage = display::Stage::current()) {
        panel.setSize(stage->stageWidth() * style.format.share.width, stage->stageHeight() * style.format.share.height);
    }
}

void skinHeader(Header& header) {
    header.setMinWidth(Dimensions::gridSize);
    header.setHeight(HEADER_HEIGHT);
    header.setGap(Dimensions::smallGutterSize);
    header.setTitleGap(Dimensions::smallGutterSize);
    header.setTitleFormat(Fonts::largeFormat_bold);
    header.setTitleEffect(TextRendererFactories::shadowRenderer());
}

void skinSmallHeader(Header& header) {
    skinHeader(header);
    header.setTitleFormat(Fonts::regularFormat_bold);
}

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
        if (!touchId_ || !event.touch(*this, {}, *touchId_)) {
            const Touch* began = event.touch(*this, TouchPhase::Began);
            touchId_ = began ? std::optional(began->id) : std::nullopt;
            return;
        }
        const Touch* ended = event.touch(*this, TouchPhase::Ended, *touchId_);
        if (!ended) return;
        touchId_.reset();
        if (ended->cancelled) return;
        onTouch.remove(bind(this, &DimOverlay::followTouch));
        closePopUps();
    }

    std::optional<int> touchId_;
};

}  // namespace

void PopupSkins::registerStyles() {
    Theme::setDefaultStyle<Panel>([](Panel& panel) { skinPanel(panel, DEFAULT_STYLE); });
    for (const auto& style : STYLES) {
        Theme::setStyle<Panel>(style.name, [&style](Panel& panel) { skinPanel(panel, style); });
    }
    Theme::setStyle<Header>(Panel::HEADER_STYLE, &skinHeader);
    Theme::setStyle<Header>(SMALL_HEADER_STYLE, &skinSmallHeader);
}

Ref<PopUpManager> PopupSkins::managerFactory() {
    return make<TindercragPopUpManager>();
}

Ref<DisplayObject> PopupSkins::skinOverlay() {
    return make<DimOverlay>();
}

}  // namespace gui
