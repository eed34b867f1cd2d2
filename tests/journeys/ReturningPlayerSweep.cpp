#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "devserver/state/GameConfig.h"
#include "gui/components/bonus/BonusChestPopup.h"
#include "gui/components/bonus/DailyBonusPopup.h"
#include "gui/components/chest/ChamberScreen.h"
#include "gui/components/chest/ChestMonstersComponent.h"
#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/combat/popups/PreconditionUnfulfilledPopup.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterPopup.h"
#include "gui/components/details/MonsterSkillPopup.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/leaderboard/LeaderboardPopup.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/MonsterItemRenderer.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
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
#include "gui/components/text/ScrollLabel.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "journeys/LayoutSweep.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/PopUpManager.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/display/Stage.h"
#include "support/display.h"
#include "support/journey/fights.h"

// The places that a returning player reaches from the home screen.

namespace {

using sweep::WAIT_MS;

/// The new level's banner has grown to its size and not yet begun to fade, and the rings that spread from the
/// player's picture, past the screen's corner, have faded.
constexpr double LEVEL_UP_SETTLE_MS = 800;
/// The unlock's banner stands in the middle of the screen, its monster unlocked, before it rises away.
constexpr double UNLOCK_SETTLE_MS = 1200;

/// A veteran whose daily bonus waits to be claimed, so that its popups open at the start, under the longest name.
void sweepPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.bonus.claimed = false;
    // The first day of a streak has the longest headline in every language.
    call.player.bonus.streak = 1;
    call.player.bonus.daysPlayed = 8;
    // Gems enough for a chest opened at once and for the kits but the dearest, whose price asks for more.
    call.player.balances["premium"] = 120;
    // The kit sold once is bought, so that its button says so in place of a price.
    call.player.boughtProducts["StarterKit"] = 1;
    // The dungeon rests five more minutes: the map counts the rest down, and its grouping offers to skip it.
    call.player.locations["d1_1_1"].readyAt = call.now + 300;
    // A team mate out of breath, so that the team's frame prices its healing.
    const int half = devserver::maxHealth(call, "Shellsurge") / 2;
    devserver::setHealth(call, "Shellsurge", half);
}

/// The first card of the collection's grid that shows a price, once the grid has scrolled to the end.
gui::MonsterCollectionItemRenderer* pricedCard(gui::MonsterCollectionScreen& collection) {
    for (const auto& renderer : collection.grid().renderers()) {
        auto* card = dynamic_cast<gui::MonsterCollectionItemRenderer*>(renderer.get());
        if (card && card->visible() && card->priceShown()) return card;
    }
    return nullptr;
}

class ReturningPlayerSweep : public sweep::LayoutSweep {};

