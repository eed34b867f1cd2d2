#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "journeys/LayoutSweep.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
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

/// A veteran whose fighter wears an attack, a boost with a cooldown, a heal that waits until its health is down and
/// leaves the fourth slot empty, with a talent that sharpens its eye for the whole fight; the bag holds no more of the
/// best orb.
void calloutPlayer(devserver::Call& call) {
    devserver::players::veteran(call);
    call.player.name = std::string(sweep::LONGEST_NAME);
    call.player.monsters["Cindercub"].skills = {"Tackle", "Rally", "Mend", ""};
    call.player.monsters["Cindercub"].talent = "KeenEye";
    call.player.items[SPENT_ITEM] = 0;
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

    /// The slot of the catch item that the bag has run out of, in the opened drop-down.
    std::optional<display::Point> spentItemSlot() {
        auto* list = screen().converts().dropList();
        if (!list) return std::nullopt;
        if (!list->opened()) {
            support::tap(support::centerOf(list->button()));
            if (!until([list] { return list->opened() && !list->animating(); }, "the drop-down to open"))
                return std::nullopt;
        }
        for (const auto& entry : list->list().data()) {
            auto* item = dynamic_cast<kernel::CombatFunctionalItemVO*>(entry.get());
            if (!item || !item->item() || item->item()->amount() > 0) continue;
            const auto bounds = list->list().getBoundsOf(*entry);
            if (bounds) return list->list().localToGlobal(bounds->center());
        }
        return std::nullopt;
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
        // The boost is used, the opponent answers, and the boost's slot counts the turns until it is ready.
        {"skill on cooldown",
         [&] {
             auto* list = screen().converts().dropList();
             if (list && list->opened()) {
                 support::tap(support::centerOf(list->button()));
                 until([list] { return !list->opened() && !list->animating(); }, "the drop-down to close");
             }
             settle();
             game.tap("COMBAT_ACTION_PROVIDER_" + std::to_string(COOLDOWN_SLOT), WAIT_MS);
             auto& fight = screen();
             if (!until([&fight] { return !fight.enabled(); }, "the turn to begin") ||
                 !until([&fight] { return fight.enabled(); }, "the player's next turn"))
                 return false;
             return tapSlot(COOLDOWN_SLOT);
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
        // A team mate waiting on the bench.
        {"bench owner",
         [&] {
             popup = benchCard(screen().userReserveList(), 0);
             return popup && calloutOn(popup->ownerIcon());
         }},
        // The wild monster in the arena.
        {"wild owner",
         [&] {
             if (!closePopup()) return false;
             settle();
             support::tap(support::centerOf(screen().opponentStatus()));
             popup = monsterPopup();
             return popup && calloutOn(popup->ownerIcon());
         }},
    });
}

TEST_P(CalloutSweep, TheCalloutsOfTheTeamBeforeAFightTellWhatEachThingIs) {
    game.startAs(calloutPlayer);
    ASSERT_TRUE(game.waitForScreen("home"));
    gui::GroupingScreen* grouping = nullptr;
    visit({
        {"callout grouping",
         [&] {
             game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_1");
             grouping = open<gui::GroupingScreen>("MAP_STAGE_PROVIDER_1_1_1");
             return grouping && until([grouping] { return grouping->checkedIn(); }, "the check-in");
         }},
        // The experience beside the fight's button tells when a win earns it.
        {"experience reward", [&] { return calloutOn(grouping->xpReward()); }},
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
}

INSTANTIATE_TEST_SUITE_P(Everywhere, CalloutSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
