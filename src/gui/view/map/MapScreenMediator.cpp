/*
 * Connects the map view's signals with kernel and GUI notifications. Registering adds the handlers
 * and requests the current continent under a loader; the response fills the view, frees the loader
 * and runs the tutorial and story checks. Those checks do nothing until their system is released,
 * the map is active, no grouping covers it and the continent is there, so several events simply
 * run them again. Showing the home screen restarts them on timers, behind the view's unlock
 * sequence.
 */
#include "gui/view/map/MapScreenMediator.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/core/ResetList.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

constexpr double TUTORIAL_CHECK_DELAY_MS = 1;
constexpr double STORY_CHECK_DELAY_MS = 10;
constexpr auto HOME = "home";
constexpr int APP_START_MAP_LOADED = 27;

// Shared by all map mediators of a run, so a map built later does not hide the splash or log the
// app start again. A core reset sets it back to true.
bool firstMap = true;
const core::OnReset resetFirstMap([] { firstMap = true; });

// Holds only at the exact level: with an unlock level of 5, a player at 5 matches and one at 6
// does not. A location without a level restriction never matches. std::cmp_equal compares by value
// even if the two integers differ in signedness.
bool unlockedAt(const kernel::CombatLocationVO& location, std::uint32_t level) {
    return !location.locked() && location.levelRestriction() &&
           std::cmp_equal(location.levelRestriction()->unlockLevel(), level);
}

// Wider than unlockedAt: a location without a level restriction passes too, and so does one whose
// restriction no longer applies to the player.
bool unlockedAtAll(const kernel::CombatLocationVO& location) {
    return !location.locked() && !(location.levelRestriction() && location.levelRestriction()->isRestricted());
}

}  // namespace

bool MapScreenMediator::startup() {
    return firstMap;
}

void MapScreenMediator::onRegister() {
    kernel::DebugUtils::addTimeLogRegister(this);
    auto& screen = view();
    screen.onLocationSelected.add(bind(this, &MapScreenMediator::onLocationSelected));
    screen.onAssetsComplete.add(bind(this, &MapScreenMediator::onAssetsComplete));
    screen.onScreenShown.add(bind(this, &MapScreenMediator::onScreenShown));
    screen.onScreenHidden.add(bind(this, &MapScreenMediator::onScreenHidden));

    addHandler(GUINotifications::SWITCH_CONTINENT, bind(this, &MapScreenMediator::switchContinent));
    addKernelHandler(KernelNotifications::RESPONSE_CONTINENT, bind(this, &MapScreenMediator::onContinent));
    // A story system that is already released needs no start notification, so the handler is added
    // only while the flag is unset. The tutorial flag below works the same way.
    if (screen.storyReleased) {
        storyReleased_ = true;
    } else {
        addKernelHandler(KernelNotifications::STORY_SYSTEM_START, bind(this, &MapScreenMediator::releaseStory));
    }
    if (screen.tutorialReleased) {
        tutorialReleased_ = true;
    } else {
        addKernelHandler(KernelNotifications::TUTORIAL_SYSTEM_START, bind(this, &MapScreenMediator::releaseTutorial));
    }
    addHandler(GUINotifications::REMOVE_TUTORIAL_SCREEN, bind(this, &MapScreenMediator::checkAll));
    addKernelHandler(KernelNotifications::CACHE_STORY_LOCATION_ACCOMPLISHED,
                     bind(this, &MapScreenMediator::cacheAccomplished));
    addKernelHandler(KernelNotifications::SHOW_STORY, bind(this, &MapScreenMediator::storyShown));
    addKernelHandler(KernelNotifications::MAP_FOCUS_ON_SPOT, bind(this, &MapScreenMediator::focusOnSpot));
    addKernelHandler(KernelNotifications::STORE_COMBAT_LOCATION, bind(this, &MapScreenMediator::storeCombatLocation));
    addKernelHandler(KernelNotifications::TUTORIAL_PREVENTION_POPUP_CLOSED, bind(this, &MapScreenMediator::checkAll));
    addHandler(GUINotifications::GROUPING_SCREEN_SHOWN, bind(this, &MapScreenMediator::groupingShown));
    addHandler(GUINotifications::HIDE_GROUPING_SCREEN, bind(this, &MapScreenMediator::groupingHidden));
    // A notification clears the stack without "HIDE_GROUPING_SCREEN"; the grouping screen still reports its end.
    addHandler(GUINotifications::GROUPING_SCREEN_HIDDEN, bind(this, [this] {
                   if (groupingVisible_) groupingHidden();
               }));
    addHandler(GUINotifications::RECENTER_MAP, bind(this, &MapScreenMediator::recenter));
    addKernelHandler(KernelNotifications::COMBAT_VISIBLE, bind(this, &MapScreenMediator::combatVisible));

    // The continent request travels inside the loader request. The loader opened under this id is
    // released in onContinent, or in onScreenHidden if the player leaves first.
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {CONTINENT_LOADER, kernel::NoteVO::kernel(KernelNotifications::REQUEST_CURRENT_CONTINENT)});
    MediatorWithUser::onRegister();
}

