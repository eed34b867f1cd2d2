#pragma once

#include "gui/components/core/Popup.h"
#include "gui/view/core/MediatorWithUser.h"

namespace gui {

/// What the mediators of all popups share; derive from `BasicPopupMediator<View>`. Removing the mediator closes the
/// popup and gives back the atlases that its show command took. Overrides of `onRegister` and `onRemove` call the base.
class PopupMediatorBase : public mvc::Mediator<Popup> {
protected:
    void onRegister() override;
    void onRemove() override;

    virtual void onAction() {}
    /// Ends the mediator, and so the popup.
    virtual void onClose() { end(); }

private:
    void end() { unmediate(view()); }
};

template <class View>
using BasicPopupMediator = MediatorFor<View, PopupMediatorBase>;

/// Base of the mediators of popups that show the user.
template <class View>
class BasicPopupMediatorWithUser : public FetchingUser<BasicPopupMediator<View>> {
protected:
    BasicPopupMediatorWithUser() : FetchingUser<BasicPopupMediator<View>>("popup-user") {}

    void onRemove() override {
        this->releaseUserLoader();
        PopupMediatorBase::onRemove();
    }
};

}  // namespace gui
