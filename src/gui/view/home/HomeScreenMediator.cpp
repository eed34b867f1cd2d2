/*
 * Connects the home screen's menu, badges and daily bonus to messages, and manages its music and
 * atlases. Two states run side by side: visible_ follows SCREEN_SHOWN and SCREEN_HIDDEN and
 * governs tutorials, the bonus popup and the chamber request, while active_ follows
 * SCREEN_REACTIVE and SCREEN_INACTIVE and governs music and atlases. These messages carry a screen
 * id, and handleScreen lets through only those meant for this screen. When it becomes active
 * again, it answers with SCREEN_REACTIVATED once its atlases are held.
 */
#include "gui/view/home/HomeScreenMediator.h"

#include "assets/Asset.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/utils/GuiSounds.h"
#include "gui/view/map/MapScreenMediator.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/HomeNotificator.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "platform/display/Stage.h"
#include "platform/display/render/TexturePage.h"

namespace gui {
namespace {

constexpr auto AMBIENT_SOUND = "screen";

}  // namespace

void HomeScreenMediator::onRegister() {
    addKernelHandler(KernelNotifications::TUTORIAL_SYSTEM_START,
                     bind(this, &HomeScreenMediator::askForTutorialWhileVisible));
    addKernelHandler(KernelNotifications::RESPONSE_DAILY_BONUS, bind(this, &HomeScreenMediator::onDailyBonus));
    addKernelHandler(KernelNotifications::RESPONSE_CONTINENT, bind(this, &HomeScreenMediator::onContinent));
    addHandler(GUINotifications::REMOVE_TUTORIAL_SCREEN, bind(this, &HomeScreenMediator::askForTutorialWhileVisible));
    addHandler(GUINotifications::SPLASH_ADDED, bind(this, &HomeScreenMediator::splashAdded));
    addHandler(GUINotifications::SPLASH_REMOVED, bind(this, &HomeScreenMediator::splashRemoved));
    // Hiding for the grouping screen touches only the view; visible_ does not change with it.
    addHandler(GUINotifications::GROUPING_SCREEN_SHOWN, bind(this, &HomeScreenMediator::hideAll));
    addHandler(GUINotifications::HIDE_GROUPING_SCREEN, bind(this, &HomeScreenMediator::showAll));
    // The grouping screen also goes without "HIDE_GROUPING_SCREEN", when a notification clears the stack.
    addHandler(GUINotifications::GROUPING_SCREEN_HIDDEN, bind(this, &HomeScreenMediator::showAll));
    // GroupingScreenMediator ends with this message instead of GROUPING_SCREEN_HIDDEN when a fight
    // was started, so the view hidden for it comes back this way too.
    addKernelHandler(KernelNotifications::COMBAT_VISIBLE, bind(this, &HomeScreenMediator::showAll));
    MediatorWithUser::onRegister();

    auto& screen = view();
    screen.onBalance.add(bind(this, &HomeScreenMediator::onBalance));
    screen.onMenu.add(bind(this, &HomeScreenMediator::onMenu));
    screen.onSwitchContinent.add(bind(this, &HomeScreenMediator::onSwitchContinent));
    // The notificator is a shared instance that does not belong to this screen, so onRemove has to
    // take the callback out again.
    kernel::HomeNotificator::instance().radio.add(bind(this, &HomeScreenMediator::copyBadges));
    addHandler(GUINotifications::SCREEN_SHOWN,
               bind(this, [this](const std::string& id) { handleScreen(id, &HomeScreenMediator::shown); }));
    addHandler(GUINotifications::SCREEN_HIDDEN,
               bind(this, [this](const std::string& id) { handleScreen(id, &HomeScreenMediator::hidden); }));
    addHandler(GUINotifications::SCREEN_REACTIVE,
               bind(this, [this](const std::string& id) { handleScreen(id, &HomeScreenMediator::reactive); }));
    addHandler(GUINotifications::SCREEN_INACTIVE,
               bind(this, [this](const std::string& id) { handleScreen(id, &HomeScreenMediator::inactive); }));

    // visible_ starts out true, so the first request is made here rather than left to shown().
    askForTutorial();
    sendKernel(KernelNotifications::REQUEST_DAILY_BONUS);
    sendKernel(KernelNotifications::REQUEST_USER_MONSTERS, kernel::RequestMonstersVO{});
    // The radio tells only of later calls; the present state of the badges has to be fetched once.
    copyBadges();
}

void HomeScreenMediator::onRemove() {
    send(GUINotifications::REMOVE_SCREEN, std::string(SCREEN_ID));
    releaseUserLoader();
    bonus_ = nullptr;
    // The timer's callback is bound to this mediator, so it must not fire once the screen is gone.
    soundHideTimeout_.cancel();
    auto& screen = view();
    screen.onBalance.remove(bind(this, &HomeScreenMediator::onBalance));
    screen.onMenu.remove(bind(this, &HomeScreenMediator::onMenu));
    screen.onSwitchContinent.remove(bind(this, &HomeScreenMediator::onSwitchContinent));
    kernel::HomeNotificator::instance().radio.remove(bind(this, &HomeScreenMediator::copyBadges));
    unmediate(screen.map());
    screen.dispose();
    // This and stopMusic do nothing if the atlases or the music were already given up, for example
    // when the screen was inactive before its removal.
    releaseAtlases();
    stopMusic();
    MediatorWithUser::onRemove();
}

void HomeScreenMediator::handleUser(kernel::UserVO* user) {
    MediatorWithUser::handleUser(user);
    // Nothing is lost while hidden: shown() sends the same request when the screen returns.
    if (visible_) sendKernel(KernelNotifications::REQUEST_CHAMBER);
}

void HomeScreenMediator::askForTutorial() {
    sendKernel(KernelNotifications::TUTORIAL_HOME_SCREEN, {});
}

// Tutorial messages can arrive while another screen covers this one. They are dropped then, since
// shown() asks again.
void HomeScreenMediator::askForTutorialWhileVisible() {
    if (visible_) askForTutorial();
}

void HomeScreenMediator::copyBadges() {
    const auto& badges = kernel::HomeNotificator::instance();
    view().setChestsHint(badges.hasChest());
    view().setMonstersHint(badges.hasMonster());
    view().setBonusHint(badges.hasBonus());
}

void HomeScreenMediator::onDailyBonus(kernel::DailyBonusVO* bonus) {
    // Kept even while hidden, because the menu's "bonus" entry opens the popup with it later. By
    // itself the popup opens only on a visible screen and for a bonus not yet supplied.
    bonus_ = bonus;
    if (visible_ && bonus && !bonus->supplied()) send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus);
}

