/*
 * Plays a due daily bonus through the game's screens and checks the outcome on the server's own
 * player record. A seeded veteran starts with an unclaimed bonus, and one shared helper claims it
 * from the open popup and taps until home is back. The first journey also looks into the day's
 * chest before claiming; the second claims, moves the clock on by a day and claims again.
 */
#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/bonus/BonusChestPopup.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/chest/ChestRewardsComponent.h"
#include "gui/components/core/LayerList.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;

/// A veteran whose bonus of the third day in a row waits to be claimed.
void bonusDue(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.bonus.claimed = false;
    // The next-day journey counts on this number: 3 here has to become 4 after one day.
    call.player.bonus.streak = 3;
    call.player.bonus.daysPlayed = 8;
}

/// Claims the offered bonus and taps through its cards until the home screen is back.
bool claimCardByCard(support::Game& game, support::Simulation& simulation, const std::string& screenshot = {}) {
    // The popup must already be on show, so callers wait for it first.
    game.tap("Claim");
    auto* opening = game.waitFor<gui::ChestOpeningScreen>();
    if (!opening) return false;
    if (!game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000))
        return false;
    simulation.advance(2500);
    if (!screenshot.empty()) game.screenshot(screenshot);
    // The screen is looked up again before each tap, so `opening` is not used once it has closed
    // and no tap falls on the home screen. The limit of 12 ends the loop if the screen never
    // closes, and the wait for home then decides the result.
    for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
        support::tap(support::centerOf(*opening));
        simulation.advance(1500);
    }
    return game.waitForScreen("home");
}

TEST_F(Journey, DailyBonusIsClaimedFromItsPopupAndOpensCardByCard) {
    game.startAs(bonusDue);
    ASSERT_TRUE(game.waitForScreen("home"));
    auto* popup = game.waitFor<gui::DailyBonusPopup>(20'000);
    ASSERT_TRUE(popup);
    advance(1000);
    game.screenshot("daily-bonus-popup");

    support::tap(support::centerOf(popup->todayBox()));
    auto* chest = game.waitFor<gui::BonusChestPopup>();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(game.waitUntil([chest] { return chest->monsters().userSide().has_value(); }, "the player's side"));
    advance(1000);
    EXPECT_GT(chest->rewards().list().numProviders(), 0) << "today's chest says what it may give";
    game.screenshot("daily-bonus-chest-preview");
    game.pressBack();
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::BonusChestPopup>() == nullptr; }, "the preview closed"));
    ASSERT_TRUE(game.find<gui::DailyBonusPopup>()) << "the daily bonus stays offered under it";

    // Read just before the claim, so that a rise can be put down to the bonus; the amount itself
    // is left open.
    const int freeBefore = server.player().balances.at("free");
    ASSERT_TRUE(claimCardByCard(game, *this, "daily-bonus-opening"));
    EXPECT_TRUE(server.player().bonus.claimed);
    EXPECT_GT(server.player().balances.at("free"), freeBefore);
    EXPECT_EQ(game.find<gui::DailyBonusPopup>(), nullptr) << "a claimed bonus is not offered again";
}

TEST_F(Journey, DailyBonusComesBackTheNextDayWithALongerStreak) {
    game.startAs(bonusDue);
    ASSERT_TRUE(game.waitFor<gui::DailyBonusPopup>(20'000));
    advance(1000);
    ASSERT_TRUE(claimCardByCard(game, *this));
    // Without this, the popup found after the skip could still be the first day's.
    ASSERT_TRUE(server.player().bonus.claimed);

    // The player leaves the game open overnight: at the turn of the day the bonus is offered again.
    constexpr double DAY_MS = 24 * 3600 * 1000.0;
    skip(DAY_MS);
    auto* popup = game.waitFor<gui::DailyBonusPopup>(20'000);
    ASSERT_TRUE(popup) << "the next day's bonus is offered";
    ASSERT_TRUE(popup->bonus());
    // The seeded 3 plus one day. The same 4 is expected after the claim below, so the turn of the
    // day raises the streak and claiming does not.
    EXPECT_EQ(popup->bonus()->consecutiveLogins, 4);
    EXPECT_FALSE(popup->bonus()->supplied());
    advance(1000);
    game.screenshot("daily-bonus-next-day");

    // Read afresh, because the first claim has already raised the balance and an older value would
    // hide a second claim that paid nothing.
    const int freeBefore = server.player().balances.at("free");
    ASSERT_TRUE(claimCardByCard(game, *this));
    EXPECT_TRUE(server.player().bonus.claimed);
    EXPECT_EQ(server.player().bonus.streak, 4) << "two days in a row";
    EXPECT_GT(server.player().balances.at("free"), freeBefore);
}

}  // namespace
