#include "gui/theme/TindercragTheme.h"

#include "gui/components/core/Callout.h"
#include "gui/theme/Dimensions.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/PopupSkins.h"
#include "gui/theme/skins.h"

namespace gui {

TindercragTheme::TindercragTheme() {
    Fonts::initialize();
    PopUpManager::setOverlayFactory(&PopupSkins::skinOverlay);
    Callout::setStagePadding(Dimensions::smallGutterSize);
    Callout::setFactory(&Callout::calloutFactory);

    ButtonSkins::registerStyles();
    LabelSkins::registerStyles();
    ProgressBarSkins::registerStyles();
    ScrollerSkins::registerStyles();
    PopupSkins::registerStyles();
    ScreenSkins::registerStyles();
    CalloutSkins::registerStyles();
}

}  // namespace gui