void HomeScreenMediator::onContinent(kernel::ContinentVO* continent) {
    view().setContinent(continent);
}

// A kind outside these six has no effect.
void HomeScreenMediator::onMenu(const std::string& kind) {
    if (kind == "monsters") return send(GUINotifications::SHOW_MONSTER_COLLECTION_SCREEN);
    if (kind == "chamber") return send(GUINotifications::SHOW_CHAMBER_SCREEN);
    if (kind == "shop") return send(GUINotifications::SHOW_SHOP_SCREEN, std::string("functionalitem"));
    if (kind == "bonus") return send(GUINotifications::SHOW_DAILY_BONUS_POPUP, bonus_.get());
    if (kind == "leaderboard") return send(GUINotifications::SHOW_LEADERBOARD_POPUP);
    if (kind == "settings") return send(GUINotifications::SHOW_SETTINGS_POPUP);
}

void HomeScreenMediator::onBalance(kernel::CurrencyE currency) {
    send(GUINotifications::SHOW_SHOP_SCREEN,
         std::string(currency == kernel::CurrencyE::PREMIUM ? "payment" : "currency"));
}

void HomeScreenMediator::onSwitchContinent(kernel::ContinentMapVO* next) {
    // Refused without a message; the button is only brought back in line with the map.
    if (!next || (next->restriction() && next->restriction()->isRestricted())) return view().updateMapButton();
    // The continent's own file tells whether its data is on the device: for the id "x" the key is
    // "xml/continent_x.xml". Without it the download is offered and the continent stays as it is.
    if (assets::Asset::provider().hasKey("xml/continent_" + next->id() + ".xml")) {
        send(GUINotifications::SWITCH_CONTINENT, next->id());
    } else {
        send(GUINotifications::SHOW_DOWNLOAD_POPUP, kernel::RarityE::COMMON);
    }
}