TEST_P(ReturningPlayerSweep, EveryScreenAndPopupShowsItsTextsWhole) {
    game.startAs(sweepPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::DailyBonusPopup* bonus = nullptr;
    gui::SettingsPopup* settings = nullptr;
    gui::ShopScreen* shop = nullptr;
    gui::MonsterCollectionScreen* collection = nullptr;
    gui::MonsterDetailsScreen* details = nullptr;
    gui::ChamberScreen* chamber = nullptr;
    gui::QuestionPopup* question = nullptr;
    gui::GroupingScreen* grouping = nullptr;
    const std::string opponentPrefix = std::string(gui::GroupingOpponentMonsterProvider::HIGHLIGHT_PREFIX) + "_";
    const auto scrolledTo = [&](const std::string& tag, const display::DisplayObject* section) {
        if (!section) return false;
        shop->selectTagExternal(tag);
        settle(gui::ShopScreen::SCROLL_SECONDS * 1000);
        const display::Rect view = shop->scroller().boundsIn(nullptr);
        const double top = section->boundsIn(nullptr).y;
        return top >= view.y - 1 && top < view.bottom();
    };
    const auto combatMonsterShown = [this] {
        auto* popup = game.waitFor<gui::CombatMonsterPopup>(WAIT_MS);
        return popup && until([popup] { return !popup->sections().empty(); }, "its sections");
    };

    // The daily bonus greets the player before the home screen takes taps.
    visit({{"daily bonus", [&] { return (bonus = game.waitFor<gui::DailyBonusPopup>(WAIT_MS)) != nullptr; }},
           {"bonus chest", [&] {
                support::tap(support::centerOf(bonus->todayBox()));
                auto* chest = game.waitFor<gui::BonusChestPopup>(WAIT_MS);
                return chest && until([chest] { return chest->monsters().userSide().has_value(); }, "a side");
            }}});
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
         // A tap on the health tile tells what the figure stands for.
         {"health callout",
          [&] {
              auto& tiles = details->attributes();
              const auto bounds = tiles.data().empty() ? std::nullopt : tiles.getBoundsOf(*tiles.data().front());
              if (!bounds) return false;
              support::tap(tiles.localToGlobal({bounds->x + bounds->width / 2, bounds->y + bounds->height / 2}));
              return until([this] { return game.find<controls::Callout>() != nullptr; }, "the callout");
          }},
         // A tap on the training points' box tells how many the next level takes. (The level's bar beside it lies
         // under the button that trains, while the monster has the points.)
         {"training points callout", [&] { return calloutOn(details->trainingBox()); }},
         {"equipment card",
          [&] {
              auto* skill = dynamic_cast<kernel::MonsterEquipmentVO*>(details->skills().equipments().front().get());
              if (!skill) return false;
              // Where the health tile's callout lies over the skill, the first tap only takes the callout away.
              for (int taps = 0; taps < 2 && !details->details().visible(); ++taps) {
                  game.tap("MONSTER_EQUIPMENT_PROVIDER_" + skill->kind() + "_" + skill->sku, WAIT_MS);
                  settle();
              }
              return until([details] { return details->details().visible(); }, "the card");
          }},
         // A worn skill with masteries to choose from offers a change on its card, which opens the skill's popup. The
         // open card covers a part of the list, and a touch beside it closes it: the skill is one that shows.
         {"skill popup",
          [&] {
              auto& card = details->details();
              const std::string prefix = "MONSTER_EQUIPMENT_PROVIDER_skill_";
              kernel::MonsterSkillVO* mastered = nullptr;
              for (const auto& entry : details->skills().equipments()) {
                  auto* skill = dynamic_cast<kernel::MonsterSkillVO*>(entry.get());
                  if (!skill || !skill->equipped() || !gui::MonsterEquipmentListUtils::isSkillEditable(*skill))
                      continue;
                  const auto* provider = game.find(prefix + skill->sku);
                  if (provider && !card.card().boundsIn(nullptr).contains(support::centerOf(*provider))) {
                      mastered = skill;
                      break;
                  }
              }
              if (!mastered) return false;
              for (int taps = 0; taps < 2 && !(card.visible() && card.equipment() == mastered); ++taps) {
                  game.tap(prefix + mastered->sku, WAIT_MS);
                  settle();
              }
              if (!card.visible() || card.equipment() != mastered) return false;
              game.tap("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_skill", WAIT_MS);
              auto* popup = game.waitFor<gui::MonsterSkillPopup>(WAIT_MS);
              return popup && until([popup] { return !popup->masteries().equipments().empty(); }, "the masteries");
          }}},
        // The monsters for sale come last in the grid, each card with its price, and the frame of one offers to buy it.
        {{"collection for sale",
          [&] {
              collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
              if (!collection ||
                  !until([collection] { return !collection->grid().dataProvider().empty(); }, "the collection"))
                  return false;
              auto& grid = collection->grid();
              grid.validate();
              grid.scrollToPosition(0, grid.maxVerticalScrollPosition());
              return until([collection] { return pricedCard(*collection) != nullptr; }, "a card with a price");
          }},
         {"collection frame for sale",
          [&] {
              support::tap(support::centerOf(*pricedCard(*collection)));
              return until([&] { return collection->frame().visible() && collection->selected(); }, "the frame");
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
         // The screen scrolls to a section as it does when another screen sends the player there; the stop is
         // reached once the section's top shows in the shop's scroller. The player has Zapkit, whose tile says so,
         // and has bought the kit that is sold once, whose tile says so too once it is in sight.
         {"shop packs with the kit bought",
          [&] {
              auto* bundles = shop->section("bundle");
              if (!scrolledTo("bundle", bundles)) return false;
              auto& list = bundles->list();
              const display::Rect view = shop->scroller().boundsIn(nullptr);
              return std::ranges::any_of(list.data(), [&](const Ref<Object>& entry) {
                  const auto* product = dynamic_cast<kernel::ProductVO*>(entry.get());
                  if (!product || product->sku() != "StarterKit") return false;
                  const auto bounds = list.getBoundsOf(*product);
                  return bounds && view.contains(list.localToGlobal(bounds->center()));
              });
          }},
         {"shop monsters", [&] { return scrolledTo("monster", shop->section("monster")); }},
         {"shop store", [&] { return scrolledTo(gui::ShopScreen::STORE_TAG, &shop->billingList()); }},
         {"shop items", [&] { return scrolledTo("functionalitem", shop->section("functionalitem")); }},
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
          }},
         // The back key does not leave a chest half opened: a strip says how the opening ends.
         {"chest opening after the back key",
          [&] {
              auto* opening = game.find<gui::ChestOpeningScreen>();
              if (!opening) return false;
              game.pressBack();
              return until([opening] { return opening->backHintShown(); }, "the hint");
          },
          // The hint fades in, and stays a while before it fades out.
          500}},
        {{"grouping",
          [&] {
              game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_1");
              grouping = open<gui::GroupingScreen>("MAP_STAGE_PROVIDER_1_1_1");
              return grouping && until([grouping] { return grouping->checkedIn(); }, "the check-in");
          }},
         // The frame of a team mate in want of health, whose Heal button shows the price.
         {"team frame",
          [&] {
              auto& team = grouping->team();
              auto& place = dynamic_cast<gui::GroupingUserMonsterProvider&>(team.slotList()->providerAt(1)).parts();
              support::tap(support::centerOf(*place.background()));
              return until(
                  [&team] {
                      const auto* frame = team.frame();
                      return frame && frame->visible() && frame->healButton() && !frame->healButton()->tags().empty();
                  },
                  "the frame with the price of healing");
          }},
         {"opponent",
          [&] {
              game.pressBack();
              until([&] { return !grouping->team().frame()->visible(); }, "the frame to close");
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
         // A tap on a monster's health panel shows the monster as it stands in the fight, with the effects on it.
         {"combat monster",
          [&] {
              support::tap(support::centerOf(game.find<gui::CombatScreen>()->userStatus()));
              return combatMonsterShown();
          }},
         // A team mate in the reserve drawer: its popup offers to bring it into the arena.
         {"reserve monster",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::CombatMonsterPopup>(); }, "the popup to close");
              settle();
              auto* reserve = game.find<gui::CombatScreen>()->userReserveList();
              if (!reserve || reserve->data().empty()) return false;
              // The closed drawer shows the edge of its cards, where a tap slides it open.
              const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
              support::tap(reserve->boundsIn(nullptr).intersection(stage).center());
              settle();
              const auto bounds = reserve->getBoundsOf(*reserve->data().front());
              if (!bounds) return false;
              support::tap(reserve->localToGlobal(bounds->center()));
              return combatMonsterShown();
          }},
         // A medi-pack is of no use to a monster in full health. Its group's button refuses a tap then, so no touch
         // brings a use to the fight: the use is raised on the group's signal, and takes the player's path from there
         // to the popup that tells why it is refused.
         {"precondition unfulfilled",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::CombatMonsterPopup>(); }, "the popup to close");
              auto& packs = game.find<gui::CombatScreen>()->mediPacks();
              if (packs.list().empty()) return false;
              packs.onSelected.execute(packs.list().front().get());
              auto* popup = game.waitFor<gui::PreconditionUnfulfilledPopup>(WAIT_MS);
              // Its text breaks into lines a moment after it is first laid out, which a look's single frame misses.
              return popup && until(
                                  [this, popup] {
                                      return !game.findAll([popup](display::DisplayObject& object) {
                                                      const auto* label = dynamic_cast<gui::ScrollLabel*>(&object);
                                                      return label && popup->contains(object) &&
                                                             !label->lines().empty();
                                                  })
                                                  .empty();
                                  },
                                  "its text");
          }},
         // The button tells the same when tapped.
         {"medi-packs refused",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::PreconditionUnfulfilledPopup>(); }, "the popup to close");
              settle();
              auto& packs = game.find<gui::CombatScreen>()->mediPacks();
              if (!packs.unfulfilledPrecondition() || !packs.dropList()) return false;
              support::tap(support::centerOf(packs.dropList()->button()));
              return until([this] { return game.find<controls::Callout>() != nullptr; }, "the reason");
          }},
         // The catch items' drop-down, each slot with its chance on the opponent; the touch closes the callout.
         {"converts",
          [&] {
              auto* list = game.find<gui::CombatScreen>()->converts().dropList();
              if (!list) return false;
              support::tap(support::centerOf(list->button()));
              return until([list] { return list->opened() && !list->animating(); }, "the drop-down to open");
          }},
         // A long press on an orb tells what it is and how many the bag holds; the callout goes with the drop-down.
         {"convert callout",
          [&] {
              auto* list = game.find<gui::CombatScreen>()->converts().dropList();
              const auto slot = list->list().getBoundsOf(*list->list().data().front());
              if (!slot) return false;
              const display::Point centre = list->list().localToGlobal(slot->center());
              support::press(centre);
              advance(gui::LayerList::longPressDuration + 100);
              support::lift(centre);
              return game.waitFor<gui::CombatActivityCallout>(WAIT_MS) != nullptr;
          }},
         {"elements",
          [&] {
              auto* list = game.find<gui::CombatScreen>()->converts().dropList();
              support::tap(support::centerOf(list->button()));
              until([list] { return !list->opened() && !list->animating(); }, "the drop-down to close");
              game.tap("COMBAT_ELEMENTS_BUTTON", WAIT_MS);
              return game.waitFor<gui::ElementsPopup>(WAIT_MS) != nullptr;
          }},
         // A long press on a skill tells what it does. The callout stays until the player acts, or gives up.
         {"skill callout",
          [&] {
              game.pressBack();
              until([this] { return !game.find<gui::ElementsPopup>(); }, "the popup to close");
              const display::Point slot = support::centerOf(*game.find("COMBAT_ACTION_PROVIDER_1"));
              support::press(slot);
              advance(gui::LayerList::longPressDuration + 100);
              support::lift(slot);
              return game.waitFor<gui::CombatActivityCallout>(WAIT_MS) != nullptr;
          }},
         {"surrender", [&] { return (question = open<gui::QuestionPopup>("COMBAT_SURRENDER_BUTTON")) != nullptr; }},
         {"combat over",
          [&] {
              if (!question->actionButton()) return false;
              support::tap(support::centerOf(*question->actionButton()));
              auto* over = game.waitFor<gui::CombatOverScreen>(WAIT_MS);
              return over && until([over] { return over->done(); }, "the result to be shown");
          }}},
        // The last blow's text still rises as the result comes in; it goes with the fight's screen.
        {{"victory",
          [&] {
              auto* fight = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
              if (!fight) return false;
              support::fightByTouches(game, *fight);
              kernel::AnimatedCombatInfo::instance().addInfo(kernel::CombatInfoTypeE::CRITICAL_HIT,
                                                             kernel::CombatMonsterVO::OPPONENT_SLOT, 0, {"45"}, 10'000);
              auto* over = game.waitFor<gui::CombatOverScreen>(WAIT_MS);
              return over && until([over] { return over->done(); }, "the rewards to be shown") && over->result() &&
                     over->result()->won;
          }}},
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
          }},
         // A tap on the place's picture tells of the place.
         {"location callout",
          [&] {
              auto* icon = game.find<gui::CombatLocationPreviewIcon>();
              return icon && calloutOn(*icon);
          }}},
        {{"home again", [] { return true; }},
         // A tap on the header's level tells how far the next level is.
         {"level callout",
          [&] {
              auto* level = game.find<gui::LevelXpComponent>();
              if (!level) return false;
              support::tap(support::centerOf(*level));
              return until([this] { return game.find<controls::Callout>() != nullptr; }, "the callout");
          }}},
    });
}

