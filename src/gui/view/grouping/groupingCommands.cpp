#include "gui/view/grouping/groupingCommands.h"

#include "gui/components/grouping/GroupingScreen.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/grouping/GroupingCollectionMediator.h"
#include "gui/view/grouping/GroupingOpponentsMediator.h"
#include "gui/view/grouping/GroupingScreenMediator.h"
#include "gui/view/grouping/GroupingTeamMediator.h"
#include "platform/display/Stage.h"
#include "platform/display/render/TexturePage.h"

namespace gui {

void ShowGroupingScreenCommand::execute(const kernel::CombatLocationChoice& choice) {
    if (!choice.location) return;
    // What the map had not yet decoded ahead for this screen is decoded when drawn; decoding the rest ahead would
    // only slow the frames of the screen's fade-in.
    if (display::Stage* stage = display::Stage::current()) stage->preparePagesAhead({});
    // Tutorials and stories wait while this screen is open.
    sendKernel(KernelNotifications::TUTORIAL_PREVENTION_POPUP_OPENED, GroupingScreenMediator::HOLDER);
    // Given back with the first product reply.
    sendKernel(KernelNotifications::REQUEST_LOADER, {GroupingScreenMediator::HOLDER});
    const auto screen = make<GroupingScreen>(*choice.location);
    screen->setTutorialFight(choice.tutorial.value_or(false));
    loadInterests(*screen, bind(this, [this, screen] {
        send(GUINotifications::ADD_INTERACTION_SCREEN, screen.get());
        mediate<GroupingScreenMediator>(*screen);
        mediate<GroupingCollectionMediator>(screen->collection());
        mediate<GroupingTeamMediator>(screen->team());
        mediate<GroupingOpponentsMediator>(screen->opponents());
    }));
}

void StoreCombatLocationCommand::execute(const kernel::CombatLocationChoice& choice) {
    proxy<ValueProxy>().combatLocation = choice.location;
}

void mapGroupingCommands(const mvc::Actor& module) {
    module.map<ShowGroupingScreenCommand>(GUINotifications::SHOW_GROUPING_SCREEN);
    module.mapKernel<StoreCombatLocationCommand>(KernelNotifications::STORE_COMBAT_LOCATION);
}

}  // namespace gui
