#pragma once

#include "gui/components/splash/LoadingScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Counts the splash's progress, fades it out when the budget is used up, and hides it while a fight that runs behind
/// it is on screen.
class SplashScreenMediator final : public mvc::Mediator<SplashScreen> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    static constexpr double FADE_SECONDS = 0.5;

    void add(double amount);
    void round();
    void checkHide();
    void removeSplash();
    void hideForCombat();
    void showAfterCombat();

    bool removing_ = false;
};

/// Shows the loading screen while the loader lock is held, and reports when it is up.
class LoadingScreenMediator final : public mvc::Mediator<LoadingScreen> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    static constexpr double SOUND_DELAY_MS = 25;
    static constexpr double COMPLETE_DELAY_MS = 100;

    void screenInitialized();
    void startSound();
    void reportComplete();

    bool soundStarted_ = false;
    runtime::Timer soundTimer_;
    runtime::Timer completeTimer_;
};

}  // namespace gui