// Counts splashes instead of keeping a flag, because they can overlap. The count starts at 1, so
// the first removal brings it to 0 and starts the music; with two up, removing one leaves 1 and
// silence.
void HomeScreenMediator::splashAdded() {
    ++splashs_;
    if (active_ && splashs_ > 0) stopMusic();
}

void HomeScreenMediator::splashRemoved() {
    --splashs_;
    // While inactive only the count changes; reactive() looks at it when the screen comes back.
    if (active_ && splashs_ < 1) playMusic();
}

void HomeScreenMediator::handleScreen(const std::string& id, void (HomeScreenMediator::*handler)()) {
    if (id == SCREEN_ID) (this->*handler)();
}

void HomeScreenMediator::shown() {
    visible_ = true;
    view().registerRewardAnimationParticipants();
    view().setVisible(true);
    view().map().onScreenShown.execute(SCREEN_ID);
    // Asked again on each return, which also makes up for a user that arrived while the screen was
    // hidden.
    sendKernel(KernelNotifications::REQUEST_CHAMBER);
    askForTutorial();
    // A tap on a stage opens the grouping screen, whose first frame would otherwise decode its pages while its black
    // cover stands: on a slow device for a good part of a second.
    if (display::Stage* stage = display::Stage::current()) {
        stage->preparePagesAhead(assets::Asset::pagesOf(GroupingScreen::atlasesToDecodeAhead()));
    }
}

void HomeScreenMediator::hidden() {
    visible_ = false;
    view().unregisterRewardAnimationParticipants();
    view().map().onScreenHidden.execute(SCREEN_ID);
    // The empty list ends the decoding ahead that shown() asked for, as it only helps while a
    // stage can be tapped here.
    if (display::Stage* stage = display::Stage::current()) stage->preparePagesAhead({});
}

void HomeScreenMediator::reactive() {
    // A return within the delay keeps the music running without a break: inactive at 0 ms and
    // reactive at 60 ms cancels the stop due at 100 ms, and playMusic then finds the music still
    // held.
    soundHideTimeout_.cancel();
    if (splashs_ < 1) playMusic();
    active_ = true;
    // A screen that still holds its atlases answers at once; one that gave them up answers once they are back.
    if (holdsAtlases_) return reportReactivated();
    holdAtlases(bind(this, &HomeScreenMediator::reportReactivated));
}

void HomeScreenMediator::reportReactivated() {
    send(GUINotifications::SCREEN_REACTIVATED, std::string(SCREEN_ID));
}

// The atlases go at once, but the music waits MUSIC_STOP_DELAY_MS, so that a quick change back
// does not cut it off.
void HomeScreenMediator::inactive() {
    active_ = false;
    releaseAtlases();
    soundHideTimeout_.cancel();
    soundHideTimeout_ = runtime::setTimeout(bind(this, &HomeScreenMediator::stopMusic), MUSIC_STOP_DELAY_MS);
    view().updateMapButton();
}

// To be called only when holdsAtlases_ is false, as reactive() checks; a second interest would be
// counted and never given back. The flag is set first, so a callback that comes at once already
// finds it true.
void HomeScreenMediator::holdAtlases(const Callback<>& whenLoaded) {
    holdsAtlases_ = true;
    assets::Asset::atlasInterest(whenLoaded, view().map().listAtlasInterest());
}

void HomeScreenMediator::releaseAtlases() {
    // Tests and clears the flag in one step, so repeated calls give back only one interest. The
    // flag starts true, so the first release covers atlases this class did not request itself.
    if (!std::exchange(holdsAtlases_, false)) return;
    assets::Asset::atlasDisinterest(view().map().listAtlasInterest());
}

void HomeScreenMediator::playMusic() {
    // Called on each reactivation and each last splash, but the ambient sound is requested only if
    // it is not already held.
    if (!std::exchange(holdsMusic_, true)) GuiSounds::playAmbient(AMBIENT_SOUND);
}

void HomeScreenMediator::stopMusic() {
    // Drops a delayed stop still pending, so it cannot silence music that is started again in the
    // meantime.
    soundHideTimeout_.cancel();
    if (std::exchange(holdsMusic_, false)) GuiSounds::stopAmbient(AMBIENT_SOUND);
}

}  // namespace gui
