#include <algorithm>
#include <deque>
#include <functional>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "devserver/rules/monsters.h"
#include "devserver/state/GameConfig.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "journeys/LayoutSweep.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "platform/controls/Callout.h"
#include "platform/display/Stage.h"
#include "support/display.h"
#include "support/journey/fights.h"

// The callouts that a player opens by a tap or a long press on the things of a fight: the slots of the action bar,
// the catch items, and the monsters in the arena and on both benches with their effects and figures.

namespace {

using sweep::WAIT_MS;

/// The action bar's slots, as the fighter below wears its skills.
constexpr int COOLDOWN_SLOT = 2;
constexpr int WAITING_SLOT = 3;
constexpr int EMPTY_SLOT = 4;
/// The attribute tiles of a fighter: health, regeneration, damage, luck.
constexpr std::size_t REGENERATION_TILE = 1;
constexpr std::size_t DAMAGE_TILE = 2;
constexpr std::size_t LUCK_TILE = 3;
/// The catch item that the bag has run out of.
constexpr const char* SPENT_ITEM = "Convert_Large";

/// The orb that a new player is given for the first fight; it stays in the bag when that fight ends before the catch.
constexpr const char* FIRST_FIGHT_ORB = "Convert_Tutorial";

/// A veteran whose fighter wears an attack, a boost with a cooldown, a heal that waits until its health is down and
/// leaves the fourth slot empty, with a talent that sharpens its eye for the whole fight; the bag holds no more of the
/// best orb, and still holds the orb of the first fight.
void calloutPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.monsters["Cindercub"].skills = {"Tackle", "Rally", "Mend", ""};
    call.player.monsters["Cindercub"].talent = "KeenEye";
    call.player.items[SPENT_ITEM] = 0;
    call.player.items[FIRST_FIGHT_ORB] = 1;
}

class CalloutSweep : public sweep::LayoutSweep {
protected:
    /// Taps the thing until a callout of its own shows: the first tap may only take away a callout already shown.
    bool calloutOn(display::DisplayObject* origin) { return origin && calloutAt(support::centerOf(*origin)); }

    bool calloutAt(display::Point where) {
        for (int taps = 0; taps < 2; ++taps) {
            const auto* before = game.find<controls::Callout>();
            support::tap(where);
            settle();
            const auto* shown = game.find<controls::Callout>();
            if (shown && shown != before) return true;
        }
        return false;
    }

    /// Taps the tile of that place in the list until its callout shows.
    bool calloutOnTile(gui::LayerList* list, std::size_t place) {
        if (!list || list->data().size() <= place) return false;
        const auto bounds = list->getBoundsOf(*list->data().at(place));
        return bounds && calloutAt(list->localToGlobal(bounds->center()));
    }

    /// Taps the popup's tile of the effect that came from that skill or talent until its callout shows; the order of
    /// the tiles follows the fight's draws.
    bool calloutOnEffectFrom(gui::LayerList* list, std::string_view source) {
        if (!list) return false;
        const auto& tiles = list->data();
        const auto from = [source](const Ref<Object>& tile) {
            auto* effect = dynamic_cast<kernel::ICombatEffect*>(tile.get());
            return effect && std::ranges::any_of(effect->sources(), [source](const Ref<kernel::CombatEffect>& each) {
                       return each->sourceId() == source;
                   });
        };
        const auto tile = std::ranges::find_if(tiles, from);
        return tile != tiles.end() && calloutOnTile(list, static_cast<std::size_t>(tile - tiles.begin()));
    }

    bool tapSlot(int slot) {
        auto* provider = game.find("COMBAT_ACTION_PROVIDER_" + std::to_string(slot));
        return calloutOn(provider);
    }

    /// A long press on the slot, the way a player asks what its skill does.
    template <class Content>
    bool longPress(const display::Point& where) {
        support::press(where);
        advance(gui::LayerList::longPressDuration + 100);
        support::lift(where);
        return game.waitFor<Content>(WAIT_MS) != nullptr;
    }

    /// The grouping screen of the map's place, once it has checked in.
    gui::GroupingScreen* groupingAt(const std::string& location) {
        game.dragIntoReach(location);
        auto* grouping = open<gui::GroupingScreen>(location);
        return grouping && until([grouping] { return grouping->checkedIn(); }, "the check-in") ? grouping : nullptr;
    }

    gui::CombatScreen& screen() { return *game.find<gui::CombatScreen>(); }