void MapScreenMediator::onRemove() {
    // Both timers call back into this mediator and its view, so they must be stopped before either
    // goes.
    checkTutorialTimeout_.cancel();
    checkLocationTimeout_.cancel();
    releaseUserLoader();
    auto& screen = view();
    screen.onLocationSelected.remove(bind(this, &MapScreenMediator::onLocationSelected));
    screen.onAssetsComplete.remove(bind(this, &MapScreenMediator::onAssetsComplete));
    screen.onScreenShown.remove(bind(this, &MapScreenMediator::onScreenShown));
    screen.onScreenHidden.remove(bind(this, &MapScreenMediator::onScreenHidden));
    locationAccomplished_.reset();
    MediatorWithUser::onRemove();
}

void MapScreenMediator::handleUser(kernel::UserVO* user) {
    MediatorWithUser::handleUser(user);
    // User and continent arrive independently and the story check needs both, so each arrival runs
    // it and the later one gets through.
    checkLocationUnlocked();
}

// Combat locations open the grouping screen and spots are harvested under a loader. A null
// location or one of another kind fails both casts and is ignored.
void MapScreenMediator::onLocationSelected(kernel::LocationVO* location) {
    if (auto* combat = dynamic_cast<kernel::CombatLocationVO*>(location)) {
        send(GUINotifications::SHOW_GROUPING_SCREEN, {combat});
    } else if (auto* spot = dynamic_cast<kernel::SpotVO*>(location)) {
        sendKernel(KernelNotifications::REQUEST_LOADER,
                   {HARVEST_LOADER, kernel::NoteVO::kernel(KernelNotifications::HARVEST_SPOT, spot)});
    }
}

void MapScreenMediator::onAssetsComplete() {
    // The exchange reads and clears the flag in one step, so only the first map to finish in a run
    // gets past this line.
    if (!std::exchange(firstMap, false)) return;
    kernel::DebugUtils::closeTimeLog();
    kernel::Dudiz::hook().commit(
        kernel::Dudiz::AppStart{.id = APP_START_MAP_LOADED, .step = "map loaded", .completed = true});
    sendKernel(KernelNotifications::HIDE_SPLASH, 1);
}

void MapScreenMediator::onContinent(kernel::ContinentVO* continent) {
    if (!continent) return;
    kernel::DebugUtils::addTimeLog("got continent " + continent->id(), this);
    view().setContinent(continent);
    sendKernel(KernelNotifications::RELEASE_LOADER, CONTINENT_LOADER);
    checkTutorials();
    checkLocationUnlocked();
    // A spot is waiting here when focusOnSpot had to load another continent first. It is taken out
    // before the action runs, so the next continent response does not focus it again. A stored
    // "land_2_mill" is passed on as "spot:land_2_mill".
    if (spotToFocus_.empty()) return;
    const auto spot = std::exchange(spotToFocus_, {});
    if (auto* push = kernel::Push::notifications()) push->onAction.execute("spot:" + spot);
}

