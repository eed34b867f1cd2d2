/*
 * Opens the home screen and replays a stored push action, each in answer to a GUI notification
 * that mapHomeCommands binds to its command. Both commands read ValueProxy: the first copies its
 * release flags into the new map, the second uses its pending-note flag as a gate.
 * MapScreenMediator sends the check whenever the map becomes active again.
 */
#include "gui/view/home/homeCommands.h"

#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/home/HomeScreenMediator.h"
#include "gui/view/map/MapScreenMediator.h"
#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/utils/Push.h"

namespace gui {

void ShowHomeScreenCommand::execute() {
    // The map lists the home screen's atlases; the interest taken here passes to the home screen's mediator.
    assets::Asset::atlasInterest(bind(this,
                                      [this] {
                                          kernel::DebugUtils::addTimeLogConstruct("MapScreen");
                                          const auto home = make<HomeScreen>();
                                          const auto& values = proxy<ValueProxy>();
                                          // Both flags must be on the map before its mediator is
                                          // attached below, because MapScreenMediator reads them
                                          // once, while registering.
                                          home->map().tutorialReleased = values.tutorialReleased;
                                          home->map().storyReleased = values.storyReleased;
                                          send(GUINotifications::ADD_SCREEN, {HomeScreenMediator::SCREEN_ID, home});
                                          mediate<HomeScreenMediator>(*home);
                                          mediate<MapScreenMediator>(home->map());
                                      }),
                                 assets::Asset::STANDARD_ATLAS_LIST());
}

void CheckNotificationHandlingCommand::execute() {
    auto& values = proxy<ValueProxy>();
    auto* push = kernel::Push::notifications();
    if (!values.hasNoteToCheck || !push || push->lastAction.empty()) return;
    // Cleared before the action runs, so a check raised by the action itself finds nothing to
    // replay. The early return above leaves the flag set, so a later check can still succeed.
    values.hasNoteToCheck = false;
    push->onAction.execute(push->lastAction);
}

void mapHomeCommands(const mvc::Actor& module) {
    module.map<ShowHomeScreenCommand>(GUINotifications::SHOW_HOME_SCREEN);
    module.map<CheckNotificationHandlingCommand>(GUINotifications::CHECK_NOTIFICATION_HANDLING);
}

}  // namespace gui
