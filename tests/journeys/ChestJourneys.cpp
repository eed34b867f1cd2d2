/*
 * Plays the chest chamber from the player's side and checks the outcome in the test server's
 * player record: a started unlock, a gem payment, a refused payment, the back key during an
 * opening, and a chest won with no slot free. The helpers build on one another: openChamber brings
 * up the screen, startFirstChest sets the first unlock running, payForFirstChest then pays to end
 * its wait, and tapThroughTheCards finishes an opening. The tests share no state beyond the
 * fixture's game and server, which each fills through startAs with a player setup.
 */
#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/runtime/EventLoop.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/fights.h"

namespace {

using support::Journey;
using support::players::veteran;

/// Opens the chamber from the home screen.
gui::ChamberScreen* openChamber(support::Game& game) {
    // Null means that one of the two screens never came up. The waits for the map and for the
    // slots are not part of the answer, so a returned chamber proves the screen is there and not
    // that its slots are filled.
    if (!game.waitForScreen("home")) return nullptr;
    auto* home = game.waitFor<gui::HomeScreen>();
    if (!home) return nullptr;
    // The chamber button is tapped only once the map reports that it takes taps, as the home
    // screen can be up before that.
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.tap("HOME_CHAMBER_BUTTON");
    if (!game.waitForScreen(gui::ChamberScreen::SCREEN_ID)) return nullptr;
    auto* chamber = game.waitFor<gui::ChamberScreen>();
    if (!chamber) return nullptr;
    // The slots arrive after the screen does, and callers index into them straight away, so both
    // the loader and the empty list have to be gone.
    game.waitUntil([&game, chamber] { return !game.loaderShown() && !chamber->slots().empty(); }, "the slots");
    return chamber;
}

// The index is the zero-based position in the chamber's slot list. The tests use the same number
// as the key of the chest in the server's record: slot 1 here is chests key 1 there.
void tapSlot(gui::ChamberScreen& chamber, int index) {
    support::tap(support::centerOf(*chamber.slotView(*chamber.slots().at(static_cast<std::size_t>(index)))));
}

/// Taps through the cards until the chest-opening screen has gone.
void tapThroughTheCards(support::Game& game, gui::ChestOpeningScreen& opening, support::Simulation& simulation) {
    // The screen is looked up before each tap, so the reference is not touched once the opening
    // has closed. The limit of 12 taps, 1500 ms apart, ends the loop after 18 simulated seconds
    // even if the screen stays; the caller therefore has to check afterwards where the game has
    // landed.
    for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
        support::tap(support::centerOf(opening));
        simulation.advance(1500);
    }
}

TEST_F(Journey, ChestStartsFromItsPopupAndAnotherOpensForGemsCardByCard) {
    game.startAs(veteran);
    auto* chamber = openChamber(game);
    ASSERT_TRUE(chamber);
    ASSERT_EQ(chamber->slots().size(), 4u) << "three chests and an empty slot";
    advance(500);
    game.screenshot("chest-chamber");

    // With no other chest running, the popup's button starts the unlock; further down the same
    // button on the second chest pays instead.
    tapSlot(*chamber, 0);
    auto* popup = game.waitFor<gui::ChestPopup>();
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("chest-popup-start");
    support::tap(support::centerOf(popup->startButton()));
    // An opensAt of 0 stands for a chest not yet started. The server's record is asked first, then
    // the popup has to be gone so that the next tap lands on a slot.
    ASSERT_TRUE(game.waitUntil([this] { return server.player().chests.at(0).opensAt != 0; }, "the unlock to start"));
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::ChestPopup>() == nullptr; }, "the popup to close"));

    const int premiumBefore = server.player().balances.at("premium");
    // The client must know that the first chest runs before the second popup opens, because that
    // is what turns its button from starting to paying.
    game.waitUntil([chamber] { return !chamber->slots().at(0)->canStart(); }, "the first chest to run");
    tapSlot(*chamber, 1);
    popup = game.waitFor<gui::ChestPopup>();
    ASSERT_TRUE(popup);
    advance(800);
    game.screenshot("chest-popup-pay");
    support::tap(support::centerOf(popup->startButton()));

    auto* opening = game.waitFor<gui::ChestOpeningScreen>();
    ASSERT_TRUE(opening);
    // The card has no reward while the title still plays, so a non-null reward marks the moment
    // from which taps turn cards.
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    advance(2500);
    game.screenshot("chest-opening-card");
    tapThroughTheCards(game, *opening, *this);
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
    // The pulsing button is the sign that the popup has finished opening; a tap sent earlier could
    // miss the button while it still moves.
    game.waitUntil([popup] { return popup->startPulsing(); }, "the popup to open");
    support::tap(support::centerOf(popup->startButton()));
    // True needs both steps in this order: the server has recorded the start, and the popup no
    // longer covers the slots.
    return game.waitUntil([&server] { return server.player().chests.at(0).opensAt != 0; }, "the unlock to start") &&
           game.waitUntil([&game] { return game.find<gui::ChestPopup>() == nullptr; }, "the popup to close");
}