void MapScreenMediator::switchContinent(const std::string& id) {
    // The continent on view is not loaded again. With none on view yet, the request goes out
    // whatever the id.
    if (view().continent() && view().continent()->id() == id) return;
    sendKernel(KernelNotifications::REQUEST_LOADER,
               {CONTINENT_LOADER, kernel::NoteVO::kernel(KernelNotifications::REQUEST_CONTINENT, id)});
    sendKernel(KernelNotifications::SET_CURRENT_CONTINENT, id);
}

void MapScreenMediator::focusOnSpot(const std::string& spotId) {
    const auto parts = text::split(spotId, "_");
    // The first two parts of a spot id name its continent: "land_2_mill" gives "land_2". An id
    // without an underscore is used whole as the continent id.
    const std::string continentId = parts.size() >= 2 ? parts[0] + "_" + parts[1] : spotId;
    const auto* shown = view().continent();
    if (!shown || shown->id() != continentId) {
        // Must be stored before the switch, since onContinent looks for it when the new continent
        // arrives. A second request before then replaces the first.
        spotToFocus_ = spotId;
        switchContinent(continentId);
        return;
    }
    view().focusOnSpot(spotId);
}

// An active map passes the note on at once. Otherwise it is kept until the home screen shows
// again; there is room for one, so a newer note replaces the older.
void MapScreenMediator::cacheAccomplished(const kernel::NoteVO& note) {
    if (active_) return note.send(*this);
    locationAccomplished_ = note;
}

void MapScreenMediator::storyShown(kernel::StoryVO* story) {
    // The kept note is dropped once the story it would trigger has been shown, or the next return
    // to the map would send it again. The note's name is the story's trigger behind the STORY_PRE
    // prefix.
    if (story && locationAccomplished_ &&
        KernelNotifications::STORY_PRE + story->trigger == locationAccomplished_->noteName()) {
        locationAccomplished_.reset();
    }
}

void MapScreenMediator::storeCombatLocation(const kernel::CombatLocationChoice& choice) {
    // A choice without a location leaves the last one as it was.
    if (choice.location) view().lastLocation = choice.location->kindId();
}

void MapScreenMediator::releaseStory() {
    storyReleased_ = true;
    checkLocationUnlocked();
}

void MapScreenMediator::releaseTutorial() {
    tutorialReleased_ = true;
    checkTutorials();
}

void MapScreenMediator::checkAll() {
    checkTutorials();
    checkLocationUnlocked();
}

void MapScreenMediator::groupingHidden() {
    // Must be cleared first, because onScreenShown stops early while the grouping counts as
    // visible.
    groupingVisible_ = false;
    // The grouping may have stood over another screen, the fight's result after "Again", which now shows again.
    if (homeShown_) onScreenShown(HOME);
}

void MapScreenMediator::onScreenHidden(const std::string& screen) {
    if (screen != HOME) return;
    // homeShown_ follows the screen stack alone, while active_ is set again only when no grouping
    // covers the map. Both fall here, which also holds back checks that are already on a timer.
    homeShown_ = false;
    active_ = false;
    sendKernel(KernelNotifications::RELEASE_LOADER, CONTINENT_LOADER);
    view().toggleCooldownUpdate(false);
}

