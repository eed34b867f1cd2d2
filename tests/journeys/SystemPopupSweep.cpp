#include <filesystem>
#include <fstream>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "domain/proto/common.pb.h"
#include "gui/components/download/DownLoadPopup.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/network/NetStatusPopup.h"
#include "gui/components/popups/AlertPopup.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "gui/components/text/ScrollLabel.h"
#include "journeys/LayoutSweep.h"
#include "platform/native/desktop/desktop.h"
#include "support/display.h"
#include "support/journey/fights.h"

// The popups that the game raises by itself rather than on a tap: the notices of a missing network or WLAN, of a
// storage too full for a pack or for the settings, the question whether to fetch a pack, and the notices of a logout.

namespace {

using devserver::Fault;
using sweep::WAIT_MS;
using Connection = native::DesktopNetworkInfo::Connection;

/// Level 5 and a point of experience short of 6, with the first four stages and the dungeon won: the next victory
/// opens the stage behind the dungeon, whose pack the start did not fetch at level 5.
void shortOfTheNextPack(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    devserver::Player& player = call.player;
    player.level = 5;
    player.xp = 99;
    for (const char* stage : {"1_1_1", "1_1_2", "1_1_3", "1_1_4"})
        player.locations[stage] = {.stars = 1, .defeated = true};
    player.locations["d1_1_1"] = {.stars = 1, .defeated = true};
    player.lastLocation = "d1_1_1";
    // One monster, so that the grouping shows both empty places of the team.
    player.offense = {"Cindercub"};
    devserver::addMonster(call, "Cindercub", 5);
}

/// Whether each scrolling text in the view shows its lines, which come a moment after the text.
bool showsItsTexts(const display::DisplayObject& view) {
    const auto* container = dynamic_cast<const display::Container*>(&view);
    if (!container) return true;
    return std::ranges::all_of(container->children(), [](const Ref<display::DisplayObject>& child) {
        const auto* label = dynamic_cast<const gui::ScrollLabel*>(child.get());
        if (label && !label->text().empty() && label->lines().empty()) return false;
        return showsItsTexts(*child);
    });
}

bool offersCellularData(const gui::NetStatusPopup& popup) {
    return popup.actionButton() && popup.actionButton()->visible();
}

class SystemPopupSweep : public sweep::LayoutSweep {
protected:
    native::DesktopNetworkInfo& network() { return *native::desktop().networkInfo; }
    native::DesktopUnpacker& unpacker() { return *native::desktop().unpacker; }

    /// The popup, once its texts show.
    template <class View>
    View* popup() {
        auto* shown = game.waitFor<View>(WAIT_MS);
        return shown && until([shown] { return showsItsTexts(*shown); }, "the texts") ? shown : nullptr;
    }

    /// Taps the popup's action button; false when it has none.
    static bool answer(gui::Popup* popup) {
        if (!popup || !popup->actionButton()) return false;
        support::tap(support::centerOf(*popup->actionButton()));
        return true;
    }

