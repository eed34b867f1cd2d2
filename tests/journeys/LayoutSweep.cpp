#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/bonus/BonusChestPopup.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterPopup.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/popups/ElementsPopup.h"
#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/components/popups/QuestionPopup.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/shop/BuyProductPopup.h"
#include "gui/components/shop/ProductListComponent.h"
#include "gui/components/shop/ShopScreen.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/PopUpManager.h"
#include "platform/runtime/Device.h"
#include "support/display.h"
#include "support/gui/LayoutCheck.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"
#include "support/journey/fights.h"

// Opens every screen and popup that a player reaches, in every window shape and language, and fails on what a player
// would see as a broken layout there: see support/gui/LayoutCheck.h.

namespace {

/// Windows as small as keep each shape, for the software renderer's time goes with the pixels; the stage is as many
/// points high in any window, so the layout is that of a phone's full screen.
struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr int SCREENSHOT_SCALE = 6;
constexpr Shape SHAPES[] = {{"16x9", 160, 90}, {"4x3", 120, 90}, {"20x9", 200, 90}};
constexpr const char* LANGUAGES[] = {"en-US", "de-DE", "fr-FR", "it-IT", "es-ES",
                                     "pl-PL", "tr-TR", "pt-PT", "el-GR", "lt-LT"};

/// Long enough for opening animations and lists to come to rest.
constexpr double SETTLE_MS = 1200;
/// What a step may wait for: the longest of them, a check-in or a fight's start, takes a few seconds.
constexpr double WAIT_MS = 30'000;

std::string dashed(std::string name) {
    std::ranges::replace(name, ' ', '-');
    return name;
}

/// A veteran whose daily bonus waits to be claimed, so that its popups open at the start.
void sweepPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.bonus.claimed = false;
    call.player.bonus.streak = 3;
    call.player.bonus.daysPlayed = 8;
    // Gems enough for a chest opened at once and for the kits but the dearest, whose price asks for more.
    call.player.balances["premium"] = 120;
    // The dungeon rests five more minutes: the map counts the rest down, and its grouping offers to skip it.
    call.player.locations["d1_1_1"].readyAt = call.now + 300;
}

class LayoutSweep : public support::Journey, public testing::WithParamInterface<std::tuple<Shape, const char*>> {
protected:
    /// One place on the way: the screen or popup looked at, and how to reach it from the one before.
    struct Stop {
        const char* name;
        std::function<bool()> reach;
    };

    LayoutSweep() {
        const auto& [shape, language] = GetParam();
        // Pictures to look at are taken in windows of a phone's size.
        const int scale = std::getenv("QUORBITS_SCREENSHOTS") ? SCREENSHOT_SCALE : 1;
        game.window = std::pair{shape.width * scale, shape.height * scale};
        runtime::device().preferredLanguages = {language};
    }

    /// Lets animations run out. Their time passes with the clock, and one frame at the end shows where they came to:
    /// each frame costs the software renderer more than all else.
    void settle() {
        skip(SETTLE_MS);
        frames(2);
    }

    /// Looks at what the stage shows, and notes each fault once, at the first stop that shows it.
    void look(const std::string& stop) {
        settle();
        auto faults = support::findLayoutFaults(*game.stage(), keys_);
        for (auto& fault : watch_.take()) faults.push_back(std::move(fault));
        for (const auto& fault : faults) {
            if (std::ranges::find(seen_, fault) != seen_.end()) continue;
            seen_.push_back(fault);
            found_.push_back(fmt::format("{}, {}, {}: {}: {} ({})", stop, std::get<0>(GetParam()).name,
                                         std::get<1>(GetParam()), nameOf(fault.kind), fault.control, fault.detail));
        }
        if (std::getenv("QUORBITS_SCREENSHOTS"))
            game.screenshot(
                fmt::format("sweep-{}-{}-{}", std::get<0>(GetParam()).name, std::get<1>(GetParam()), dashed(stop)));
    }