void MapScreenMediator::onScreenShown(const std::string& screen) {
    if (screen != HOME) return;
    homeShown_ = true;
    // With the grouping still open only homeShown_ is recorded; groupingHidden calls this method
    // again to do the rest.
    if (groupingVisible_) return;
    active_ = true;
    send(GUINotifications::CHECK_NOTIFICATION_HANDLING);
    view().toggleCooldownUpdate(true);
    // Sending does not clear the note here. That is left to storyShown, so a note whose story has
    // not appeared goes out again on the next return.
    if (locationAccomplished_) locationAccomplished_->send(*this);
    if (!view().continent()) return;
    // The returned length of the unlock sequence delays both checks, so they follow the animation.
    // With a sequence of 500 ms the tutorial check runs after 501 ms and the story check after 510
    // ms, which puts tutorials first.
    const int sequence = view().updateLocations();
    // Showing the screen twice in quick succession must leave one pending check of each kind, so
    // the old timer is cancelled before it is replaced.
    checkTutorialTimeout_.cancel();
    checkTutorialTimeout_ =
        runtime::setTimeout(bind(this, &MapScreenMediator::checkTutorials), sequence + TUTORIAL_CHECK_DELAY_MS);
    checkLocationTimeout_.cancel();
    checkLocationTimeout_ =
        runtime::setTimeout(bind(this, &MapScreenMediator::checkLocationUnlocked), sequence + STORY_CHECK_DELAY_MS);
}

void MapScreenMediator::checkTutorials() {
    const auto* continent = view().continent();
    // A check that was due after the unlock sequence must not open a tip over the grouping that a tap opened meanwhile.
    if (!tutorialReleased_ || !active_ || groupingVisible_ || !continent) return;
    // Each pass reports all open, visible spots afresh. Nothing is remembered here about earlier
    // passes, so the same spot can be sent many times.
    for (const auto& [id, spot] : continent->spots) {
        if (!spot->locked() && spot->visible()) {
            sendKernel(KernelNotifications::TUTORIAL_MAP_SCREEN_SPOT_AVAILABLE, {spot->id()});
        }
    }
}

void MapScreenMediator::checkLocationUnlocked() {
    const auto* continent = view().continent();
    const auto* user = view().user();
    if (!storyReleased_ || !active_ || groupingVisible_ || !continent || !user) return;
    const std::uint32_t level = user->person().level();
    // The first three loops report what opens at exactly the player's level, so those triggers go
    // out ahead of the general ones. Within each round the order is stages, dungeons, bosses.
    for (const auto& [id, stage] : continent->stages) {
        if (unlockedAt(*stage, level)) sendKernel(KernelNotifications::STORY_MAP_STAGE_UNLOCKED, {stage->id()});
    }
    for (const auto& [id, dungeon] : continent->dungeons) {
        // Dungeons must also be visible to be reported; stages and bosses are not tested for that.
        if (unlockedAt(*dungeon, level) && dungeon->visible()) {
            sendKernel(KernelNotifications::STORY_MAP_DUNGEON_UNLOCKED, {dungeon->id()});
        }
    }
    for (const auto& [id, boss] : continent->bosses) {
        if (unlockedAt(*boss, level)) sendKernel(KernelNotifications::STORY_MAP_BOSS_UNLOCKED, {boss->id()});
    }
    // The second round covers everything that is open, including locations from lower levels. A
    // location that matched the exact level can be sent a second time here, so the order of the
    // rounds matters more than the number of sends.
    for (const auto& [id, stage] : continent->stages) {
        if (unlockedAtAll(*stage)) sendKernel(KernelNotifications::STORY_MAP_STAGE_UNLOCKED, {stage->id()});
    }
    for (const auto& [id, dungeon] : continent->dungeons) {
        if (unlockedAtAll(*dungeon) && dungeon->visible()) {
            sendKernel(KernelNotifications::STORY_MAP_DUNGEON_UNLOCKED, {dungeon->id()});
        }
    }
    for (const auto& [id, boss] : continent->bosses) {
        if (unlockedAtAll(*boss)) sendKernel(KernelNotifications::STORY_MAP_BOSS_UNLOCKED, {boss->id()});
    }
}

}  // namespace gui
