#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "gui/components/splash/SplashScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/vo/common/SettingsVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/native/desktop/desktop.h"
#include "support/display.h"

// What the game tells a returning player outside its screens: the daily bonus that waits at the start, and the
// notifications that it leaves in the device's list for when the player is away: the reminders to come back, a chest
// whose unlock ends and a meteorite that refills.

namespace {

using sweep::WAIT_MS;

constexpr int HOUR = 3600;

/// A veteran whose bonus of the third day in a row waits, with a chest an hour from unlocked and the gems' meteorite
/// refilling.
void bonusDueWithWaitsRunning(devserver::Call& call) {
    devserver::players::veteran(call);
    devserver::Player& player = call.player;
    player.bonus.claimed = false;
    player.bonus.streak = 3;
    player.bonus.daysPlayed = 8;
    player.chests = {{0, {.rarity = "uncommon", .level = 3, .opensAt = call.now + HOUR}}};
    player.spotsReadyAt["1_1_2"] = call.now + HOUR / 2;
    // Where the map rests clear of the balances at every shape.
    player.lastLocation = "1_1_1";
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
    visit(trip);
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

INSTANTIATE_TEST_SUITE_P(Everywhere, DeviceNoticeSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
