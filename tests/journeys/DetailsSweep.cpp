#include <string>
#include <vector>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "journeys/LayoutSweep.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/Callout.h"
#include "support/display.h"

// What a young team is told of what it has still to reach: the cards of what its monster learns and wears at later
// levels, the opponents that a place hides until it gives stars or opens, the next continent's lock, and the gems of
// a chest; and the download of the next continent at the start of a player who has reached it.

namespace {

using sweep::WAIT_MS;

/// The level of a monster that may wear its armour but not yet its charm, and has its heal still ahead.
constexpr int YOUNG_LEVEL = 4;

/// A player after the first fights, whose Cindercub has grown a little, with a rare chest unlocked in the chamber.
void youngTeam(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    devserver::addMonster(call, "Cindercub", YOUNG_LEVEL);
    call.player.chests = {{0, {.rarity = "rare", .level = 2, .opensAt = call.now - 1}}};
}

class DetailsSweep : public sweep::LayoutSweep {
protected:
    /// Taps the control until a callout shows that was not there before: the first tap may only take one away.
    bool newCalloutOn(display::DisplayObject& origin) {
        const controls::Callout* before = game.find<controls::Callout>();
        for (int taps = 0; taps < 3; ++taps) {
            support::tap(support::centerOf(origin));
            settle();
            const auto* shown = game.find<controls::Callout>();
            if (shown && shown != before) return true;
            before = shown;
        }
        return false;
    }

    gui::GroupingScreen* groupingAt(const std::string& location) {
        game.dragIntoReach(location);
        auto* grouping = open<gui::GroupingScreen>(location);
        if (!grouping || !until([grouping] { return grouping->checkedIn(); }, "the check-in")) return nullptr;
        // A place newly reached first shows its opponent's unlock.
        if (!until([grouping] { return !grouping->opponents().unlockAnimation(); }, "the unlock to end"))
            return nullptr;
        settle();
        return grouping;
    }

    /// The callout of a hidden opponent's card on the grouping screen on show.
    bool hiddenOpponent(const std::string& sku) {
        auto* grouping = game.find<gui::GroupingScreen>();
        auto* cards = grouping ? grouping->opponents().cards() : nullptr;
        for (int index = 0; cards && index < cards->numProviders(); ++index) {
            auto* card = dynamic_cast<gui::GroupingOpponentMonsterProvider*>(&cards->providerAt(index));
            const auto* entry = card ? card->entry() : nullptr;
            if (!entry || !entry->hidden || !entry->monster || entry->monster->sku() != sku) continue;
            auto* background = card->parts().background();
            return background && newCalloutOn(*background);
        }
        return false;
    }

