/*
 * Ties a popup's life to its mediator: closing or disposing of the popup ends the mediator, and
 * removing the mediator takes the popup off the display.
 */
#include "gui/view/core/BasicPopupMediator.h"

#include "assets/Asset.h"

namespace gui {

void PopupMediatorBase::onRegister() {
    view().onAction.add(bind(this, &PopupMediatorBase::onAction));
    view().onClose.add(bind(this, &PopupMediatorBase::onClose));
    // When all pop-ups are removed at once, nobody closes this one.
    view().onDisposed.add(bind(this, &PopupMediatorBase::end));
}

void PopupMediatorBase::onRemove() {
    Popup& popup = view();
    popup.onAction.remove(bind(this, &PopupMediatorBase::onAction));
    popup.onClose.remove(bind(this, &PopupMediatorBase::onClose));
    // Must come before the popup is removed below, or its disposal could call end() again in the
    // middle of the removal.
    popup.onDisposed.remove(bind(this, &PopupMediatorBase::end));
    if (popup.parent()) popup.remove(true);
    if (const auto* interested = dynamic_cast<IAtlasInterested*>(&popup)) {
        assets::Asset::atlasDisinterest(interested->listAtlasInterest());
    }
}

}  // namespace gui
