#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "gui/components/shop/BuyProductPopup.h"
#include "gui/components/shop/ProductListComponent.h"
#include "gui/components/shop/ShopScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/native/desktop/DesktopDialogs.h"
#include "platform/native/desktop/desktop.h"
#include "support/display.h"

// What the game tells a player outside its screens, and the system's own states: the daily bonus that waits at the
// start with the notifications that the game leaves in the device's list (the reminders to come back, a chest whose
// unlock ends, a meteorite that refills), the settings of a player signed in with the game services, the alerts of a
// start that cannot reach the server or needs an update, and the packs of the shop.

namespace {

using sweep::WAIT_MS;

constexpr int HOUR = 3600;
/// The failures in a row after which the game's files come: the game waits longer after each, and the last wait is
/// long enough for a look at the row.
constexpr int GAME_FILES_FAILURES = 8;
/// More requests for the gem packs than the game makes before it gives up on the device's store.
constexpr int STORE_FAILURES = 100;

/// A veteran whose bonus of the third day in a row waits, with an uncommon chest an hour from unlocked, a legendary one
/// that waits for its turn, and the gems' meteorite refilling.
void bonusDueWithWaitsRunning(devserver::Call& call) {
    devserver::players::veteran(call);
    devserver::Player& player = call.player;
    player.bonus.claimed = false;
    player.bonus.streak = 3;
    player.bonus.daysPlayed = 8;
    player.chests = {{0, {.rarity = "uncommon", .level = 3, .opensAt = call.now + HOUR}},
                     {1, {.rarity = "legendary", .level = 3}}};
    player.spotsReadyAt["1_1_2"] = call.now + HOUR / 2;
    // Where the map rests clear of the balances at every shape.
    player.lastLocation = "1_1_1";
}

/// A veteran who has spent nearly all coins, and keeps the gems.
void shortOfCoins(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.balances["free"] = 10;
}

class DeviceNoticeSweep : public sweep::LayoutSweep {
protected:
    /// The player allowed notifications at an earlier start.
    DeviceNoticeSweep() { native::desktop().localNotifications->status = native::Authorisation::Authorised; }

    /// The rewards of the days played that the popup's strip shows, from the left.
    std::vector<display::DisplayObject*> rewardDays() {
        auto* popup = game.find<gui::DailyBonusPopup>();
        if (!popup) return {};
        // Each day takes its taps in an area that opens its callout.
        auto days = game.findAll([&strip = popup->strip()](display::DisplayObject& object) {
            return dynamic_cast<gui::LayoutGroupCallout*>(&object) && strip.contains(object);
        });
        std::ranges::sort(days, {}, [](const display::DisplayObject* day) { return day->boundsIn(nullptr).x; });
        return days;
    }

