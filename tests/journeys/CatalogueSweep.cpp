#include <deque>
#include <set>
#include <string>
#include <vector>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterPopup.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/equipment/MonsterEquipmentUnlockAnimation.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/story/StoryScreen.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "journeys/LayoutSweep.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/LocationVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/controls/Callout.h"
#include "support/display.h"

// What the game tells of its own things: each monster of the collection on its details screen, with what it can
// learn and wear.

namespace {

using sweep::WAIT_MS;

/// The trainings that it takes to unlock a thing of each kind that a banner announces.
constexpr int MOST_TRAININGS = 2;
/// An unlock's banner has come to rest in the middle of the screen with the thing learnt, before it goes.
constexpr double UNLOCK_SETTLE_MS = 300;

/// The highest level that a monster's lists ask for, so that every skill, talent and item a monster can have is
/// open to it.
constexpr int COLLECTOR_LEVEL = 15;

/// A veteran who owns every monster of the collection, each with a mastery on each skill that offers one, both items
/// and its last talent worn, so that the cards show what a mastery, an item and a talent do.
void collector(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    for (const char* sku : {"Cindercub", "Sproutle", "Puddlefin", "Zapkit", "Shellsurge", "Thornback", "Gloomoth",
                            "Pyrowing", "Mossgolem", "Stormowl", "Magmaul", "Tidewyrm"}) {
        devserver::addMonster(call, sku, COLLECTOR_LEVEL);
        auto& owned = call.player.monsters[sku];
        // The slots take the skills' masteries in turn, so that each mastery is worn somewhere.
        for (std::size_t slot = 0; slot < owned.skills.size(); ++slot) {
            const auto offered =
                call.config["monsterskills/" + owned.skills.at(slot)].child("masteries").children("mastery");
            if (!offered.empty()) owned.masteries.at(slot) = offered.at(slot % offered.size()).attribute("id");
        }
        owned.items = {"StarweaveVest", "CometCharm"};
        owned.talent = "SecondWind";
    }
}

class CatalogueSweep : public sweep::LayoutSweep {
protected:
    /// Walks each place of the continent on show as a player reads of it: a stage, dungeon or boss on its grouping
    /// screen, its name on the banner and its description in the callout of its picture; a decoration in the callout
    /// that a tap on the map gives.
    void walkThePlaces() {
        auto* home = game.find<gui::HomeScreen>();
        ASSERT_TRUE(home);
        const kernel::ContinentVO* continent = home->map().continent();
        ASSERT_TRUE(continent);
        std::vector<std::vector<Stop>> trips;
        // The names outlive the trips, which keep pointers to them.
        names_.clear();
        const auto place = [&](const kernel::LocationVO& location, bool grouped) {
            const std::string control = gui::LocationIconProvider::generateHighlightId(&location);
            names_.push_back(location.kind() + " " + location.id());
            if (!grouped) {
                trips.push_back({{names_.back().c_str(), [this, control] {
                                      game.dragIntoReach(control);
                                      game.tap(control, WAIT_MS);
                                      return until([this] { return game.find<controls::Callout>() != nullptr; },
                                                   "the callout");
                                  }}});
                return;
            }
            trips.push_back(
                {{names_.back().c_str(), [this, control] {
                      game.dragIntoReach(control);
                      auto* grouping = open<gui::GroupingScreen>(control);
                      if (!grouping ||
                          !until([this] { return game.find<gui::CombatLocationPreviewIcon>(); }, "the place's picture"))
                          return false;
                      settle();
                      return calloutOn(*game.find<gui::CombatLocationPreviewIcon>());
                  }}});
        };
        for (const auto& [key, stage] : continent->stages) place(*stage, true);
        for (const auto& [key, dungeon] : continent->dungeons) place(*dungeon, true);
        for (const auto& [key, boss] : continent->bosses) {
            place(*boss, true);
            // The boss is no monster of the collection: its popup on the grouping screen tells what it is.
            trips.back().push_back(
                {"boss", [this] {
                     // The boss stands among its wild monsters: the player taps each card until the popup is
                     // the boss's. The first tap may only take the place's callout away.
                     const std::string prefix =
                         std::string(gui::GroupingOpponentMonsterProvider::HIGHLIGHT_PREFIX) + "_";
                     const auto cards = game.findAll([&prefix](display::DisplayObject& object) {
                         const auto* part = dynamic_cast<gui::ITutorialComponent*>(&object);
                         return part && part->highlightId().starts_with(prefix);
                     });
                     for (display::DisplayObject* card : cards) {
                         for (int taps = 0; taps < 2 && !game.find<gui::MonsterPopup>(); ++taps) {
                             support::tap(support::centerOf(*card));
                             settle();
                         }
                         auto* popup = game.find<gui::MonsterPopup>();
                         if (!popup || !popup->monster()) continue;
                         if (popup->monster()->sku().find("Boss") != std::string::npos)
                             return until([popup] { return popup->sections().size() > 1; }, "its equipment");
                         game.pressBack();
                         until([this] { return !game.find<gui::MonsterPopup>(); }, "the popup to close");
                     }
                     return false;
                 }});
            trips.back().push_back({"boss story", [this] {
                                        auto* popup = game.find<gui::MonsterPopup>();
                                        return popup && calloutOn(popup->infoIcon());
                                    }});
        }
        for (const auto& [key, decoration] : continent->decorations) {
            if (decoration->interactive()) place(*decoration, false);
        }
        walk(trips);
    }

private:
    std::deque<std::string> names_;
};

TEST_P(CatalogueSweep, EveryMonsterOfTheCollectionShowsWhatItIsAndWhatItCanLearn) {
    game.startAs(collector);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    auto* collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
    ASSERT_TRUE(collection);
    ASSERT_TRUE(until([collection] { return !collection->grid().dataProvider().empty(); }, "the collection"));
    std::vector<std::string> monsters;
    for (const auto& item : collection->grid().dataProvider())
        monsters.push_back(dynamic_cast<gui::CollectionEntry&>(*item).monster->sku());

    gui::MonsterDetailsScreen* details = nullptr;
    // Each thing that a monster can learn or wear is looked at once, on the first monster that has it.
    std::set<std::string> seen;
    // The stops' names, which name what each shows, kept for the length of the walk.
    std::deque<std::string> names;
    const auto named = [&names](std::string name) { return names.emplace_back(std::move(name)).c_str(); };
    const auto cardOf = [&](kernel::MonsterEquipmentVO& equipment) {
        auto& card = details->details();
        // The open card covers a part of the lists; a touch beside it, on the monster, closes it.
        if (card.visible()) {
            support::tap(support::centerOf(details->monsterArea()));
            until([&card] { return !card.visible(); }, "the card to close");
        }
        // The lists scroll in their column beside the monster, which stands still.
        const std::string provider = "MONSTER_EQUIPMENT_PROVIDER_" + equipment.kind() + "_" + equipment.sku;
        game.dragIntoReach(provider, support::centerOf(details->skills()));
        // A callout still shown takes the first tap away.
        for (int taps = 0; taps < 3 && !(card.visible() && card.equipment() == &equipment); ++taps) {
            game.tap(provider, WAIT_MS);
            settle();
        }
        return card.visible() && card.equipment() == &equipment;
    };
    for (const std::string& sku : monsters) {
        const bool reached = visit({
            {named("collection frame of " + sku),
             [&] {
                 collection = game.find<gui::MonsterCollectionScreen>();
                 if (!collection) collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
                 if (!collection) return false;
                 const std::string provider = "MONSTER_COLLECTION_PROVIDER_" + sku;
                 game.dragIntoReach(provider);
                 game.tap(provider, WAIT_MS);
                 return until(
                     [&] {
                         return collection->frame().visible() && collection->selected() &&
                                collection->selected()->monster->sku() == sku;
                     },
                     "the frame of " + sku);
             }},
            // The info icon on the name's plate tells the monster's story.
            {named("story of " + sku),
             [&] {
                 details = open<gui::MonsterDetailsScreen>("MONSTER_SELECTION_FRAME_DETAILS_BUTTON");
                 if (!details || !until([&] { return !details->skills().equipments().empty(); }, "the skills"))
                     return false;
                 settle();
                 auto* info = details->namePlate().infoIcon();
                 return info && calloutOn(*info);
             }},
        });
        if (!reached) break;
        std::vector<Stop> cards;
        for (auto* list : {&details->skills(), &details->talents(), &details->items()}) {
            for (const auto& entry : list->equipments()) {
                auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
                if (!equipment || !seen.insert(equipment->kind() + "_" + equipment->sku).second) continue;
                cards.push_back(
                    {named("card of " + equipment->sku), [&cardOf, equipment] { return cardOf(*equipment); }});
            }
        }
        if (!visit(cards)) break;
        game.pressBack();
        if (!until([this] { return !game.find<gui::MonsterDetailsScreen>(); }, "the collection again")) break;
        settle();
    }
}

/// A veteran who has reached the rift: every stage of the first continent won, the boss waiting.
void atTheRift(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
}

/// The veteran who has beaten the boss, and so reached the next continent.
void pastTheBoss(devserver::Call& call) {
    atTheRift(call);
    call.player.locations["b1_1_1"].defeated = true;
}

TEST_P(CatalogueSweep, EachPlaceOfTheFirstContinentTellsOfItself) {
    game.startAs(atTheRift);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    walkThePlaces();
}

TEST_P(CatalogueSweep, EachPlaceOfTheNextContinentTellsOfItself) {
    game.startAs(pastTheBoss);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    auto* home = game.find<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.tap("home-continent", WAIT_MS);
    ASSERT_TRUE(until([home] { return home->map().continent() && home->map().continent()->id() == "1_2"; },
                      "the next continent"));
    ASSERT_TRUE(until([home] { return home->map().tapsEnabled(); }, "the map to take taps"));
    walkThePlaces();
}

/// A veteran to whom the professor has not yet told of the dungeon and the boss, with a monster still weak, of whom
/// she warns before the boss.
void storiesUntold(devserver::Call& call) {
    atTheRift(call);
    call.player.stories = {{"Hollow", 0}, {"Rift", 0}};
    // Back from the stage whose win opened the dungeon.
    call.player.lastLocation = "1_1_4";
    devserver::addMonster(call, "Cindercub", 8);
}

TEST_P(CatalogueSweep, TheProfessorTellsOfTheDungeonAndTheBossOnTheMap) {
    game.startAs(storiesUntold);
    ASSERT_TRUE(game.waitForScreen("home"));
    std::deque<std::string> names;
    // Each story's slides in turn, as the map tells them once the player is back on it; a tap goes to the next.
    for (int slide = 1; slide <= 4; ++slide) {
        names.push_back("story, slide " + std::to_string(slide));
        const bool reached = visit({{names.back().c_str(), [&] {
                                         if (slide > 1) support::tap(support::centerOf(*game.find<gui::StoryScreen>()));
                                         advance(20);
                                         return storyWaits();
                                     }}});
        if (!reached) break;
    }
}

/// A player after the first fights whose Cindercub has the points for two more levels: the first brings a skill and an
/// item, the second a talent. (The masteries that a level opens are marked new, not announced.)
void trainee(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.trainingPoints["Cindercub"] = 5'000;
    call.player.balances["free"] = 20'000;
}

TEST_P(CatalogueSweep, TrainingAnnouncesEachKindOfThingThatTheNewLevelUnlocks) {
    game.startAs(trainee);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::MonsterDetailsScreen* details = nullptr;
    ASSERT_TRUE(visit({{"monster details", [&] {
                            details = detailsOf("Cindercub");
                            return details &&
                                   until([details] { return details->upgradeButton().visible(); }, "the train button");
                        }}}));
    // Each kind of thing unlocked is looked at once, its banner in the middle of the screen with the thing learnt.
    std::set<std::string> announced;
    std::deque<std::string> names;
    const auto bannerOfANewKind = [&] {
        const auto* overlay = game.findAnywhere<gui::MonsterEquipmentUnlockOverlayAnimation>();
        if (!overlay || !overlay->equipment() || announced.contains(overlay->equipment()->kind())) return false;
        const auto* animation = overlay->animation();
        return animation && animation->unlocked() && animation->unlocked()->alpha() > 0.99 && overlay->alpha() > 0.99;
    };
    const auto banner = [&] {
        if (!until(bannerOfANewKind, "the banner of a kind not yet announced")) return false;
        announced.insert(game.findAnywhere<gui::MonsterEquipmentUnlockOverlayAnimation>()->equipment()->kind());
        return true;
    };
    const auto overlayShown = [this] { return game.findAnywhere<gui::MonsterEquipmentUnlockOverlayAnimation>(); };
    for (int training = 0; training < MOST_TRAININGS; ++training) {
        settle();
        support::tap(support::centerOf(details->upgradeButton()));
        if (!until(overlayShown, "the first banner")) break;
        // The banners come one after another; each of a kind not yet announced is a stop.
        while (overlayShown()) {
            if (!bannerOfANewKind()) {
                advance(50);
                continue;
            }
            names.push_back("unlock banner " + std::to_string(names.size() + 1));
            if (!visit({{names.back().c_str(), banner, UNLOCK_SETTLE_MS}})) break;
        }
    }
    EXPECT_EQ(announced, (std::set<std::string>{"item", "skill", "talent"}));
}

INSTANTIATE_TEST_SUITE_P(Everywhere, CatalogueSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
