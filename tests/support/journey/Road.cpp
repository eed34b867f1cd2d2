/*
 * The road is a polling loop: each turn looks for an ending, and otherwise makes at most one tap
 * and lets simulated time pass. The tap follows from what is on the screen, not from a script, so
 * dialogs may come up at any point. The flag fought links the turns: it is set at a finished
 * fight's result, and from then on the map ends the road instead of leading into the stage.
 */
#include "support/journey/Road.h"

#include <gtest/gtest.h>

#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/vo/user/UserVO.h"
#include "shell/Shell.h"
#include "support/display.h"
#include "support/journey/Game.h"
#include "support/server/TestServer.h"

namespace support {
namespace {

constexpr double STEP_MS = 250;
constexpr auto LOGOUT_NOTICE = "Oh no!";
constexpr auto UPDATE_OFFER = "Yes, please!";

}  // namespace

std::string toString(Road::Outcome outcome) {
    // Indexed by the outcome's value, so the names must keep the order of the enum.
    constexpr const char* NAMES[] = {"played", "logged out", "offered an update", "hung"};
    return NAMES[static_cast<int>(outcome)];
}

Road::Outcome Road::play(bool withFight, double limitMs) {
    // With no fight asked for, the road counts as fought from the start, and the first map that
    // takes taps ends it.
    bool fought = !withFight;
    // The default limit of 180,000 ms makes 720 turns of 250 ms.
    for (double waited = 0; waited < limitMs; waited += STEP_MS) {
        if (game_.find(LOGOUT_NOTICE)) return Outcome::LoggedOut;
        if (game_.find(UPDATE_OFFER)) return Outcome::UpdateOffered;
        if (fought && map()) return Outcome::Played;
        step(fought);
        simulation_.advance(STEP_MS);
    }
    std::string taps;
    for (const std::string& control : taps_) taps += " " + control;
    const std::string screen = game_.shell() ? game_.shell()->screenLayer().activeScreenID() : "";
    ADD_FAILURE() << "The road ended on the screen '" << screen << "' after the taps" << taps;
    return Outcome::Hung;
}

gui::HomeScreen* Road::map() const {
    const shell::Shell* shell = game_.shell();
    if (!shell || shell->screenLayer().activeScreenID() != "home" || game_.loaderShown()) return nullptr;
    auto* home = game_.find<gui::HomeScreen>();
    return home && home->map().tapsEnabled() ? home : nullptr;
}

void Road::expectToAgreeWith(const TestServer& server) const {
    gui::HomeScreen* home = map();
    ASSERT_TRUE(home && home->user()) << "The map is not up.";
    kernel::UserVO& user = *home->user();
    const devserver::Player held = server.player();
    EXPECT_EQ(user.level(), held.level);
    EXPECT_EQ(user.person().xp(), held.xp);
    EXPECT_EQ(user.getBalance(kernel::CurrencyE::FREE).amount(), held.balances.at("free"));
    EXPECT_EQ(user.getBalance(kernel::CurrencyE::PREMIUM).amount(), held.balances.at("premium"));
}

bool Road::step(bool& fought) {
    // These go first: the OK that a surrender asks for has to be tapped before the combat screen
    // is tried again.
    if (tapIfThere("Retry") || tapIfThere("OK")) return true;
    if (auto* over = game_.find<gui::CombatOverScreen>(); over && over->done()) {
        // Set even if the map button is not found in this turn; without it, the map would lead
        // into another fight.
        fought = true;
        return tapIfThere("COMBAT_OVER_MAP_BUTTON");
    }
    if (auto* combat = game_.find<gui::CombatScreen>(); combat && combat->enabled())
        return tapIfThere("COMBAT_SURRENDER_BUTTON");
    if (auto* grouping = game_.find<gui::GroupingScreen>(); grouping && grouping->checkedIn() && !game_.loaderShown())
        return tapIfThere("GROUPING_FIGHT_BUTTON");
    if (map() && !fought) return tapIfThere("MAP_STAGE_PROVIDER_1_1_1");
    return false;
}

// A control that is not there is no failure, since the next turn looks again.
bool Road::tapIfThere(const std::string& control) {
    display::DisplayObject* found = game_.find(control);
    if (!found) return false;
    tap(centerOf(*found));
    taps_.push_back(control);
    return true;
}

}  // namespace support