    /// A stop at each reward day's callout, which a tap on the day opens in place of the one before.
    std::vector<Stop> eachRewardDay() {
        std::vector<Stop> stops;
        for (std::size_t day = 0; day < REWARD_DAYS; ++day) {
            stops.push_back({DAY_STOPS[day], [this, day] {
                                 const auto days = rewardDays();
                                 if (days.size() <= day) return false;
                                 const auto* before = game.find<controls::Callout>();
                                 support::tap(support::centerOf(*days[day]));
                                 return until(
                                     [this, before] {
                                         const auto* shown = game.find<controls::Callout>();
                                         return shown && shown != before;
                                     },
                                     "the reward's callout");
                             }});
        }
        return stops;
    }

private:
    static constexpr std::size_t REWARD_DAYS = 5;
    static constexpr const char* DAY_STOPS[REWARD_DAYS] = {"first reward day", "second reward day", "third reward day",
                                                           "fourth reward day", "fifth reward day"};
};

// The daily bonus is offered at the start, while the device's list holds the reminders and the ends of the waits;
// a tap on each day of the rewards for days played says what it brings. On a day that brings one, the popup says so.
// In the chamber, the chest that unlocks and the one that waits for it tell of their turns.
TEST_P(DeviceNoticeSweep, TheDailyBonusAndTheNotificationsOfAReturningPlayer) {
    game.startAs(bonusDueWithWaitsRunning);
    std::vector<Stop> trip{{"daily bonus with the device's notifications",
                            [&] { return game.waitForScreen("home") && game.waitFor<gui::DailyBonusPopup>(WAIT_MS); }}};
    std::ranges::move(eachRewardDay(), std::back_inserter(trip));
    trip.push_back({"daily bonus on a day that brings a reward", [&] {
                        server.editPlayer([](devserver::Player& player) { player.bonus.daysPlayed = 10; });
                        game.restart();
                        if (!game.waitForScreen("home")) return false;
                        auto* popup = game.waitFor<gui::DailyBonusPopup>(WAIT_MS);
                        // The splash fades out over the popup.
                        return popup && until(
                                            [this, popup] {
                                                return !popup->nextCumulativeText().empty() &&
                                                       !game.find<gui::SplashScreen>();
                                            },
                                            "the reward of the day");
                    }});
    if (!visit(trip)) return;
    // The chamber: the chest that unlocks, and the one that must wait until it is open.
    gui::ChamberScreen* chamber = nullptr;
    const auto chestAt = [&](std::size_t slot) {
        support::tap(support::centerOf(*chamber->slotView(*chamber->slots().at(slot))));
        auto* popup = game.waitFor<gui::ChestPopup>(WAIT_MS);
        return popup && until([popup] { return popup->startPulsing(); }, "the popup to open");
    };
    walk({{{"chamber with a chest unlocking",
            [&] {
                chamber = open<gui::ChamberScreen>("HOME_CHAMBER_BUTTON");
                return chamber && until([chamber] { return chamber->slots().size() > 1; }, "the slots");
            }},
           {"chest unlocking", [&] { return chestAt(0); }},
           {"chest waiting for the one that unlocks", [&] {
                game.pressBack();
                return until([this] { return !game.find<gui::ChestPopup>(); }, "the popup to close") && chestAt(1);
            }}}});
}

// A player signed in with the device's game services opens the settings, which say so, turns the notifications off
// and scrolls down to the links and the version of the game.
TEST_P(DeviceNoticeSweep, TheSettingsOfAPlayerSignedInWithTheGameServices) {
    native::DesktopGameServices& games = *native::desktop().gameServices;
    games.supported = true;
    games.account = native::Player{.id = "account-7", .displayName = "Ada"};
    game.startAs(devserver::players::afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home") && home());
    gui::SettingsPopup* settings = nullptr;
    visit({{"settings signed in to the game services",
            [&] {
                settings = open<gui::SettingsPopup>("home-settings");
                return settings && until([settings] { return settings->settings() != nullptr; }, "the settings");
            }},
           {"settings at their end, with the notifications off", [&] {
                const auto scrollers = game.findAll([settings](display::DisplayObject& object) {
                    return dynamic_cast<controls::Scroller*>(&object) && settings->contains(object);
                });
                if (scrollers.empty()) return false;
                auto* scroller = static_cast<controls::Scroller*>(scrollers.front());
                scroller->validate();
                scroller->scrollToPosition(0, scroller->maxVerticalScrollPosition());
                // The switch stands below the fold; the tap takes it once the page has moved.
                settle();
                support::tap(support::centerOf(settings->notificationsSwitch()));
                return until([settings] { return settings->settings() && !settings->settings()->notifications; },
                             "the notifications off");
            }}});
}

// The start cannot fetch the version of the game that it needs, then cannot sign in, and asks each time to try again.
// Started anew when a newer version is out, the game asks the player to update it.
TEST_P(DeviceNoticeSweep, AStartThatCannotReachTheServerAndThenNeedsAnUpdate) {
    constexpr auto VERSION_FILE = "content/latest/appVersion.txt";
    // The device's stand-ins are made anew at each start.
    const auto dialogs = [] { return native::desktop().dialogs; };
    // Each alert in turn, once its texts are drawn; the one before it is answered with its first option.
    const auto next = [&] {
        // Told apart by their texts: a new alert may take the place in memory of the one before.
        const std::string before = dialogs()->showing() ? dialogs()->showing()->message : std::string();
        if (dialogs()->showing()) dialogs()->choose(0);
        return until([&] { return dialogs()->showing() && dialogs()->showing()->message != before; }, "the alert");
    };
    server.injectFault(devserver::Fault::fail(), VERSION_FILE);
    server.injectFault(devserver::Fault::fail(), "auth");
    game.startAs(devserver::players::afterTutorial);
    visit({{"no version check at the start", next},
           {"no sign-in at the start", next},
           {"update required", [&] {
                server.injectFault(devserver::Fault::answer(200, "android=99.0.0\n", "text/plain"), VERSION_FILE);
                dialogs()->choose(0);
                game.restart();
                return until([&] { return dialogs()->showing() != nullptr; }, "the offer of the update");
            }}});
}

// At the first start the game's files fail to load a few times, which their row says while the game waits to try
// again; then they come, and the row says that they are being installed.
TEST_P(DeviceNoticeSweep, TheGameFilesFailToLoadAtTheStartAndThenInstall) {
    // One of the packs of the game's files waits on the network, so that the start holds its list.
    constexpr auto GAME_FILES = "content/*bootstrap_*.zip";
    server.injectFault(devserver::Fault::stall(), GAME_FILES);
    for (int failure = 0; failure < GAME_FILES_FAILURES; ++failure)
        server.injectFault(devserver::Fault::fail(), GAME_FILES);
    game.startAs(devserver::players::afterTutorial);
    gui::DownloadScreen* downloads = nullptr;
    // Whether a row of the list begins with the text of that name, as the game fills it for the game's files.
    const auto rowSays = [&](const char* pattern) {
        const kernel::ResourceManager& texts = kernel::ResourceManager::getInstance();
        const auto title = texts.findString("startup", "title_bootstrap");
        const auto begins = texts.findString("generic", pattern, {title.value_or("")});
        return title && begins &&
               !game.findAll([&begins](display::DisplayObject& object) {
                        const auto* row = dynamic_cast<gui::FileDownloadComponent*>(&object);
                        return row && row->text().starts_with(*begins);
                    })
                    .empty();
    };
    visit({{"game files that fail to load",
            [&] {
                downloads = game.waitFor<gui::DownloadScreen>(WAIT_MS);
                if (!downloads ||
                    !until([&] { return rowSays("downLoadFailed") && downloads->strip()->boundsIn(nullptr).width > 0; },
                           "the failure"))
                    return false;
                // A load that takes long opens the list by itself; else the player opens it with a tap on the bar.
                if (!downloads->listShown()) support::tap(support::centerOf(*downloads->strip()));
                return until([&] { return downloads->listAlpha() >= 1; }, "the list");
            }},
           // Installing takes a few turns of the game, and the row goes once it is done.
           {"game files installing", [&] { return until([&] { return rowSays("installProgress"); }, "the install"); },
            0}});
    server.releaseStalled();
    EXPECT_TRUE(game.waitForScreen("home", WAIT_MS) && home());
}

// In the shop the player holds a finger on the explorer's pack, whose callout says what it is, taps the pack of the
// rift, whose popup asks whether to buy it, reads the callouts of the coins for gems, and buys orbs for more coins than
// are left, which the game offers to make up with gems. The device's store does not answer: its section waits for the
// gem packs while the game asks again, and says that there are none once it gives up.
TEST_P(DeviceNoticeSweep, ThePacksOfTheShop) {
    native::desktop().billing->productFailures = STORE_FAILURES;
    log.expect("failed to load products");
    game.startAs(shortOfCoins);
    ASSERT_TRUE(game.waitForScreen("home") && home());
    gui::ShopScreen* shop = nullptr;
    // The product's tile in its section of the shop, in sight.
    const auto tileOf = [&](const std::string& sku, const std::string& tag) -> std::optional<display::Point> {
        shop->selectTagExternal(tag);
        settle();
        auto* packs = shop->section(tag);
        if (!packs) return std::nullopt;
        for (const auto& entry : packs->list().data()) {
            const auto* product = dynamic_cast<kernel::ProductVO*>(entry.get());
            if (!product || product->sku() != sku) continue;
            if (const auto bounds = packs->list().getBoundsOf(*product))
                return packs->list().localToGlobal(bounds->center());
        }
        return std::nullopt;
    };
    // A finger held on the tile opens its callout, or a tap where the tile says why it cannot be bought; the first may
    // only take away the callout of the tile before.
    const auto calloutOf = [&](const std::optional<display::Point>& tile, bool hold = true) {
        if (!tile) return false;
        const auto onTile = [&] {
            const auto* shown = game.find<controls::Callout>();
            return shown && shown->origin() && shown->origin()->boundsIn(nullptr).contains(*tile);
        };
        for (int presses = 0; presses < 2 && !onTile(); ++presses) {
            support::press(*tile);
            if (hold) advance(gui::LayerList::longPressDuration + 100);
            support::lift(*tile);
            settle();
        }
        return onTile();
    };
    std::vector<Stop> coins;
    for (const auto& [sku, stop] : {std::pair{"CoinPouch", "callout of the pouch of coins"},
                                    {"CoinChest", "callout of the chest of coins"},
                                    {"CoinVault", "callout of the vault of coins"}})
        coins.push_back({stop, [&, product = sku] { return calloutOf(tileOf(product, "currency")); }});
    const auto storeInSight = [&] {
        shop->selectTagExternal(gui::ShopScreen::STORE_TAG);
        settle(gui::ShopScreen::SCROLL_SECONDS * 1000);
        return shop->billingList().boundsIn(nullptr).intersects(shop->scroller().boundsIn(nullptr));
    };
    visit({{"shop store waiting for the device's store",
            [&] {
                shop = open<gui::ShopScreen>("home-shop");
                return shop && until([shop] { return shop->section("bundle") != nullptr; }, "the packs") &&
                       storeInSight() && !shop->billingList().hasProducts();
            }},
           {"pack's callout in the shop", [&] { return calloutOf(tileOf("StarterKit", "bundle")); }},
           {"buying a pack", [&] {
                const auto tile = tileOf("RiftKit", "bundle");
                if (!tile) return false;
                support::tap(*tile);
                return game.waitFor<gui::BuyProductPopup>(WAIT_MS) != nullptr;
            }}});
    // A tap on a monster that the player owns already says why it cannot be bought again.
    coins.push_back(
        {"callout of a monster owned already", [&] { return calloutOf(tileOf("AdoptZapkit", "monster"), false); }});
    // The device's store has given up by now. A tap on the empty section takes the callout of the tile before away.
    coins.push_back({"shop store with nothing from the device's store", [&] {
                         if (!storeInSight()) return false;
                         support::tap(support::centerOf(shop->billingList()));
                         return until(
                             [this, shop] {
                                 const auto& store = shop->billingList();
                                 return store.hasProducts() && store.list().data().empty() &&
                                        !game.find<controls::Callout>();
                             },
                             "the store to give up");
                     }});
    // The coins for gems, each with its callout; then orbs for coins that the player lacks, which gems make up for.
    coins.push_back({"need more coins, made up with gems", [&] {
                         const auto tile = tileOf("SmallOrbs", "functionalitem");
                         if (!tile) return false;
                         support::tap(*tile);
                         auto* buy = game.waitFor<gui::BuyProductPopup>(WAIT_MS);
                         if (!buy || !until([buy] { return buy->actionButton() != nullptr; }, "the buy button"))
                             return false;
                         settle();
                         support::tap(support::centerOf(*buy->actionButton()));
                         // The popup reads the balances first.
                         return until(
                             [this] {
                                 const auto* popup = game.find<gui::NeedMoreCashPopup>();
                                 return popup && popup->proceed() && !game.loaderShown();
                             },
                             "the offer of gems");
                     }});
    game.pressBack();
    if (until([this] { return !game.find<gui::BuyProductPopup>(); }, "the popup to close")) visit(coins);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, DeviceNoticeSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
