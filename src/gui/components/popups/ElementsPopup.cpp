/*
 * Sets a localized description and a picture of the element cycle side by side, each with half the
 * width and the full height.
 */
#include "gui/components/popups/ElementsPopup.h"

#include "gui/components/text/MultiLineLabel.h"

namespace gui {

namespace {

constexpr double GAP = 10;

}  // namespace

ElementsPopup::ElementsPopup() : PopupNoFooter(localized("ui", "elementPopupTitle")) {}

void ElementsPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(HorizontalLayout{
        .gap = GAP, .padding = Insets::all(GAP), .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    description_ = make<MultiLineLabel>("small", HAlign::Center, VAlign::Middle);
    place(*description_, percent(50, 100));
    add<AtlasImageLoader>(percent(50, 100), "hud/frg/elements_cycle_big");
    // Fills in the description by the same path that a later change of language takes.
    localesChanged();
}

void ElementsPopup::localesChanged() {
    setTitle(localized("ui", "elementPopupTitle"));
    // The title can be set at any time, but the label exists only after initialize().
    if (description_) description_->setText(localized("ui", "elementsDescription"));
}

}  // namespace gui
