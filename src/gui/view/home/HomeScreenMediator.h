#pragma once

#include "gui/components/home/HomeScreen.h"
#include "gui/view/core/MediatorWithUser.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Connects the home screen to the game: its menu, the daily bonus, the badges, the continent change, its visibility
/// and atlases, and the menu music.
class HomeScreenMediator final : public MediatorWithUser<HomeScreen> {
public:
    static constexpr auto SCREEN_ID = "home";
    static constexpr double MUSIC_STOP_DELAY_MS = 100;

protected:
    void onRegister() override;
    void onRemove() override;
    void handleUser(kernel::UserVO* user) override;

private:
    void onMenu(const std::string& kind);
    void onBalance(kernel::CurrencyE currency);
    void onSwitchContinent(kernel::ContinentMapVO* next);
    void copyBadges();
    void onDailyBonus(kernel::DailyBonusVO* bonus);
    void onContinent(kernel::ContinentVO* continent);
    void askForTutorial();
    void askForTutorialWhileVisible();
    void splashAdded();
    void splashRemoved();
    void hideAll() { view().setVisible(false); }
    void showAll() { view().setVisible(true); }
    void handleScreen(const std::string& id, void (HomeScreenMediator::*handler)());
    void shown();
    void hidden();
    void reactive();
    void inactive();
    void holdAtlases(const Callback<>& whenLoaded);
    void releaseAtlases();
    void playMusic();
    void stopMusic();
    void reportReactivated();

    bool visible_ = true;
    Ref<kernel::DailyBonusVO> bonus_;
    int splashs_ = 1;
    runtime::Timer soundHideTimeout_;
    bool active_ = true;
    // The music and the atlases are requested at most once each: both are counted by their services.
    bool holdsMusic_ = false;
    bool holdsAtlases_ = true;
};

}  // namespace gui