/// Pays to skip the wait of the first chest, from its popup.
gui::ChestOpeningScreen* payForFirstChest(support::Game& game, gui::ChamberScreen& chamber) {
    // Expects the first chest to be running already, since the same tap on a chest at rest would
    // start it. A returned screen means only that the opening came up, not that the server took
    // the payment: the refusal test gets one too and then sees it close.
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
    // This pointer is kept across the refusal, so the corrected wait is read from the same chest
    // object that gave the shown one.
    kernel::ChestVO* chest = chamber->slots().at(0)->chest();
    ASSERT_TRUE(game.waitUntil([chest] { return chest->wait() > 0; }, "the client to count the wait"));
    const int shownWait = chest->wait();

    // The server's clock runs an hour behind the client's idea of the wait.
    constexpr int HOUR = 3600;
    // Only the server's record moves. The client still counts the shorter wait, so the payment it
    // sends next rests on a figure the server no longer shares.
    server.editPlayer([](devserver::Player& player) { player.chests.at(0).opensAt += HOUR; });
    const int premiumBefore = server.player().balances.at("premium");
    ASSERT_TRUE(payForFirstChest(game, *chamber));
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::ChestOpeningScreen>() == nullptr; },
                               "the refused opening to close"));
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    EXPECT_TRUE(server.player().chests.contains(0)) << "the refused chest stays in the chamber";
    EXPECT_EQ(server.player().balances.at("premium"), premiumBefore) << "nothing is paid";
    // The wait goes on counting down in seconds during the refusal, hence the 60 of slack. With
    // 7200 shown before, the server's figure is about 10800 and anything above 10740 passes; an
    // uncorrected wait would stay at 7200 or less.
    EXPECT_GT(chest->wait(), shownWait + HOUR - 60) << "the wait follows the server's figure";
    EXPECT_FALSE(chest->collect());
    advance(500);
    game.screenshot("chest-chamber-corrected");

    // The second try goes through the same popup, now priced from the corrected wait. The balance
    // noted before the refusal still serves for comparison, as the refusal took nothing.
    auto* opening = payForFirstChest(game, *chamber);
    ASSERT_TRUE(opening);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    tapThroughTheCards(game, *opening, *this);
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    EXPECT_FALSE(server.player().chests.contains(0)) << "the chest opens after the refusal";
    EXPECT_LT(server.player().balances.at("premium"), premiumBefore) << "for the price of the corrected wait";
}

/// While a chest opened the back key went unheard for as long as its title and cards took, some five seconds for a
/// quick player, and on a phone it sent the game away. The opening cannot be left with its rewards half shown: the key
/// says how it ends instead, and the screen goes on to its last card as before.
TEST_F(Journey, ChestOpeningAnswersTheBackKeyWithHowItEndsAndHandsTheKeyBackAfterTheLastCard) {
    game.startAs(veteran);
    auto* chamber = openChamber(game);
    ASSERT_TRUE(chamber);
    advance(500);
    ASSERT_TRUE(startFirstChest(game, server, *chamber));
    auto* opening = payForFirstChest(game, *chamber);
    ASSERT_TRUE(opening);
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");

    // Comparing with the pointer from before shows that the same opening is still up, not another
    // one in its place. The checks do not stop the test, so both moments, title and card, get
    // looked at.
    const auto pressBackAndLook = [&](const std::string& when) {
        SCOPED_TRACE(when);
        game.pressBack();
        EXPECT_TRUE(runtime::isActive()) << "the back key sent the game away";
        EXPECT_EQ(game.find<gui::ChestOpeningScreen>(), opening) << "the opening was left";
        EXPECT_TRUE(opening->backHintShown());
    };
    pressBackAndLook("while the title drops in");
    // If the key did send the game away, it is woken here so that the remaining steps still run
    // and report for themselves.
    if (!runtime::isActive()) runtime::setActive(true);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    advance(1000);
    pressBackAndLook("with a card shown");
    if (!runtime::isActive()) runtime::setActive(true);
    advance(300);
    game.screenshot("chest-opening-back-hint");
    // The hint's seconds become milliseconds, with half a second on top. The 300 ms already
    // advanced count as well, so the hint has had at least 800 ms more than its time, with no tap
    // in between that could have removed it.
    advance(gui::ChestOpeningScreen::BACK_HINT_SECONDS * 1000 + 500);
    EXPECT_FALSE(opening->backHintShown()) << "the hint goes by itself";

    tapThroughTheCards(game, *opening, *this);
    ASSERT_TRUE(game.waitForScreen(gui::ChamberScreen::SCREEN_ID));
    EXPECT_FALSE(server.player().chests.contains(0)) << "the rewards were taken";
    // Nothing of the opening holds the key any longer: the chamber takes it at once.
    game.pressBack();
    EXPECT_TRUE(runtime::isActive()) << "the back key went past the chamber";
    EXPECT_TRUE(game.waitForScreen("home"));
}