    /// The card of the thing that the monster on the details screen can learn or wear.
    bool cardOf(const std::string& sku) {
        auto* details = game.find<gui::MonsterDetailsScreen>();
        if (!details) return false;
        kernel::MonsterEquipmentVO* equipment = nullptr;
        for (auto* list : {&details->skills(), &details->talents(), &details->items()}) {
            for (const auto& entry : list->equipments()) {
                auto* candidate = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
                if (candidate && candidate->sku == sku) equipment = candidate;
            }
        }
        if (!equipment) return false;
        auto& card = details->details();
        // The open card covers a part of the lists; a touch beside it, on the monster, closes it.
        if (card.visible()) {
            support::tap(support::centerOf(details->monsterArea()));
            until([&card] { return !card.visible(); }, "the card to close");
        }
        const std::string provider = "MONSTER_EQUIPMENT_PROVIDER_" + equipment->kind() + "_" + sku;
        game.dragIntoReach(provider, support::centerOf(details->skills()));
        for (int taps = 0; taps < 3 && !(card.visible() && card.equipment() == equipment); ++taps) {
            game.tap(provider, WAIT_MS);
            settle();
        }
        return card.visible() && card.equipment() == equipment;
    }
};

// The young Cindercub's cards say what it can wear now and what it learns and wears at a later level. On the grouping
// screens, a stage with a star hides the opponent of its next star, a stage without one the opponent of its first,
// and a stage not yet open every opponent; the drawer of the team lists the player's monsters. The next continent
// wants both a level and the boss, and the rare chest brings gems.
TEST_P(DetailsSweep, AYoungTeamIsToldWhatItHasStillToReach) {
    game.startAs(youngTeam);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::GroupingScreen* grouping = nullptr;
    walk({
        {{"details of a young monster",
          [&] {
              auto* details = detailsOf("Cindercub");
              return details && until([details] { return !details->items().equipments().empty(); }, "the items");
          }},
         {"card of a skill of a later level", [&] { return cardOf("Mend"); }},
         {"card of an item to wear", [&] { return cardOf("StarweaveVest"); }},
         {"card of an item of a later level", [&] { return cardOf("CometCharm"); }}},
        {{"grouping of a stage with a star",
          [&] { return (grouping = groupingAt("MAP_STAGE_PROVIDER_1_1_1")) != nullptr; }},
         {"opponent of the next star", [&] { return hiddenOpponent("Puddlefin"); }},
         // The empty third place opens the drawer of the player's monsters.
         {"drawer of the team",
          [&] {
              auto& place =
                  dynamic_cast<gui::GroupingUserMonsterProvider&>(grouping->team().slotList()->providerAt(2)).parts();
              support::tap(support::centerOf(*place.background()));
              return until(
                  [grouping] { return grouping->collection().opening() && grouping->collection().touchable(); },
                  "the drawer to open");
          }}},
        {{"grouping of a stage without a star",
          [&] { return (grouping = groupingAt("MAP_STAGE_PROVIDER_1_1_2")) != nullptr; }},
         {"opponent of the first star", [&] { return hiddenOpponent("Sproutle"); }}},
        {{"grouping of a stage not yet open",
          [&] { return (grouping = groupingAt("MAP_STAGE_PROVIDER_1_1_3")) != nullptr; }},
         {"opponent of a stage not yet open", [&] { return hiddenOpponent("Puddlefin"); }}},
        {{"next continent out of reach",
          [&] {
              game.tap("home-continent", WAIT_MS);
              return until([this] { return game.find<controls::Callout>() != nullptr; }, "what the next one asks");
          }}},
        // The chest's cards come one by one: the coins, then the gems.
        {{"chamber with a chest to open",
          [&] {
              auto* chamber = open<gui::ChamberScreen>("HOME_CHAMBER_BUTTON");
              if (!chamber || !until([chamber] { return !chamber->slots().empty(); }, "the slots")) return false;
              settle();
              support::tap(support::centerOf(*chamber->slotView(*chamber->slots().front())));
              // An unlocked chest opens at the tap.
              auto* opening = game.waitFor<gui::ChestOpeningScreen>(WAIT_MS);
              return opening && until([opening] { return opening->card().reward() != nullptr; }, "the first card");
          }},
         {"gems of a chest",
          [&] {
              auto* opening = game.find<gui::ChestOpeningScreen>();
              const auto shown = [opening] { return opening->card().reward(); };
              const auto gems = [&shown] {
                  const auto* reward = shown();
                  return reward && reward->type() == kernel::RewardVO::CURRENCY && reward->subType() == "premium";
              };
              // Each tap brings the next card once the one before has turned.
              for (int taps = 0; opening && taps < 4 && !gems(); ++taps) {
                  const auto* before = shown();
                  settle();
                  support::tap(support::centerOf(*opening));
                  until([&] { return shown() && shown() != before; }, "the next card");
              }
              return opening && gems();
          }}},
    });
}

/// The veteran who has beaten the boss, and so reached the next continent's level and opened it.
void pastTheBoss(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.locations["b1_1_1"].defeated = true;
}

// The next continent's pack waits on the network at the start, so that the splash lists it by its name.
TEST_P(DetailsSweep, TheDownloadOfTheNextContinentNamesIt) {
    server.injectFault(devserver::Fault::stall(), "content/*continent_1_2*.zip");
    game.startAs(pastTheBoss);
    visit({{"download of the next continent", [&] { return downloadsListed(); }}});
    server.releaseStalled();
    EXPECT_TRUE(game.waitForScreen("home", WAIT_MS) && home());
}

INSTANTIATE_TEST_SUITE_P(Everywhere, DetailsSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
