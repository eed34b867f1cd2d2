/*
 * Runs the two waiting screens. The splash mediator adds up progress from the kernel, and when the
 * view's maximum is reached it fades the splash out, announces its removal and unmediates it;
 * onRemove then gives up the startup resources. The loading mediator waits until its screen is
 * initialized and then starts two timers, one for the ambient sound and one for the completion
 * message, which its removal cancels.
 */
#include "gui/view/splash/SplashScreenMediator.h"

#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/startup/SplashBar.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

/// The sign-in view of the shell waits for it, to step down.
constexpr auto CLIENT_CONSTRUCTED = "client_constructed";
constexpr auto SPLASH_ATLAS = "assets/{X}/splash";
constexpr auto LOADING_SOUND = "loading_screen";

}  // namespace

void SplashScreenMediator::onRegister() {
    view().setAlpha(1);
    // SPLASH_COMPLETE is also sent once below; this lets a listener that came too late for it ask
    // again.
    addHandler(GUINotifications::REQUEST_SPLASH_COMPLETE,
               bind(this, [this] { send(GUINotifications::SPLASH_COMPLETE); }));
    addKernelHandler(KernelNotifications::HIDE_SPLASH, bind(this, &SplashScreenMediator::add));
    addKernelHandler(KernelNotifications::COMBAT_PROGRESS, bind(this, &SplashScreenMediator::add));
    addKernelHandler(KernelNotifications::ROUND_SPLASH_PROGRESS, bind(this, &SplashScreenMediator::round));
    addKernelHandler(KernelNotifications::ROUND_COMBAT_PROGRESS, bind(this, &SplashScreenMediator::round));
    addKernelHandler(KernelNotifications::REDUCE_SPLASH, bind(this, [this](bool reduce) { view().setReduce(reduce); }));
    // Listing (0) and idle (-1) fetch nothing yet.
    addKernelHandler(KernelNotifications::DOWN_LOAD_STATE,
                     bind(this, [this](int state) { view().setDownloading(state > 0); }));
    addKernelHandler(KernelNotifications::COMBAT_VISIBLE, bind(this, &SplashScreenMediator::hideForCombat));
    addHandler(GUINotifications::SHOW_SPLASH_AFTER_COMBAT, bind(this, &SplashScreenMediator::showAfterCombat));

    // Both signals go out after the handlers are in place, so progress that they set off is
    // already counted.
    send(GUINotifications::SPLASH_COMPLETE);
    runtime::namedEvent(CLIENT_CONSTRUCTED).emit();
}

void SplashScreenMediator::onRemove() {
    kernel::ResourceManager::getInstance().removeBundle("startup");
    view().dispose();
    assets::Asset::atlasDisinterest({SPLASH_ATLAS});
}

void SplashScreenMediator::add(double amount) {
    view().setCurrent(view().current() + amount);
    checkHide();
}

// Snaps the sum to the nearest 1 / ROUND_FACTOR, because added fractions can end just short of the
// maximum. Ten additions of 0.1 give 0.9999999999999999; with a factor of 10, for example, that
// becomes 10 / 10 = 1.
void SplashScreenMediator::round() {
    const double factor = kernel::SplashBar::ROUND_FACTOR;
    view().setCurrent(numbers::round(view().current() * factor) / factor);
    checkHide();
}

void SplashScreenMediator::checkHide() {
    // Progress may still arrive during the fade; the flag, which is not reset, keeps it from
    // starting a second fade and a second removal.
    if (removing_ || !(view().current() >= view().max())) return;
    removing_ = true;
    tween::to(view(), FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, &SplashScreenMediator::removeSplash)});
}

void SplashScreenMediator::removeSplash() {
    send(GUINotifications::SPLASH_REMOVED);
    send(GUINotifications::REMOVE_LOADER_SCREEN, &view());
    // Comes last, because onRemove disposes of the view that the message before it still passes
    // on.
    unmediate(view());
}

void SplashScreenMediator::hideForCombat() {
    // The splash may be gone before the fade ends, so the callback holds it weakly and checks it
    // before use.
    const Weak<SplashScreen> splash(view());
    tween::to(view(), FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, [splash] {
                                                            if (splash) splash->setVisible(false);
                                                        })});
}

void SplashScreenMediator::showAfterCombat() {
    // Made visible before the fade, since hideForCombat left it invisible. Downloads are unblocked
    // only when the fade has finished and the mediator is still registered.
    view().setVisible(true);
    tween::to(view(), FADE_SECONDS, {tween::alpha(1)}, {.onComplete = bind(this, [this] {
                                                            if (isRegistered()) {
                                                                sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD,
                                                                           false);
                                                            }
                                                        })});
}

void LoadingScreenMediator::onRegister() {
    addHandler(GUINotifications::HIDE_LOADER, bind(this, [this] { unmediate(view()); }));
    addHandler(GUINotifications::LOADER_HIDES_ALL, bind(this, [this] { view().setHideAll(true); }));
    addKernelHandler(KernelNotifications::ENABLE_LOADER,
                     bind(this, [this](bool enabled) { view().setVisible(enabled); }));
    view().onInfo.add(bind(this, [this] { sendKernel(KernelNotifications::LOADER_INFO); }));
    // A screen that is already initialized starts the timers directly instead of waiting for the
    // signal.
    if (view().isInitialized()) return screenInitialized();
    view().onInitialized.add(bind(this, &LoadingScreenMediator::screenInitialized));
}

void LoadingScreenMediator::screenInitialized() {
    // Unsubscribing makes this a one-time step; a second run would replace both timers.
    view().onInitialized.remove(bind(this, &LoadingScreenMediator::screenInitialized));
    soundTimer_ = runtime::setTimeout(bind(this, &LoadingScreenMediator::startSound), SOUND_DELAY_MS);
    completeTimer_ = runtime::setTimeout(bind(this, &LoadingScreenMediator::reportComplete), COMPLETE_DELAY_MS);
}

void LoadingScreenMediator::startSound() {
    if (!isRegistered()) return;
    soundStarted_ = true;
    GuiSounds::playAmbient(LOADING_SOUND);
}

void LoadingScreenMediator::reportComplete() {
    if (isRegistered()) send(GUINotifications::LOADER_COMPLETE);
}

void LoadingScreenMediator::onRemove() {
    soundTimer_.cancel();
    completeTimer_.cancel();
    view().onInfo.removeAll();
    send(GUINotifications::REMOVE_LOADER_SCREEN, &view());
    // A screen removed within the first 25 ms has its sound timer cancelled and has played
    // nothing, so there is nothing to stop.
    if (soundStarted_) GuiSounds::stopAmbient(LOADING_SOUND);
}

}  // namespace gui