/// A veteran a point of experience short of the next level, whose next win at the first stage brings its second star
/// and the monster that the star unlocks, into a chamber full of chests: one unlocking, one unlocked and waiting to be
/// opened, two waiting for their turn.
void rewardsDue(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    const devserver::Xml level = call.config["userlevel"].childWith("value", std::to_string(call.player.level));
    call.player.xp = devserver::intOf(level, "xp") - 1;
    call.player.locations["1_1_1"] = {.stars = 1, .progress = 139, .defeated = true};
    call.player.chests = {{0, {.rarity = "common", .level = 3, .opensAt = call.now + 600}},
                          {1, {.rarity = "rare", .level = 8, .opensAt = call.now - 1}},
                          {2, {.rarity = "epic", .level = 10}},
                          {3, {.rarity = "uncommon", .level = 5}}};
}

TEST_P(ReturningPlayerSweep, TheBannersOfAWinAndAFullChamberShowTheirTextsWhole) {
    game.startAs(rewardsDue);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::CombatOverScreen* over = nullptr;
    gui::ChamberScreen* chamber = nullptr;
    const auto unlockShown = [this] {
        const auto* overlay = game.find<gui::StageMonsterUnlockOverlayAnimation>();
        return overlay && overlay->started();
    };
    walk({
        // The win fills the level's bar, and the new level's banner pops up over the header for a moment.
        {{"level up",
          [&] {
              auto* fight = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
              if (!fight) return false;
              support::fightByTouches(game, *fight);
              over = game.waitFor<gui::CombatOverScreen>(WAIT_MS);
              const std::string levelUp = kernel::localized("ui", "levelup");
              return over && until([&] { return game.find(levelUp) != nullptr; }, "the new level's banner");
          },
          LEVEL_UP_SETTLE_MS},
         // The star won unlocks the stage's next monster, which its banner names in the middle of the screen.
         {"unlock banner", [&] { return until(unlockShown, "the unlock's banner"); }, UNLOCK_SETTLE_MS},
         // The chest won finds no room in the chamber: the result offers to open it at once.
         {"chest won into a full chamber",
          [&] {
              return until([&] { return !unlockShown() && over->done(); }, "the rewards to be shown") &&
                     over->chest() != nullptr;
          }}},
        {{"chamber queue",
          [&] {
              chamber = open<gui::ChamberScreen>("HOME_CHAMBER_BUTTON");
              return chamber && until([chamber] { return chamber->slots().size() >= 4; }, "the slots");
          }},
         // The chest that unlocks counts its wait down, and offers to open at once for gems. (The unlocked one beside
         // it opens at a tap.)
         {"chest unlocking",
          [&] {
              support::tap(support::centerOf(*chamber->slotView(*chamber->slots().at(0))));
              auto* popup = game.waitFor<gui::ChestPopup>(WAIT_MS);
              return popup && until([popup] { return popup->startPulsing(); }, "the popup to open");
          }},
         // The chest that waits for the one unlocking.
         {"chest waiting its turn",
          [&] {
              game.pressBack();
              if (!until([this] { return !game.find<gui::ChestPopup>(); }, "the popup to close")) return false;
              settle();
              support::tap(support::centerOf(*chamber->slotView(*chamber->slots().at(2))));
              auto* popup = game.waitFor<gui::ChestPopup>(WAIT_MS);
              return popup && until([popup] { return popup->startPulsing(); }, "the popup to open");
          }}},
    });
}

INSTANTIATE_TEST_SUITE_P(Everywhere, ReturningPlayerSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
