#pragma once

#include "gui/components/core/Screen.h"
#include "gui/view/core/MediatorWithUser.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// What the mediators of all `Screen`s share; derive from `BasicScreenMediator<View>`. It closes the screen on back,
/// opens the shop from the balances, and holds the screen's atlases and the ambient sound only while the screen is
/// visible or about to be. Overrides of `onRegister` and `onRemove` call the base.
class ScreenMediatorBase : public MediatorWithUser<Screen> {
protected:
    virtual std::string screenID() const = 0;

    void onRegister() override;
    void onRemove() override;

    virtual void removeScreen();
    virtual void onBalance(kernel::CurrencyE currency);
    /// Called for the mediator's own screen only. The base versions withdraw and offer its reward targets.
    virtual void handleHidden();
    virtual void handleShown();

    /// False while the screen is covered and has let its atlases go.
    bool active() const { return active_; }

private:
    void addOwnScreenHandler(Message<std::string> message, void (ScreenMediatorBase::*handler)());
    void handleInactive();
    void handleReactive();
    void handleBounce() { view().backButtonBounce(); }
    void reportReactivated();
    void stopListeningToHeader();
    void holdAmbient();
    void releaseAmbient();

    bool active_ = true;
    bool holdsAmbient_ = false;
    runtime::Timer ambientRelease_;
};

template <class View>
using BasicScreenMediator = MediatorFor<View, ScreenMediatorBase>;

}  // namespace gui
