#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/MapScreen.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

TEST_F(Journey, MonsterCollectionOpensFromHomeAndShowsAFrameForAMonster) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");

    game.tap("HOME_MONSTER_COLLECTION_BUTTON");
    ASSERT_TRUE(game.waitForScreen(gui::MonsterCollectionScreen::SCREEN_ID));
    auto* screen = game.waitFor<gui::MonsterCollectionScreen>();
    ASSERT_TRUE(screen);
    game.waitUntil([this, screen] { return !game.loaderShown() && !screen->grid().dataProvider().empty(); },
                   "the collection to fill");
    advance(500);
    game.screenshot("monster-collection");

    game.tap("MONSTER_COLLECTION_PROVIDER_Cindercub");
    game.waitUntil([screen] { return screen->frame().visible() && screen->selected(); }, "the frame to open");
    advance(600);
    game.screenshot("monster-collection-frame");
    EXPECT_EQ(screen->frame().shownActions().front(), gui::MonsterCollectionFrame::HEAL);
    EXPECT_NE(game.find("MONSTER_COLLECTION_FRAME_HEAL_BUTTON"), nullptr) << "tutorials point at the heal button";

    game.pressBack();
    ASSERT_TRUE(game.waitForScreen("home"));
}

}  // namespace