    /// The server refuses the call for the leaderboard, which the player opens from the map, and logs the player out.
    bool refusedFromTheMap(const Fault& fault) {
        constexpr auto LEADERBOARD = "UserService/leaderboard";
        if (!until([this] { return monkey().onMap(); }, "the map")) return false;
        server.injectFault(fault, LEADERBOARD);
        game.logouts.expect(LEADERBOARD);
        game.tap("home-leaderboard", WAIT_MS);
        return popup<gui::AutoLogoutPopup>() != nullptr;
    }
};

// A phone on cellular data only, whose storage has no room for the packs: the start asks to use the cellular network,
// then says that the storage is full and offers to try again. Once the player has made room the game goes on to the
// map, where the server fails.
TEST_P(SystemPopupSweep, AFirstStartOverCellularDataOntoAFullStorage) {
    network().connect(Connection::Mobile);
    unpacker().room = 0;
    game.startAs(devserver::players::afterTutorial);
    gui::NetStatusPopup* net = nullptr;
    visit({{"network without WLAN at the start",
            [&] {
                net = game.waitFor<gui::NetStatusPopup>(WAIT_MS);
                return net && until([net] { return offersCellularData(*net); }, "the offer of cellular data");
            }},
           {"storage full at the start", [&] { return answer(net) && popup<gui::AlertPopup>(); }},
           {"server error", [&] {
                unpacker().room.reset();
                return answer(game.find<gui::AlertPopup>()) &&
                       refusedFromTheMap(Fault::error(domain::CONFIGURATION, "refused by the test"));
            }}});
}

// A victory opens a stage whose pack is not installed yet. Its grouping offers the download, which waits for the
// network, then for WLAN or the player's consent to cellular data, and then finds no room for the pack.
TEST_P(SystemPopupSweep, APackFetchedInPlayWaitsForTheNetworkAndFindsNoRoom) {
    game.startAs(shortOfTheNextPack);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::GroupingScreen* grouping = nullptr;
    gui::NetStatusPopup* net = nullptr;
    visit({{"grouping of a stage not installed",
            [&] {
                if (!support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_1") || !home()) return false;
                game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_5");
                grouping = open<gui::GroupingScreen>("MAP_STAGE_PROVIDER_1_1_5");
                // The newly reached stage first shows its opponents' unlock.
                return grouping && until(
                                       [grouping] {
                                           return grouping->downloadButton().visible() &&
                                                  !grouping->opponents().unlockAnimation();
                                       },
                                       "the offer of the download");
            }},
           {"download question",
            [&] {
                support::tap(support::centerOf(grouping->downloadButton()));
                return popup<gui::DownLoadPopup>() != nullptr;
            }},
           {"no network",
            [&] {
                network().connect(Connection::None);
                if (!answer(game.find<gui::DownLoadPopup>())) return false;
                net = game.waitFor<gui::NetStatusPopup>(WAIT_MS);
                return net && !offersCellularData(*net);
            }},
           {"network without WLAN",
            [&] {
                network().connect(Connection::Mobile);
                return until([net] { return offersCellularData(*net); }, "the offer of cellular data");
            }},
           {"storage full", [&] {
                unpacker().room = 0;
                return answer(net) && popup<gui::AlertPopup>();
            }}});
    // The player reads why, and the grouping offers the download again.
    ASSERT_TRUE(answer(game.find<gui::AlertPopup>()));
    EXPECT_TRUE(until(
        [&] { return !game.find<gui::AlertPopup>() && !game.loaderShown() && grouping->downloadButton().visible(); },
        "the grouping again"));
}

// The storage fills up while the game runs, and the settings that the player changes then cannot be kept.
TEST_P(SystemPopupSweep, ASettingsChangeOntoAFullStorage) {
    game.startAs(devserver::players::afterTutorial);
    ASSERT_TRUE(game.waitForScreen("home") && home());
    gui::SettingsPopup* settings = nullptr;
    visit({{"settings",
            [&] {
                settings = open<gui::SettingsPopup>("home-settings");
                return settings && until([settings] { return settings->settings() != nullptr; }, "the settings");
            }},
           {"storage full for the settings", [&] {
                // A file where the stores' folder belongs: no setting can be written.
                const std::filesystem::path stores = tempFolder() / "storage/stores";
                std::filesystem::remove_all(stores);
                std::ofstream(stores) << "in the way";
                log.expect("Unable to write app-storage:/stores/quorbits.json");
                support::tap(support::centerOf(settings->soundSwitch()));
                return popup<gui::AlertPopup>() != nullptr;
            }}});
}

// Each logout ends the game, which the player then starts again.
TEST_P(SystemPopupSweep, LogoutsCountTheRestDownOrNameTheReason) {
    std::string locale = std::get<1>(GetParam());
    std::ranges::replace(locale, '-', '_');
    const std::pair<const char*, Fault> logouts[] = {
        {"rest", Fault::error(domain::AUTO_LOGOUT, "300")},
        {"fight on another device", Fault::error(domain::BLOCKED_BY_PVP, "300|" + locale)},
        {"signed in elsewhere", Fault::error(domain::INVALID_SESSION)},
    };
    game.startAs(devserver::players::afterTutorial);
    for (const auto& logout : logouts) {
        if (&logout != logouts) game.restart();
        if (!visit({{logout.first, [&] { return refusedFromTheMap(logout.second); }}})) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, SystemPopupSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
