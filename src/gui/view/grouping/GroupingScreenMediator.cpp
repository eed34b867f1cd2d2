/*
 * Turns what the player does on the grouping screen into GUI and kernel messages, and passes the
 * replies on to the view. Registration asks for products and win chances; a tap on fight, or a
 * completed skip, runs combat(), and COMBAT_STARTED later blends the screen out. The flag
 * combatInited_ ties these steps together: it bars a second start from a skip and decides which
 * message the removal ends with. Removal also gives back what ShowGroupingScreenCommand took when
 * it opened the screen: the atlases and the hold on tutorials.
 */
#include "gui/view/grouping/GroupingScreenMediator.h"

#include "assets/Asset.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/analysis/IAnalysis.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Screens.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/world/StageVO.h"

namespace gui {
namespace {

constexpr auto PRODUCT_TAG = "functionalitem";
constexpr auto OWN_FILTER = "grouping";

/// The screens under which the grouping screen stays: it lies above them until its own blend-out.
bool leavesGroupingVisible(const std::string& id) {
    return id == "home" || id == "combat" || id == "combatOver";
}

}  // namespace

void GroupingScreenMediator::onRegister() {
    MediatorWithUser::onRegister();
    kernel::Dudiz::hook().screen(SCREEN_NAME, CLASS_NAME);
    addKernelHandler(KernelNotifications::RESPONSE_PRODUCTS, bind(this, &GroupingScreenMediator::handleProducts));
    addHandler(GUINotifications::GROUPING_TEAM_VALID, bind(this, [this](bool valid) { view().setTeamValid(valid); }));
    addKernelHandler(KernelNotifications::SKIP_COMBAT_LOCATION_COMPLETE,
                     bind(this, &GroupingScreenMediator::skipComplete));
    addHandler(GUINotifications::DOWNLOAD_COMPLETE, bind(this, [this] { view().downloadComplete(); }));
    addKernelHandler(KernelNotifications::COMBAT_PROGRESS,
                     bind(this, [this](double amount) { view().addInitProgress(amount); }));
    addKernelHandler(KernelNotifications::ROUND_COMBAT_PROGRESS, bind(this, [this] { view().roundInitProgress(); }));
    addKernelHandler(KernelNotifications::COMBAT_STARTED, bind(this, &GroupingScreenMediator::combatStarted));
    addHandler(GUINotifications::SCREEN_SHOWN, bind(this, &GroupingScreenMediator::screenShown));
    addHandler(GUINotifications::SCREEN_HIDDEN, bind(this, &GroupingScreenMediator::screenHidden));
    addKernelHandler(KernelNotifications::REMOVE_ALL_SCREENS_BUT,
                     bind(this, &GroupingScreenMediator::removeAllScreensBut));
    connect(true);
    // Asked for only after the handlers are in place, so that even a reply sent at once finds
    // handleProducts listening.
    sendKernel(KernelNotifications::REQUEST_PRODUCTS, {kernel::ComplexityE::HIGH, {PRODUCT_TAG}});
    requestChances();
}

// One list serves both directions, so a signal added here is also released in onRemove, which
// calls this with false.
void GroupingScreenMediator::connect(bool connect) {
    auto& screen = view();
    screen.onVisible.watch(bind(this, &GroupingScreenMediator::visible), connect);
    screen.onCombat.watch(bind(this, &GroupingScreenMediator::combat), connect);
    screen.onSkip.watch(bind(this, &GroupingScreenMediator::skip), connect);
    screen.onDownload.watch(bind(this, &GroupingScreenMediator::download), connect);
    screen.onFormula.watch(bind(this, &GroupingScreenMediator::formula), connect);
    screen.onShop.watch(bind(this, &GroupingScreenMediator::shop), connect);
    screen.onBalance.watch(bind(this, &GroupingScreenMediator::balance), connect);
    screen.onExit.watch(bind(this, &GroupingScreenMediator::exit), connect);
    screen.onUnlocked.watch(bind(this, &GroupingScreenMediator::requestChances), connect);
}

void GroupingScreenMediator::handleProducts(const kernel::ProductMap& products) {
    // The reply goes to everyone who listens, so it may answer another screen; only the first one counts.
    if (view().products()) return;
    kernel::ProductMap own;
    for (const auto& [sku, product] : products) {
        // Drops only products whose filter names something else: an empty filter or "grouping" is
        // kept, any other value is skipped. A null product passes the test and keeps its sku in
        // the map.
        if (product && !product->filter.empty() && product->filter != OWN_FILTER) continue;
        own.set(sku, product);
    }
    view().setProducts(&own);
    // ShowGroupingScreenCommand requested the loader under the same holder name; the two names
    // must match for it to be given back.
    sendKernel(KernelNotifications::RELEASE_LOADER, HOLDER);
}

// Stages have their own chances request, so the location's dynamic type picks the message. Runs at
// registration and again on onUnlocked.
void GroupingScreenMediator::requestChances() {
    auto& location = view().location();
    if (auto* stage = dynamic_cast<kernel::StageVO*>(&location)) {
        sendKernel(KernelNotifications::REQUEST_STAGE_CHANCES, stage);
    } else {
        sendKernel(KernelNotifications::REQUEST_COMBAT_LOCATION_CHANCES, &location);
    }
}

void GroupingScreenMediator::combat() {
    // Set before anything is sent, so a handler that runs during the sends below already sees the
    // fight as started: skipComplete will not start another, and a removal will report
    // COMBAT_VISIBLE.
    combatInited_ = true;
    auto& screen = view();
    screen.initCombat();
    kernel::DebugUtils::startTimeLog("combat-grouping");
    // Its handlers save the team and record the location before the fight's start is asked for.
    kernel::CombatLocationChoice choice{&screen.location()};
    if (screen.tutorialFight()) choice.tutorial = true;
    sendKernel(KernelNotifications::STORE_COMBAT_LOCATION, choice);
    // The replay mark lives on the location, which outlasts this screen; onRemove clears it, so
    // the next visit starts an ordinary fight unless it is marked again.
    if (screen.location().replay) {
        sendKernel(KernelNotifications::REPLAY_COMBAT_PRE);
    } else {
        sendKernel(KernelNotifications::INIT_COMBAT);
    }
    GuiSounds::playFX("grouping_screen_start_combat");
}

// Only asks for the skip. Nothing starts here; the fight follows when
// SKIP_COMBAT_LOCATION_COMPLETE reaches skipComplete.
void GroupingScreenMediator::skip() {
    sendKernel(KernelNotifications::PAY_TO_SKIP_COMBAT_LOCATION_CHECK, &view().location());
}

// Takes the same path as a tap on fight. The combatInited_ test covers a skip that completes after
// the player has already started the fight.
void GroupingScreenMediator::skipComplete(kernel::CombatLocationVO* location) {
    // Only this very location object: another one, even with the same id, belongs to someone else.
    if (location == &view().location() && !combatInited_) combat();
}

// HomeScreenMediator hides its view on the first message and shows it again on the second. The two
// flags record which of them has gone out, for removeAllScreensBut.
void GroupingScreenMediator::visible(bool shown) {
    if (shown) {
        announcedShown_ = true;
        send(GUINotifications::GROUPING_SCREEN_SHOWN);
    } else {
        announcedHidden_ = true;
        send(GUINotifications::HIDE_GROUPING_SCREEN);
    }
}

void GroupingScreenMediator::download() {
    send(GUINotifications::SHOW_DOWNLOAD_POPUP, view().location().chestRarity());
}

void GroupingScreenMediator::formula() {
    send(GUINotifications::SHOW_ELEMENTS_POPUP);
}

void GroupingScreenMediator::shop(kernel::IProduct* product) {
    if (product) send(GUINotifications::SHOW_BUY_PRODUCT_POPUP, product);
}

void GroupingScreenMediator::balance(kernel::CurrencyE currency) {
    send(GUINotifications::SHOW_SHOP_SCREEN, currency == kernel::CurrencyE::PREMIUM ? "payment" : "currency");
}

// A covering screen hides this one without removing it, so the team and the products stay as they
// are. For "combat", for example, nothing changes and the progress remains in sight.
void GroupingScreenMediator::screenShown(const std::string& id) {
    if (leavesGroupingVisible(id)) return;
    view().setVisible(false);
    view().unregisterRewardAnimationParticipants();
}

void GroupingScreenMediator::screenHidden(const std::string& id) {
    if (leavesGroupingVisible(id)) return;
    view().registerRewardAnimationParticipants();
    view().setVisible(true);
    // Reported again, as in onRegister, because this screen is in front once more after the
    // covering one.
    kernel::Dudiz::hook().screen(SCREEN_NAME, CLASS_NAME);
}

void GroupingScreenMediator::removeAllScreensBut(const std::string& keep) {
    if (keep == SCREEN_NAME) return;
    // Removed at once, without the back fade: the home screen beneath hid itself when this screen showed, and is only
    // told to come back by the start of that fade. So it is told here.
    if (announcedShown_ && !announcedHidden_ && !combatInited_) {
        announcedHidden_ = true;
        send(GUINotifications::HIDE_GROUPING_SCREEN);
    }
    exit();
}

void GroupingScreenMediator::combatStarted() {
    view().addInitProgress(0.5);
    view().blendOut();
}

// Unmediating leads to onRemove, where the clean-up is, so nothing needs to be released here.
void GroupingScreenMediator::exit() {
    unmediate(view());
}

void GroupingScreenMediator::onRemove() {
    auto& screen = view();
    connect(false);
    // The three parts got mediators of their own when the screen opened. The team's mediator saves
    // a changed team as it goes, so this has to happen while the screen and its data are still
    // whole.
    unmediate(screen.team());
    unmediate(screen.opponents());
    unmediate(screen.collection());
    removeAllHandlers();
    // Counterpart of the loading in ShowGroupingScreenCommand; interest is counted, so it is given
    // back once per opening.
    assets::Asset::atlasDisinterest(screen.listAtlasInterest());
    screen.location().replay = false;
    // Ends the hold taken under the same name at opening; without it tutorials and stories would
    // go on waiting.
    sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED, HOLDER);
    send(GUINotifications::REMOVE_INTERACTION_SCREEN, &screen);
    kernel::Dudiz::hook().screen(kernel::Screens::CURRENT, kernel::Screens::getClass(kernel::Screens::CURRENT));
    MediatorWithUser::onRemove();
    // Sent last, when this mediator has already let go of its handlers and parts. Home answers
    // either message by showing itself.
    if (combatInited_) {
        sendKernel(KernelNotifications::COMBAT_VISIBLE);
    } else {
        send(GUINotifications::GROUPING_SCREEN_HIDDEN);
    }
}

}  // namespace gui
