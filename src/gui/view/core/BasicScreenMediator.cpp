/*
 * Manages what a screen holds while it is in use: its header handlers, its atlases and the ambient
 * sound. Messages about screens reach every screen mediator, so each handler first compares the id
 * with its own. Going inactive releases the atlases at once and the sound after a delay; becoming
 * reactive takes both back and then reports the screen as reactivated.
 */
#include "gui/view/core/BasicScreenMediator.h"

#include "assets/Asset.h"
#include "gui/utils/GuiSounds.h"

namespace gui {

namespace {

constexpr auto AMBIENT_SOUND = "screen";
/// Long enough for the next screen to ask for the same music, which then plays on.
constexpr double AMBIENT_RELEASE_DELAY_MS = 100;

}  // namespace

void ScreenMediatorBase::onRegister() {
    holdAmbient();
    MediatorWithUser::onRegister();
    view().onBack.add(bind(this, &ScreenMediatorBase::removeScreen));
    view().onBalance.add(bind(this, &ScreenMediatorBase::onBalance));
    view().onPopped.add(bind(this, [this] { unmediate(view()); }));
    addOwnScreenHandler(GUINotifications::SCREEN_HIDDEN, &ScreenMediatorBase::handleHidden);
    addOwnScreenHandler(GUINotifications::SCREEN_SHOWN, &ScreenMediatorBase::handleShown);
    addOwnScreenHandler(GUINotifications::SCREEN_REACTIVE, &ScreenMediatorBase::handleReactive);
    addOwnScreenHandler(GUINotifications::SCREEN_INACTIVE, &ScreenMediatorBase::handleInactive);
    addOwnScreenHandler(GUINotifications::LET_SCREEN_BACK_BUTTON_BOUNCE, &ScreenMediatorBase::handleBounce);
}

void ScreenMediatorBase::onRemove() {
    stopListeningToHeader();
    // An inactive screen has already given its atlases back in handleInactive, so a second release
    // here would be one too many.
    if (active_) assets::Asset::atlasDisinterest(view().listAtlasInterest());
    releaseAmbient();
}

void ScreenMediatorBase::addOwnScreenHandler(Message<std::string> message, void (ScreenMediatorBase::*handler)()) {
    addHandler(message, bind(this, [this, handler](const std::string& id) {
                   if (id == screenID()) (this->*handler)();
               }));
}

// The header handlers go first, so that another tap on back or a balance does nothing while the
// screen is being removed.
void ScreenMediatorBase::removeScreen() {
    stopListeningToHeader();
    send(GUINotifications::REMOVE_SCREEN, screenID());
}

void ScreenMediatorBase::stopListeningToHeader() {
    view().onBack.remove(bind(this, &ScreenMediatorBase::removeScreen));
    view().onBalance.remove(bind(this, &ScreenMediatorBase::onBalance));
}

void ScreenMediatorBase::onBalance(kernel::CurrencyE currency) {
    send(GUINotifications::SHOW_SHOP_SCREEN, currency == kernel::CurrencyE::PREMIUM ? "payment" : "currency");
}

void ScreenMediatorBase::handleHidden() {
    view().unregisterRewardAnimationParticipants();
}
void ScreenMediatorBase::handleShown() {
    view().registerRewardAnimationParticipants();
}

// A repeated message finds active_ already false and stops here, which keeps atlas interest and
// release in balance.
void ScreenMediatorBase::handleInactive() {
    if (!std::exchange(active_, false)) return;
    assets::Asset::atlasDisinterest(view().listAtlasInterest());
    ambientRelease_ = runtime::setTimeout(bind(this, &ScreenMediatorBase::releaseAmbient), AMBIENT_RELEASE_DELAY_MS);
}

void ScreenMediatorBase::handleReactive() {
    holdAmbient();
    const auto atlases = view().listAtlasInterest();
    // Reports at once if the atlases are still held or there are none to hold; otherwise the
    // report waits until they are loaded.
    if (std::exchange(active_, true) || atlases.empty()) return reportReactivated();
    assets::Asset::atlasInterest(bind(this, &ScreenMediatorBase::reportReactivated), atlases);
}

void ScreenMediatorBase::reportReactivated() {
    send(GUINotifications::SCREEN_REACTIVATED, screenID());
}

// Cancels a pending release first. If the screen is reactive again 60 ms after going inactive,
// holdsAmbient_ is still true, so the sound plays on without a new start.
void ScreenMediatorBase::holdAmbient() {
    ambientRelease_.cancel();
    if (!std::exchange(holdsAmbient_, true)) GuiSounds::playAmbient(AMBIENT_SOUND);
}

// May run from the timer and from onRemove; the flag lets only the first call stop the sound.
void ScreenMediatorBase::releaseAmbient() {
    ambientRelease_.cancel();
    if (std::exchange(holdsAmbient_, false)) GuiSounds::stopAmbient(AMBIENT_SOUND);
}

}  // namespace gui
