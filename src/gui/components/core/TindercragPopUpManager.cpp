/*
 * Extends the pop-up manager with bookkeeping, sounds and atlas loading. `addPopUp()` reports a
 * popup first, then shows it either directly or from a callback once its atlases are there.
 * `popUpRemoved()` undoes this: it lowers the count, stops the ambient sound and gives the atlases
 * back. Callouts get sounds, but are neither counted nor reported.
 */
#include "gui/components/core/TindercragPopUpManager.h"

#include "assets/Asset.h"
#include "gui/components/core/Popup.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Screens.h"
#include "platform/controls/Callout.h"

namespace gui {

using kernel::Popups;

namespace {

/// The name of the pop-up's ambient sound, and the prefix of its other two. Empty for a silent one.
std::string soundOf(const DisplayObject& popUp) {
    if (dynamic_cast<const Popup*>(&popUp)) return "popup";
    return dynamic_cast<const controls::Callout*>(&popUp) ? "callout" : "";
}

assets::AtlasList atlasesOf(const DisplayObject& popUp) {
    // The inner cast lets popups alone through, and the outer one accepts its null. A callout
    // therefore yields an empty list, as does a popup that declares no atlas interest.
    const auto* interested = dynamic_cast<const IAtlasInterested*>(dynamic_cast<const Popup*>(&popUp));
    return interested ? interested->listAtlasInterest() : assets::AtlasList{};
}

void reportOpened(const Popup& popup) {
    Popups::adjustAmount(1);
    Popups::CURRENT = popup.className();
    kernel::Logger::addPopup(popup.className());
    kernel::Dudiz::hook().popup(kernel::Screens::CURRENT, popup.className());
}

}  // namespace

void TindercragPopUpManager::addPopUp(DisplayObject& popUp, bool isModal, bool isCentered,
                                      OverlayFactory overlayFactory) {
    if (isPopUp(popUp)) return;
    if (const auto* popup = dynamic_cast<Popup*>(&popUp)) reportOpened(*popup);

    // The callback may run long after this call returns, so it holds a reference that keeps the
    // pop-up alive until then.
    const Callback<> show = bind(this, [=, this, held = Ref(popUp)] {
        if (const std::string sound = soundOf(*held); !sound.empty()) {
            GuiSounds::playUI(sound + "_creation");
            GuiSounds::playAmbient(sound);
        }
        PopUpManager::addPopUp(*held, isModal, isCentered, overlayFactory);
    });
    const auto atlases = atlasesOf(popUp);
    if (atlases.empty()) return show();
    assets::Asset::atlasInterest(show, atlases);
}

void TindercragPopUpManager::removeAllPopUps(bool dispose) {
    Popups::adjustAmount(-Popups::amount());
    PopUpManager::removeAllPopUps(dispose);
}

void TindercragPopUpManager::popUpRemoved(DisplayObject& popUp) {
    if (dynamic_cast<Popup*>(&popUp)) {
        Popups::adjustAmount(-1);
        Popups::CURRENT.clear();
    }
    if (const std::string sound = soundOf(popUp); !sound.empty()) {
        GuiSounds::playUI(sound + "_destruction");
        GuiSounds::stopAmbient(sound);
    }
    // The list is asked for again here, not stored by `addPopUp()`, so it has to match the one for
    // which interest was declared.
    if (const auto atlases = atlasesOf(popUp); !atlases.empty()) assets::Asset::atlasDisinterest(atlases);
}

}  // namespace gui