    bool closePopup() {
        if (!game.find<gui::CombatMonsterPopup>()) return true;
        game.pressBack();
        return until([this] { return !game.find<gui::CombatMonsterPopup>(); }, "the popup to close");
    }

    gui::CombatMonsterPopup* monsterPopup() {
        auto* popup = game.waitFor<gui::CombatMonsterPopup>(WAIT_MS);
        if (!popup || !until([popup] { return !popup->sections().empty(); }, "its sections")) return nullptr;
        settle();
        return popup;
    }

    /// Slides the closed drawer open by a tap on the edge that it shows, and taps the card of that place in it.
    gui::CombatMonsterPopup* benchCard(gui::LayerList* bench, std::size_t place) {
        if (!closePopup() || !bench || bench->data().size() <= place) return nullptr;
        settle();
        const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
        support::tap(bench->boundsIn(nullptr).intersection(stage).center());
        settle();
        const auto bounds = bench->getBoundsOf(*bench->data().at(place));
        if (!bounds) return nullptr;
        support::tap(bench->localToGlobal(bounds->center()));
        return monsterPopup();
    }

    /// The slot of the first item that `wanted` picks, in the group's opened drop-down.
    std::optional<display::Point> itemSlot(gui::BaseGroupedFunctionalItemsComponent& group,
                                           const std::function<bool(const kernel::FunctionalItemVO&)>& wanted) {
        auto* list = group.dropList();
        if (!list) return std::nullopt;
        if (!list->opened()) {
            support::tap(support::centerOf(list->button()));
            if (!until([list] { return list->opened() && !list->animating(); }, "the drop-down to open"))
                return std::nullopt;
        }
        for (const auto& entry : list->list().data()) {
            auto* item = dynamic_cast<kernel::CombatFunctionalItemVO*>(entry.get());
            if (!item || !item->item() || !wanted(*item->item())) continue;
            const auto bounds = list->list().getBoundsOf(*entry);
            if (bounds) return list->list().localToGlobal(bounds->center());
        }
        return std::nullopt;
    }

    /// The slot of the catch item that the bag has run out of.
    std::optional<display::Point> spentItemSlot() {
        return itemSlot(screen().converts(), [](const kernel::FunctionalItemVO& item) { return item.amount() <= 0; });
    }

    /// Slides the group's drop-down shut, which takes away the callouts of its slots.
    bool closeDropDown(gui::BaseGroupedFunctionalItemsComponent& group) {
        auto* list = group.dropList();
        if (!list || !list->opened()) return true;
        support::tap(support::centerOf(list->button()));
        return until([list] { return !list->opened() && !list->animating(); }, "the drop-down to close");
    }

    /// The whole card of the item, from a long press on its slot; the drop-down opens afresh, so that the card of the
    /// item before has gone.
    bool itemCard(gui::BaseGroupedFunctionalItemsComponent& group, const std::string& id) {
        if (!closeDropDown(screen().converts()) || !closeDropDown(screen().mediPacks())) return false;
        settle();
        const auto slot = itemSlot(group, [&id](const kernel::FunctionalItemVO& item) { return item.id == id; });
        return slot && longPress<gui::CombatActivityCallout>(*slot);
    }

    /// Waits while the turn that the player has chosen plays, until the player may choose again.
    bool nextTurn() {
        auto& fight = screen();
        return until([&fight] { return !fight.enabled(); }, "the turn to begin") &&
               until([&fight] { return fight.enabled(); }, "the player's next turn");
    }

    /// Chooses the skill of the action bar's slot and waits for the player's next turn.
    bool useSlot(int slot) {
        game.tap("COMBAT_ACTION_PROVIDER_" + std::to_string(slot), WAIT_MS);
        return nextTurn();
    }

    /// The popup of the monster in the arena on that side.
    gui::CombatMonsterPopup* arenaCard(display::DisplayObject& status) {
        if (!closePopup()) return nullptr;
        settle();
        for (int taps = 0; taps < 2 && !game.find<gui::CombatMonsterPopup>(); ++taps) {
            support::tap(support::centerOf(status));
            settle();
        }
        return monsterPopup();
    }
};