    /// Walks each trip from the home screen, stop by stop. A stop that cannot be reached fails the test and ends its
    /// trip, since the stops after it start where it would have led.
    void walk(const std::vector<std::vector<Stop>>& trips) {
        for (const auto& trip : trips) {
            if (!home()) {
                ADD_FAILURE() << "Could not go back to the home screen before " << trip.front().name;
                continue;
            }
            for (const Stop& stop : trip) {
                if (!stop.reach()) {
                    ADD_FAILURE() << "Could not reach " << stop.name << ", with this shown:\n" << monkey_.whatIsShown();
                    if (std::getenv("QUORBITS_SCREENSHOTS")) game.screenshot("sweep-failed-" + dashed(stop.name));
                    break;
                }
                look(stop.name);
            }
        }
    }

    /// Closes the popups and goes back to the home screen, until its map takes taps.
    bool home() {
        // A chest's opening takes no back key: the player taps through its cards.
        for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
            support::tap(support::centerOf(*game.find<gui::ChestOpeningScreen>()));
            settle();
        }
        // Nor does the popup that tells of a shortfall: the player answers it, and its "yes" leads to the store.
        if (game.find<gui::NeedMoreCashPopup>()) {
            game.tap("need-more-cash-yes", WAIT_MS);
            settle();
        }
        for (int presses = 0; presses < 5 && !controls::PopUpManager::instance().popUps().empty(); ++presses) {
            game.pressBack();
            advance(SETTLE_MS);
        }
        if (!controls::PopUpManager::instance().popUps().empty() || !(monkey_.onMap() || monkey_.reachMap()))
            return false;
        // The screen that was left fades out before the home screen's buttons take taps.
        settle();
        return true;
    }

    template <class View>
    View* open(const std::string& control) {
        game.tap(control, WAIT_MS);
        auto* view = game.waitFor<View>(WAIT_MS);
        if (view) game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go", WAIT_MS);
        return view;
    }

    bool tapTheFirst(const std::string& prefix) {
        const auto found = game.findAll([&prefix](display::DisplayObject& object) {
            const auto* part = dynamic_cast<gui::ITutorialComponent*>(&object);
            return part && part->highlightId().starts_with(prefix);
        });
        if (found.empty()) return false;
        support::tap(support::centerOf(*found.front()));
        return true;
    }

    std::vector<std::string> found_;

private:
    const support::BundleKeys keys_;
    support::ContentWatch watch_;
    std::vector<support::LayoutFault> seen_;
    support::Monkey monkey_{game, *this, 1};
};

