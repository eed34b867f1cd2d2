#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::veteran;

/// Opens the chamber from the home screen.
gui::ChamberScreen* openChamber(support::Game& game) {
    if (!game.waitForScreen("home")) return nullptr;
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("HOME_CHAMBER_BUTTON");
    if (!game.waitForScreen(gui::ChamberScreen::SCREEN_ID)) return nullptr;
    auto* chamber = game.waitFor<gui::ChamberScreen>();
    if (!chamber) return nullptr;
    game.waitUntil([&game, chamber] { return !game.loaderShown() && !chamber->slots().empty(); }, "the slots");
    return chamber;
}

void tapSlot(gui::ChamberScreen& chamber, int index) {
    support::tap(support::centerOf(*chamber.slotView(*chamber.slots().at(static_cast<std::size_t>(index)))));
}

TEST_F(Journey, ChestStartsFromItsPopupAndAnotherOpensForGemsCardByCard) {
    game.startAs(veteran);
    auto* chamber = openChamber(game);
    ASSERT_TRUE(chamber);
    ASSERT_EQ(chamber->slots().size(), 4u) << "three chests and an empty slot";
    advance(500);
    game.screenshot("chest-chamber");

    tapSlot(*chamber, 0);
    auto* popup = game.waitFor<gui::ChestPopup>();
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("chest-popup-start");
    support::tap(support::centerOf(popup->startButton()));
    ASSERT_TRUE(game.waitUntil([this] { return server.player().chests.at(0).opensAt != 0; }, "the unlock to start"));
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::ChestPopup>() == nullptr; }, "the popup to close"));

    const int premiumBefore = server.player().balances.at("premium");
    game.waitUntil([chamber] { return !chamber->slots().at(0)->canStart(); }, "the first chest to run");
    tapSlot(*chamber, 1);
    popup = game.waitFor<gui::ChestPopup>();
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("chest-popup-pay");
    support::tap(support::centerOf(popup->startButton()));

    auto* opening = game.waitFor<gui::ChestOpeningScreen>();
    ASSERT_TRUE(opening);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    advance(2500);
    game.screenshot("chest-opening-card");
    for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
        support::tap(support::centerOf(*opening));
        advance(1500);
    }
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    EXPECT_FALSE(server.player().chests.contains(1)) << "the paid chest is gone from the chamber";
    EXPECT_LT(server.player().balances.at("premium"), premiumBefore + 1000);
    advance(500);
    game.screenshot("chest-chamber-after");
}

/// Starts the unlock of the first chest from its popup, as a player would.
bool startFirstChest(support::Game& game, support::TestServer& server, gui::ChamberScreen& chamber) {
    tapSlot(chamber, 0);
    auto* popup = game.waitFor<gui::ChestPopup>();
    if (!popup) return false;
    game.waitUntil([popup] { return popup->startPulsing(); }, "the popup to open");
    support::tap(support::centerOf(popup->startButton()));
    return game.waitUntil([&server] { return server.player().chests.at(0).opensAt != 0; }, "the unlock to start") &&
           game.waitUntil([&game] { return game.find<gui::ChestPopup>() == nullptr; }, "the popup to close");
}

/// Pays to skip the wait of the first chest, from its popup.
gui::ChestOpeningScreen* payForFirstChest(support::Game& game, gui::ChamberScreen& chamber) {
    tapSlot(chamber, 0);
    auto* popup = game.waitFor<gui::ChestPopup>();
    if (!popup) return nullptr;
    game.waitUntil([popup] { return popup->startPulsing(); }, "the popup to open");
    support::tap(support::centerOf(popup->startButton()));
    return game.waitFor<gui::ChestOpeningScreen>();
}

TEST_F(Journey, ChestWhoseWaitTheServerCorrectsIsRefusedAndThenOpensForTheTruePrice) {
    game.startAs(veteran);
    auto* chamber = openChamber(game);
    ASSERT_TRUE(chamber);
    advance(500);  // The loading screen fades out and lets touches through.
    ASSERT_TRUE(startFirstChest(game, server, *chamber));
    kernel::ChestVO* chest = chamber->slots().at(0)->chest();
    ASSERT_TRUE(game.waitUntil([chest] { return chest->wait() > 0; }, "the client to count the wait"));
    const int shownWait = chest->wait();

    // The server's clock runs an hour behind the client's idea of the wait.
    constexpr int HOUR = 3600;
    server.editPlayer([](devserver::Player& player) { player.chests.at(0).opensAt += HOUR; });
    const int premiumBefore = server.player().balances.at("premium");
    ASSERT_TRUE(payForFirstChest(game, *chamber));
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::ChestOpeningScreen>() == nullptr; },
                               "the refused opening to close"));
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    EXPECT_TRUE(server.player().chests.contains(0)) << "the refused chest stays in the chamber";
    EXPECT_EQ(server.player().balances.at("premium"), premiumBefore) << "nothing is paid";
    EXPECT_GT(chest->wait(), shownWait + HOUR - 60) << "the wait follows the server's figure";
    EXPECT_FALSE(chest->collect());
    advance(500);
    game.screenshot("chest-chamber-corrected");

    auto* opening = payForFirstChest(game, *chamber);
    ASSERT_TRUE(opening);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
        support::tap(support::centerOf(*opening));
        advance(1500);
    }
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    EXPECT_FALSE(server.player().chests.contains(0)) << "the chest opens after the refusal";
    EXPECT_LT(server.player().balances.at("premium"), premiumBefore) << "for the price of the corrected wait";
}

}  // namespace