/// A veteran with a chest in every slot of the chamber.
void chamberFull(devserver::Call& call) {
    // The veteran's setup comes first and brings three chests; the one added under key 3 takes the
    // slot that was left empty.
    devserver::players::veteran(call);
    call.player.chests[3] = {"uncommon", 5};
}

TEST_F(Journey, ChestWonIntoAFullChamberOpensFromTheFightsResultForGems) {
    game.startAs(chamberFull);
    auto* over = support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_8");
    ASSERT_TRUE(over) << "the journey needs a won fight";
    // A chest without a slot lies in the same server map under a key of its own, so the map holds
    // five entries here and four again once it is opened.
    ASSERT_TRUE(server.player().chests.contains(devserver::OUTSIDE_THE_CHAMBER)) << "the chest found no room";
    ASSERT_TRUE(over->chest() && over->chest()->slot());
    // On the client the same chest sits in a slot with a temporary id, which lets the usual popup
    // work on it although the chamber has no place for it.
    EXPECT_EQ(over->chest()->slot()->id(), kernel::ChamberSlotVO::TEMPORARY_ID);
    advance(500);
    game.screenshot("chest-won-into-full-chamber");

    // A copy, taken after the fight's result is up, so that the differences measured below come
    // from the chest and not from the win.
    const auto balances = server.player().balances;
    support::tap(support::centerOf(*over->chest()));
    auto* popup = game.waitFor<gui::ChestPopup>();
    ASSERT_TRUE(popup);
    game.waitUntil([popup] { return popup->startPulsing(); }, "the popup to open");
    EXPECT_GT(popup->price(), 0) << "the whole wait is paid for";
    advance(500);
    game.screenshot("chest-popup-full-chamber");
    // The price is read before the tap, as the popup goes away with it and the gem check at the
    // end needs the figure.
    const int price = popup->price();
    support::tap(support::centerOf(popup->startButton()));

    auto* opening = game.waitFor<gui::ChestOpeningScreen>();
    ASSERT_TRUE(opening);
    ASSERT_TRUE(game.waitUntil([opening] { return opening->card().reward() != nullptr; }, "the first card", 10'000));
    tapThroughTheCards(game, *opening, *this);
    // This opening began on the fight's result and must lead back there, not to the chamber as in
    // the other tests.
    ASSERT_TRUE(game.waitUntil([this] { return game.find<gui::ChestOpeningScreen>() == nullptr; }, "the last card"));
    ASSERT_TRUE(game.waitFor<gui::CombatOverScreen>()) << "back on the fight's result";
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");

    EXPECT_FALSE(server.player().chests.contains(devserver::OUTSIDE_THE_CHAMBER)) << "the won chest is opened";
    EXPECT_EQ(server.player().chests.size(), 4u) << "the chamber keeps its chests";
    EXPECT_GT(server.player().balances.at("free"), balances.at("free")) << "the chest's coins";
    // The whole wait is paid for; a rare chest gives back five gems at the most.
    EXPECT_GE(server.player().balances.at("premium"), balances.at("premium") - price);
    // Together the two bounds pin the payment down: with 500 gems held and a price of 48, the
    // balance must end between 452 and 457.
    EXPECT_LE(server.player().balances.at("premium"), balances.at("premium") - price + 5);
    auto* user = game.find<gui::CombatOverScreen>()->user();
    ASSERT_TRUE(user);
    // An exact comparison, which also catches chest coins that the server has granted but the
    // client has not yet added.
    EXPECT_EQ(user->getBalance(kernel::CurrencyE::FREE).amount(), server.player().balances.at("free"))
        << "the client shows what the server holds";
    advance(500);
    game.screenshot("chest-won-opened");
}

}  // namespace