TEST_P(LayoutSweep, EveryScreenAndPopupShowsItsTextsWhole) {
    game.startAs(sweepPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::DailyBonusPopup* bonus = nullptr;
    gui::SettingsPopup* settings = nullptr;
    gui::ShopScreen* shop = nullptr;
    gui::MonsterCollectionScreen* collection = nullptr;
    gui::MonsterDetailsScreen* details = nullptr;
    gui::ChamberScreen* chamber = nullptr;
    gui::QuestionPopup* question = nullptr;
    const std::string opponentPrefix = std::string(gui::GroupingOpponentMonsterProvider::HIGHLIGHT_PREFIX) + "_";
    const auto until = [this](const std::function<bool()>& condition, const std::string& what) {
        return game.waitUntil(condition, what, WAIT_MS);
    };

    // The daily bonus greets the player before the home screen takes taps.
    for (const Stop& stop :
         {Stop{"daily bonus", [&] { return (bonus = game.waitFor<gui::DailyBonusPopup>(WAIT_MS)) != nullptr; }},
          Stop{"bonus chest", [&] {
                   support::tap(support::centerOf(bonus->todayBox()));
                   auto* chest = game.waitFor<gui::BonusChestPopup>(WAIT_MS);
                   return chest && until([chest] { return chest->monsters().userSide().has_value(); }, "a side");
               }}}) {
        if (!stop.reach()) {
            ADD_FAILURE() << "Could not reach " << stop.name;
            break;
        }
        look(stop.name);
    }
    walk({
        {{"collection",
          [&] {
              collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
              return collection &&
                     until([collection] { return !collection->grid().dataProvider().empty(); }, "the collection");
          }},
         {"collection frame",
          [&] {
              game.tap("MONSTER_COLLECTION_PROVIDER_Cindercub", WAIT_MS);
              return until([&] { return collection->frame().visible() && collection->selected(); }, "the frame");
          }},
         {"monster details",
          [&] {
              details = open<gui::MonsterDetailsScreen>("MONSTER_SELECTION_FRAME_DETAILS_BUTTON");
              return details && until([details] { return !details->skills().equipments().empty(); }, "the skills");
          }},
         {"equipment card",
          [&] {
              auto* skill = dynamic_cast<kernel::MonsterEquipmentVO*>(details->skills().equipments().front().get());
              if (!skill) return false;
              game.tap("MONSTER_EQUIPMENT_PROVIDER_" + skill->kind() + "_" + skill->sku, WAIT_MS);
              return until([details] { return details->details().visible(); }, "the card");
          }}},
        {{"home", [] { return true; }},
         {"leaderboard", [&] { return open<gui::LeaderboardPopup>("home-leaderboard"); }}},
        {{"settings",
          [&] {
              settings = open<gui::SettingsPopup>("home-settings");
              return settings && until([settings] { return settings->settings() && !settings->languages().empty(); },
                                       "the settings to arrive");
          }},
         {"settings languages",
          [&] {
              auto& list = settings->languageList();
              support::tap(support::centerOf(list.button()));
              return until([&list] { return list.opened() && !list.animating(); }, "the list to open");
          }}},
        {{"shop",
          [&] {
              shop = open<gui::ShopScreen>("home-shop");
              return shop && until(
                                 [shop] {
                                     auto* bundles = shop->section("bundle");
                                     return bundles && !bundles->list().data().empty() &&
                                            !shop->billingList().list().data().empty();
                                 },
                                 "the products");
          }},
         {"shop store",
          [&] {
              shop->selectTagExternal(gui::ShopScreen::STORE_TAG);
              return true;
          }},
         {"shop items",
          [&] {
              shop->selectTagExternal("functionalitem");
              return true;
          }},
         {"buy product",
          [&] {
              auto* items = shop->section("functionalitem");
              if (!items || items->list().data().empty()) return false;
              auto& list = items->list();
              const auto bounds = list.getBoundsOf(*list.data().front());
              if (!bounds) return false;
              support::tap(list.localToGlobal(bounds->center()));
              return game.waitFor<gui::BuyProductPopup>(WAIT_MS) != nullptr;
          }},
         {"need more cash",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::BuyProductPopup>(); }, "the popup to close");
              shop->selectTagExternal("bundle");
              settle();
              auto* bundles = shop->section("bundle");
              if (!bundles) return false;
              auto& list = bundles->list();
              for (const auto& entry : list.data()) {
                  auto* product = dynamic_cast<kernel::ProductVO*>(entry.get());
                  if (!product || product->sku() != "RiftKit") continue;
                  const auto bounds = list.getBoundsOf(*product);
                  if (!bounds) return false;
                  support::tap(list.localToGlobal(bounds->center()));
                  auto* buy = game.waitFor<gui::BuyProductPopup>(WAIT_MS);
                  settle();
                  if (!buy || !buy->actionButton()) return false;
                  support::tap(support::centerOf(*buy->actionButton()));
                  return game.waitFor<gui::NeedMoreCashPopup>(WAIT_MS) != nullptr;
              }
              return false;
          }}},
        {{"chamber",
          [&] {
              chamber = open<gui::ChamberScreen>("HOME_CHAMBER_BUTTON");
              return chamber && until([chamber] { return !chamber->slots().empty(); }, "the slots");
          }},
         {"chest",
          [&] {
              support::tap(support::centerOf(*chamber->slotView(*chamber->slots().front())));
              auto* popup = game.waitFor<gui::ChestPopup>(WAIT_MS);
              return popup && until([popup] { return popup->startPulsing(); }, "the popup to open");
          }},
         // The first chest's unlock starts, and the second one's popup offers to open it at once for gems.
         {"chest for gems",
          [&] {
              support::tap(support::centerOf(game.find<gui::ChestPopup>()->startButton()));
              if (!until([this] { return !game.find<gui::ChestPopup>() && !game.loaderShown(); }, "the unlock"))
                  return false;
              settle();
              support::tap(support::centerOf(*chamber->slotView(*chamber->slots().at(1))));
              auto* popup = game.waitFor<gui::ChestPopup>(WAIT_MS);
              return popup && until([popup] { return popup->startPulsing(); }, "the popup to open");
          }},
         {"chest opening",
          [&] {
              support::tap(support::centerOf(game.find<gui::ChestPopup>()->startButton()));
              auto* opening = game.waitFor<gui::ChestOpeningScreen>(WAIT_MS);
              return opening && until([opening] { return opening->card().reward() != nullptr; }, "the first card");
          }}},
        {{"grouping",
          [&] {
              game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_1");
              auto* grouping = open<gui::GroupingScreen>("MAP_STAGE_PROVIDER_1_1_1");
              return grouping && until([grouping] { return grouping->checkedIn(); }, "the check-in");
          }},
         {"opponent",
          [&] {
              if (!until([&] { return tapTheFirst(opponentPrefix); }, "an opponent")) return false;
              auto* popup = game.waitFor<gui::MonsterPopup>(WAIT_MS);
              return popup && until([popup] { return popup->sections().size() > 1; }, "its equipment");
          }},
         {"combat",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::MonsterPopup>(); }, "the popup to close");
              game.tap("GROUPING_FIGHT_BUTTON", WAIT_MS);
              auto* screen = game.waitFor<gui::CombatScreen>(WAIT_MS);
              return screen && until([screen] { return screen->actionBar() && screen->actionBar()->alpha() >= 1; },
                                     "the action bar");
          }},
         {"elements",
          [&] {
              game.tap("COMBAT_ELEMENTS_BUTTON", WAIT_MS);
              return game.waitFor<gui::ElementsPopup>(WAIT_MS) != nullptr;
          }},
         {"surrender",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::ElementsPopup>(); }, "the popup to close");
              return (question = open<gui::QuestionPopup>("COMBAT_SURRENDER_BUTTON")) != nullptr;
          }},
         {"combat over",
          [&] {
              if (!question->actionButton()) return false;
              support::tap(support::centerOf(*question->actionButton()));
              auto* over = game.waitFor<gui::CombatOverScreen>(WAIT_MS);
              return over && until([over] { return over->done(); }, "the result to be shown");
          }}},
        {{"victory", [&] { return support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_1") != nullptr; }}},
        {{"continent",
          [&] {
              game.tap("home-continent", WAIT_MS);
              return until([this] { return game.find<controls::Callout>() != nullptr; }, "what the next one asks");
          }}},
        {{"dungeon",
          [&] {
              game.dragIntoReach("MAP_DUNGEON_PROVIDER_1_1_1");
              auto* grouping = open<gui::GroupingScreen>("MAP_DUNGEON_PROVIDER_1_1_1");
              return grouping && until([grouping] { return grouping->checkedIn(); }, "the check-in");
          }}},
        {{"home again", [] { return true; }}},
    });
    if (!found_.empty())
        ADD_FAILURE() << found_.size() << " layout faults:\n  " << fmt::format("{}", fmt::join(found_, "\n  "));
}

std::string caseName(const testing::TestParamInfo<std::tuple<Shape, const char*>>& info) {
    std::string language = std::get<1>(info.param);
    return std::string("shape") + std::get<0>(info.param).name + "_" + language.substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, LayoutSweep,
                         testing::Combine(testing::ValuesIn(SHAPES), testing::ValuesIn(LANGUAGES)), caseName);

}  // namespace