TEST_P(CalloutSweep, TheCalloutsOfAFightTellWhatEachThingIs) {
    game.startAs(calloutPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::CombatMonsterPopup* popup = nullptr;
    visit({
        {"callout fight",
         [&] {
             auto* fight = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
             return fight && until([fight] { return fight->enabled(); }, "the player's turn");
         }},
        // A slot that the fighter has no skill for says how it gets one.
        {"empty slot", [&] { return tapSlot(EMPTY_SLOT); }},
        // The heal waits until the fighter has lost some health, and says when it may be used.
        {"heal not yet", [&] { return tapSlot(WAITING_SLOT); }},
        // The best orb has run out: its slot says where to get more, and a long press tells it whole.
        {"orb run out",
         [&] {
             const auto slot = spentItemSlot();
             if (!slot) return false;
             support::tap(*slot);
             return until([this] { return game.find<controls::Callout>() != nullptr; }, "the callout");
         }},
        {"orb run out callout",
         [&] {
             const auto slot = spentItemSlot();
             return slot && longPress<gui::CombatActivityCallout>(*slot);
         }},
        {"great orb callout", [&] { return itemCard(screen().converts(), "Convert_Medium"); }},
        {"first fight's orb callout", [&] { return itemCard(screen().converts(), FIRST_FIGHT_ORB); }},
        // The boost is used, the opponent answers, and the boost's slot counts the turns until it is ready.
        {"skill on cooldown",
         [&] {
             if (!closeDropDown(screen().converts())) return false;
             settle();
             return useSlot(COOLDOWN_SLOT) && tapSlot(COOLDOWN_SLOT);
         }},
        {"skill on cooldown callout",
         [&] {
             const display::Point slot =
                 support::centerOf(*game.find("COMBAT_ACTION_PROVIDER_" + std::to_string(COOLDOWN_SLOT)));
             return longPress<gui::CombatActivityCallout>(slot);
         }},
        // The fighter's popup: who it belongs to, its boost and the damage that the boost raises.
        {"fighter owner",
         [&] {
             // The long press's callout stays until the player acts: the first tap may only take it away.
             for (int taps = 0; taps < 2 && !game.find<gui::CombatMonsterPopup>(); ++taps) {
                 support::tap(support::centerOf(screen().userStatus()));
                 settle();
             }
             popup = monsterPopup();
             return popup && calloutOn(popup->ownerIcon());
         }},
        // The boost, which lasts some turns, and the talent's, which lasts the fight.
        {"fighter effect", [&] { return calloutOnTile(popup->effectsList(), 0); }},
        {"fighter lasting effect", [&] { return calloutOnTile(popup->effectsList(), 1); }},
        {"fighter regeneration", [&] { return calloutOnTile(popup->attributesList(), REGENERATION_TILE); }},
        {"fighter damage", [&] { return calloutOnTile(popup->attributesList(), DAMAGE_TILE); }},
        {"fighter luck", [&] { return calloutOnTile(popup->attributesList(), LUCK_TILE); }},
        {"fighter power", [&] { return calloutOn(popup->power()); }},
        {"fighter rarity", [&] { return calloutOn(popup->rarityIcon()); }},
        {"fighter element", [&] { return calloutOn(popup->elementIcon()); }},
        // A team mate waiting on the bench, an uncommon water monster, and the rare air monster beside it.
        {"bench owner",
         [&] {
             popup = benchCard(screen().userReserveList(), 0);
             return popup && calloutOn(popup->ownerIcon());
         }},
        {"bench element", [&] { return calloutOn(popup->elementIcon()); }},
        {"bench rarity", [&] { return calloutOn(popup->rarityIcon()); }},
        {"second bench element",
         [&] {
             popup = benchCard(screen().userReserveList(), 1);
             return popup && calloutOn(popup->elementIcon());
         }},
        {"second bench rarity", [&] { return calloutOn(popup->rarityIcon()); }},
        // The wild monster in the arena, young enough that its talent holds back its blows.
        {"wild owner",
         [&] {
             popup = arenaCard(screen().opponentStatus());
             return popup && calloutOn(popup->ownerIcon());
         }},
        {"wild talent", [&] { return calloutOnEffectFrom(popup->effectsList(), "Evil_Talent"); }},
    });
}

TEST_P(CalloutSweep, TheCalloutsOfTheTeamBeforeAFightTellWhatEachThingIs) {
    game.startAs(calloutPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::GroupingScreen* grouping = nullptr;
    visit({
        {"callout grouping", [&] { return (grouping = groupingAt("MAP_STAGE_PROVIDER_1_1_1")) != nullptr; }},
        // The experience beside the fight's button tells when a win earns it.
        {"experience reward", [&] { return calloutOn(grouping->xpReward()); }},
        // The mark between the opponent's teams tells that the fight draws one of them.
        {"opponent teams",
         [&] { return grouping->opponents().questionMarkShown() && calloutOn(grouping->opponents().questionMark()); }},
        // The fighter is in full health: its frame's Heal button says there is nothing to heal.
        {"heal not needed",
         [&] {
             auto& team = grouping->team();
             auto& place = dynamic_cast<gui::GroupingUserMonsterProvider&>(team.slotList()->providerAt(0)).parts();
             support::tap(support::centerOf(*place.background()));
             if (!until([&team] { return team.frame() && team.frame()->visible() && team.frame()->healButton(); },
                        "the frame"))
                 return false;
             settle();
             return calloutOn(team.frame()->healButton());
         }},
    });
    // A dungeon gives its experience for every win.
    walk({{{"callout dungeon", [&] { return (grouping = groupingAt("MAP_DUNGEON_PROVIDER_1_1_1")) != nullptr; }},
           {"dungeon experience reward", [&] { return calloutOn(grouping->xpReward()); }}}});
}

/// The veteran with no monster in its team, a point of experience short of the next level.
void emptyTeamPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.offense = {};
    const devserver::Xml level = call.config["userlevel"].childWith("value", std::to_string(call.player.level));
    call.player.xp = devserver::intOf(level, "xp") - 1;
}

TEST_P(CalloutSweep, TheCalloutsOfAPlayerShortOfATeamAndAPointTellWhatIsMissing) {
    game.startAs(emptyTeamPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::GroupingScreen* grouping = nullptr;
    // The header's level tells how little the next level wants.
    walk({{{"home a point short", [] { return true; }},
           {"level a point short", [&] { return calloutOn(game.find<gui::LevelXpComponent>()); }}}});
    walk({{{"empty team", [&] { return (grouping = groupingAt("MAP_STAGE_PROVIDER_1_1_1")) != nullptr; }},
           {"fight without a team", [&] { return calloutOn(game.find("GROUPING_FIGHT_BUTTON")); }}}});
}

TEST_P(CalloutSweep, TheCalloutsOfAWildTeamTellWhoWaits) {
    game.startAs(devserver::players::veteran);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::CombatScreen* fight = nullptr;
    gui::CombatMonsterPopup* popup = nullptr;
    visit({
        {"wild team", [&] { return (fight = support::enterFightAt(game, "MAP_DUNGEON_PROVIDER_1_1_1")) != nullptr; }},
        // The dungeon's wild team waits on its bench for its turn.
        {"wild bench owner",
         [&] {
             popup = benchCard(fight->opponentReserveList(), 0);
             return popup && calloutOn(popup->ownerIcon());
         }},
        {"wild bench element", [&] { return calloutOn(popup->elementIcon()); }},
    });
}

/// The action bar's slots, as the boss fighter below wears its skills.
constexpr int SCREECH_SLOT = 1;
constexpr int STORM_SLOT = 2;
constexpr int MEND_SLOT = 3;
/// Enough turns for the heal's second use, with the waits between.
constexpr int MOST_TURNS = 8;

/// A veteran come back hurt to the rift: its fighter, half its health gone, wears a debuff, an attack that leaves the
/// opponent shocked and a heal; the team's third is the epic monster that the player adopted.
void bossPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    devserver::addMonster(call, "Magmaul", call.player.level);
    call.player.offense = {"Stormowl", "Cindercub", "Magmaul"};
    call.player.monsters["Stormowl"].skills = {"Screech", "EyeOfTheStorm", "Mend", ""};
    devserver::setHealth(call, "Stormowl", devserver::maxHealth(call, "Stormowl") / 2.0);
}

TEST_P(CalloutSweep, TheCalloutsOfTheBossFightTellWhatHealsAndWhatLasts) {
    game.startAs(bossPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::CombatScreen* fight = nullptr;
    gui::CombatMonsterPopup* popup = nullptr;
    visit({
        {"boss fight",
         [&] {
             fight = support::enterFightAt(game, "MAP_BOSS_PROVIDER_1_1_1");
             return fight && until([fight] { return fight->enabled(); }, "the player's turn");
         }},
        // The hurt fighter's medi-packs, each told whole by a long press.
        {"medi-pack callout", [&] { return itemCard(fight->mediPacks(), "MediPack_Small"); }},
        {"great medi-pack callout", [&] { return itemCard(fight->mediPacks(), "MediPack_Medium"); }},
        {"star medi-pack callout", [&] { return itemCard(fight->mediPacks(), "MediPack_Large"); }},
        // The fighter heals itself first, and its heal waits.
        {"heal waits",
         [&] {
             if (!closeDropDown(fight->mediPacks())) return false;
             settle();
             return useSlot(MEND_SLOT) && tapSlot(MEND_SLOT);
         }},
        // The opponent, screeched at and shocked, shows both lasting effects.
        {"boss opponent weakened",
         [&] {
             if (!useSlot(SCREECH_SLOT) || !useSlot(STORM_SLOT)) return false;
             popup = arenaCard(fight->opponentStatus());
             return popup != nullptr;
         }},
        {"opponent wounds", [&] { return calloutOnEffectFrom(popup->effectsList(), "EyeOfTheStorm"); }},
        {"opponent weaker blows", [&] { return calloutOnEffectFrom(popup->effectsList(), "Screech"); }},
        {"neutral opponent element", [&] { return calloutOn(popup->elementIcon()); }},
        // The boss itself waits on the opponent's bench.
        {"boss rarity",
         [&] {
             popup = benchCard(fight->opponentReserveList(), 0);
             return popup && calloutOn(popup->rarityIcon());
         }},
        // The boss's card lists its skills; a tap on one tells what it does.
        {"boss skill",
         [&] {
             auto* skills = popup->actionsList();
             if (!skills) return false;
             const auto& tiles = skills->data();
             const auto devour = std::ranges::find_if(tiles, [](const Ref<Object>& tile) {
                 const auto* action = dynamic_cast<const kernel::ActionVO*>(tile.get());
                 return action && action->uid == "Devour";
             });
             return devour != tiles.end() && calloutOnTile(skills, static_cast<std::size_t>(devour - tiles.begin()));
         }},
        {"epic team mate rarity",
         [&] {
             popup = benchCard(fight->userReserveList(), 1);
             return popup && calloutOn(popup->rarityIcon());
         }},
        // The team plays on, a heal first whenever one may be used, until the fighter's heal has no use left in this
        // fight. The slot's action is made afresh for each turn, and a team mate that comes in wears its heal
        // elsewhere.
        {"heal used up",
         [&] {
             if (!closePopup()) return false;
             settle();
             const auto heal = [](const kernel::ActionVO& action) { return action.uid == "Mend"; };
             const auto healSlot = [fight, &heal]() -> std::optional<int> {
                 const auto& actions = fight->actions();
                 const auto mend = std::ranges::find_if(actions, [&heal](const auto& action) { return heal(*action); });
                 if (mend == actions.end()) return std::nullopt;
                 return static_cast<int>(mend - actions.begin()) + 1;
             };
             const auto usedUp = [fight, &healSlot] {
                 const auto slot = healSlot();
                 return slot && fight->actions().at(*slot - 1)->availableCount() == 0;
             };
             for (int turns = 0; turns < MOST_TURNS && !usedUp(); ++turns) {
                 support::chooseOnce(game, *fight, heal);
                 if (!nextTurn()) return false;
             }
             return usedUp() && tapSlot(*healSlot());
         }},
        // With every skill used up or waiting, the only way on is to skip the turn.
        {"nothing left to do",
         [&] {
             const auto skipShown = [this] { return game.find("COMBAT_SKIP_BUTTON") != nullptr; };
             for (int turns = 0; turns < MOST_TURNS && !skipShown(); ++turns) {
                 support::chooseOnce(game, *fight);
                 if (!nextTurn()) return false;
             }
             return skipShown();
         }},
    });
}

/// The veteran a level on, who has beaten the boss and the first two stages of the isles beyond it.
void islesPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.level += 1;
    call.player.locations["b1_1_1"].defeated = true;
    for (const char* stage : {"1_2_1", "1_2_2"}) call.player.locations[stage] = {.stars = 1, .defeated = true};
    call.player.lastLocation = "1_2_2";
}

TEST_P(CalloutSweep, TheCalloutsOfAnOldWildMonsterTellWhatTheRiftChanged) {
    game.startAs(islesPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::CombatScreen* fight = nullptr;
    gui::CombatMonsterPopup* popup = nullptr;
    visit({
        {"isles fight", [&] { return (fight = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_2_3")) != nullptr; }},
        // The wild monster is old enough that its talent has raised its figures for this fight.
        {"old wild health",
         [&] {
             popup = arenaCard(fight->opponentStatus());
             return popup && calloutOnTile(popup->attributesList(), 0);
         }},
    });
}

/// The veteran, its fighter wearing a mastery on its attack and a point of training short of the next level.
void detailsPlayer(devserver::Call& call) {
    calloutPlayer(call);
    auto& monster = call.player.monsters["Cindercub"];
    monster.masteries[0] = "Power";
    const int needed = devserver::intOf(call.config.monsterLevel(monster.level), "tpBase");
    call.player.trainingPoints["Cindercub"] = needed - 1;
}

/// The first point of the object, row by row, where a finger touches the object itself and nothing that lies over it.
std::optional<display::Point> touchPointOf(display::Stage& stage, display::Container& object) {
    constexpr int STEPS = 12;
    const display::Rect bounds = object.boundsIn(nullptr);
    for (int row = 1; row < STEPS; ++row) {
        for (int column = 1; column < STEPS; ++column) {
            const display::Point point{bounds.x + bounds.width * column / STEPS,
                                       bounds.y + bounds.height * row / STEPS};
            auto* hit = stage.hitTest(point);
            if (hit && (hit == &object || object.contains(*hit))) return point;
        }
    }
    return std::nullopt;
}

/// The first point of the area, row by row, that the cover leaves in sight.
std::optional<display::Point> pointBeside(const display::Rect& area, const display::Rect& cover) {
    constexpr int STEPS = 8;
    for (int row = 1; row < STEPS; ++row) {
        for (int column = 1; column < STEPS; ++column) {
            const display::Point point{area.x + area.width * column / STEPS, area.y + area.height * row / STEPS};
            if (!cover.contains(point)) return point;
        }
    }
    return std::nullopt;
}

TEST_P(CalloutSweep, TheCalloutsOfAMonstersDetailsTellWhatEachThingIs) {
    game.startAs(detailsPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    ASSERT_TRUE(home());
    gui::MonsterCollectionScreen* collection = nullptr;
    gui::MonsterDetailsScreen* details = nullptr;
    const bool reached = visit({
        {"callout details",
         [&] {
             collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
             if (!collection ||
                 !until([collection] { return !collection->grid().dataProvider().empty(); }, "the collection"))
                 return false;
             settle();
             game.tap("MONSTER_COLLECTION_PROVIDER_Cindercub", WAIT_MS);
             if (!until([&] { return collection->frame().visible() && collection->selected(); }, "the frame"))
                 return false;
             details = open<gui::MonsterDetailsScreen>("MONSTER_SELECTION_FRAME_DETAILS_BUTTON");
             return details && until([details] { return !details->skills().equipments().empty(); }, "the skills");
         }},
        // The Train button lies over a part of the level's bar: the finger finds the part that shows.
        {"monster level",
         [&] {
             const auto point = touchPointOf(*game.stage(), details->levelBar());
             return point && calloutAt(*point);
         }},
        {"training point short", [&] { return calloutOn(&details->trainingBox()); }},
    });
    if (!reached) return;
    // The card of one skill and talent of each standing that the monster has (worn, free to wear, locked), and of one
    // of each standing that a mini-game plays.
    std::vector<Stop> cards;
    std::deque<std::string> names;  // A stop keeps its name as a pointer.
    for (auto* list : {&details->skills(), &details->talents()}) {
        std::vector<std::string> standings;
        for (const auto& entry : list->equipments()) {
            auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
            if (!equipment) continue;
            const std::string standing = equipment->subKind() + (equipment->miniGame().empty() ? "" : " mini-game");
            if (std::ranges::find(standings, standing) != standings.end()) continue;
            standings.push_back(standing);
            const Ref<kernel::MonsterEquipmentVO> shown = equipment;
            names.push_back(equipment->kind() + " card " + standing);
            cards.push_back(
                {names.back().c_str(), [this, details, shown] {
                     auto& card = details->details();
                     const std::string id = "MONSTER_EQUIPMENT_PROVIDER_" + shown->kind() + "_" + shown->sku;
                     // The finger goes to a part of the tile that the open card leaves in sight; a tap beside the card
                     // only closes it. Where the card covers the whole tile, a tap on the monster closes it first.
                     for (int taps = 0; taps < 3 && !(card.visible() && card.equipment() == shown.get()); ++taps) {
                         const auto* tile = game.find(id);
                         const auto point =
                             tile ? pointBeside(tile->boundsIn(nullptr),
                                                card.visible() ? card.card().boundsIn(nullptr) : display::Rect{})
                                  : std::nullopt;
                         support::tap(point ? *point : support::centerOf(details->monsterArea()));
                         settle();
                     }
                     return card.visible() && card.equipment() == shown.get();
                 }});
        }
    }
    visit(cards);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, CalloutSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
