/*
 * Plays through what a player does with monsters: browsing and filtering the collection, healing,
 * buying and training, looking at an opponent and putting on a new skill. A test starts the game
 * as a player set up on the dev server, taps components by their ids or positions, and waits for a
 * state before it checks it. The helpers build on one another: openCollection goes through
 * homeReady, and openFrame takes the screen that openCollection returned. Purchases and training
 * are awaited in the server's player first and then checked in the records on screen, so a failure
 * tells which side fell short.
 */
#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterPopup.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/equipment/MonsterEquipmentUnlockAnimation.h"
#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/CollectionFilter.h"
#include "gui/components/popout/MonsterSelectionFrame.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "kernel/vo/equipment/MonsterEquipmentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/Callout.h"
#include "support/display.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// The home screen's map, once it takes taps; null, with the test failed, when it does not come.
gui::HomeScreen* homeReady(support::Game& game) {
    if (!game.waitForScreen("home")) return nullptr;
    auto* home = game.waitFor<gui::HomeScreen>();
    // The screen can be found before its map takes taps, and callers tap as soon as they have the
    // pointer.
    if (home) game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    return home;
}

/// Opens the collection from the home screen and waits until it is filled.
gui::MonsterCollectionScreen* openCollection(support::Game& game) {
    if (!homeReady(game)) return nullptr;
    game.tap("HOME_MONSTER_COLLECTION_BUTTON");
    // Null from here or from homeReady means that the collection was not reached, so callers
    // assert on the result before they use it.
    if (!game.waitForScreen(gui::MonsterCollectionScreen::SCREEN_ID)) return nullptr;
    auto* screen = game.waitFor<gui::MonsterCollectionScreen>();
    // Both conditions count: an empty grid would make a test that measures the list at this point
    // start from 0 monsters, and no filter could then bring it lower.
    if (screen)
        game.waitUntil([&game, screen] { return !game.loaderShown() && !screen->grid().dataProvider().empty(); },
                       "the collection to fill");
    return screen;
}

/// Taps the monster's card and waits until its frame has opened.
void openFrame(support::Game& game, gui::MonsterCollectionScreen& screen, const std::string& sku) {
    // The sku completes the card's id: "Cindercub" taps MONSTER_COLLECTION_PROVIDER_Cindercub.
    game.tap("MONSTER_COLLECTION_PROVIDER_" + sku);
    game.waitUntil([&screen] { return screen.frame().visible() && screen.selected(); }, "the frame to open");
}

TEST_F(Journey, MonsterCollectionOpensFromHomeAndShowsAFrameForAMonster) {
    game.startAs(afterTutorial);
    auto* screen = openCollection(game);
    ASSERT_TRUE(screen);
    advance(500);
    game.screenshot("monster-collection");

    // The water toggle leaves the water monsters, in the order of the whole list; "all" brings the rest back.
    const auto tapFilter = [screen](std::optional<kernel::ElementE> element) {
        auto& filters = screen->filters();
        for (const auto& entry : filters.entries()) {
            // Two optionals are equal when both are empty or both hold the same element, so
            // std::nullopt finds the entry that has no element, which is "all".
            if (entry->filter != element) continue;
            // The bounds are in the list's own coordinates, so their centre is turned into a
            // global point before the tap. An entry without bounds gets no tap, and the wait that
            // follows the filter reports it.
            const auto bounds = filters.list().getBoundsOf(*entry);
            if (bounds) support::tap(filters.list().localToGlobal(bounds->center()));
        }
    };
    const auto shown = [screen] {
        std::vector<kernel::MonsterVO*> monsters;
        // Reads the grid's data rather than its drawn cards, so monsters scrolled out of sight
        // count too. The cast to a reference throws if an item is not a CollectionEntry, rather
        // than leaving a null behind.
        for (const auto& item : screen->grid().dataProvider())
            monsters.push_back(dynamic_cast<gui::CollectionEntry&>(*item).monster);
        return monsters;
    };
    // Taken before the first filter tap, as both waits below measure against it.
    const std::size_t all = shown().size();
    tapFilter(kernel::ElementE::WATER);
    // Only a strictly smaller list shows that the filter has worked, which needs at least one
    // monster of another element in the collection.
    ASSERT_TRUE(game.waitUntil([&] { return shown().size() < all; }, "the water monsters alone"));
    advance(500);
    game.screenshot("monster-collection-water");
    // An empty list would pass this loop without a single check, which is why the next expectation
    // asks for at least one monster.
    for (const auto* monster : shown()) EXPECT_EQ(monster->EL(), kernel::ElementE::WATER) << monster->sku();
    EXPECT_FALSE(shown().empty());
    tapFilter(std::nullopt);
    ASSERT_TRUE(game.waitUntil([&] { return shown().size() == all; }, "every monster again"));
    advance(500);

    openFrame(game, *screen, "Cindercub");
    advance(600);
    game.screenshot("monster-collection-frame");
    EXPECT_EQ(screen->frame().shownActions().front(), gui::MonsterCollectionFrame::HEAL);
    EXPECT_NE(game.find("MONSTER_COLLECTION_FRAME_HEAL_BUTTON"), nullptr) << "tutorials point at the heal button";

    // Cindercub has all its health, so Heal is grey; a tap on it says why rather than nothing.
    game.tap("MONSTER_COLLECTION_FRAME_HEAL_BUTTON");
    // The sentence is matched word for word, so a change to this text in the game has to be made
    // here as well.
    EXPECT_TRUE(game.waitUntil(
        [this] { return game.find("Cindercub is in full health already: there is nothing to heal.") != nullptr; },
        "the reason why Heal is grey"));
    advance(300);
    game.screenshot("monster-collection-heal-grey");

    // A single press is expected to lead home, although the frame was opened on top of the
    // collection.
    game.pressBack();
    ASSERT_TRUE(game.waitForScreen("home"));
}

// Two priced buttons stand one above the other; the lower one's tags rise above its top, and must not lie on the
// button above it, where in German they covered its label.
TEST_F(Journey, MonsterCollectionFrameShowsEachPriceOnItsOwnButton) {
    // The changes come after afterTutorial so that they stand over what it sets, and at() throws
    // if it has not given the player a Cindercub. The low health gives Heal a price and the points
    // give training one, so both tags are on show together.
    game.startAs([](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        call.player.trainingPoints["Cindercub"] = 200;
        call.player.monsters.at("Cindercub").health = 10;
        call.player.language = "de";
    });
    auto* screen = openCollection(game);
    ASSERT_TRUE(screen);
    advance(800);
    openFrame(game, *screen, "Cindercub");
    advance(600);
    game.screenshot("monster-collection-heal-and-train");
    const auto& frame = screen->frame();
    ASSERT_EQ(frame.shownActions(),
              (std::vector<std::string>{gui::MonsterCollectionFrame::HEAL, gui::MonsterCollectionFrame::UPGRADE}));
    // Gathered in a list so that each button takes its turn as the owner while the other is tested
    // against it.
    const std::vector<gui::ResourceButton*> buttons{frame.healButton(), frame.upgradeButton()};
    for (const auto* owner : buttons) {
        ASSERT_TRUE(owner);
        const auto tags = owner->tags();
        // Has to stop the test when it fails, since front() on an empty list is undefined.
        ASSERT_EQ(tags.size(), 1u) << owner->label();
        // Tag and buttons are all measured with boundsIn(nullptr), so their rectangles share one
        // coordinate space and can be compared.
        const display::Rect tag = tags.front()->boundsIn(nullptr);
        EXPECT_TRUE(tag.intersects(owner->button().boundsIn(nullptr))) << owner->label() << "'s tag off its button";
        // With two buttons this makes four checks in all: each tag must touch its own button and
        // must stay clear of the other one.
        for (const auto* other : buttons) {
            if (other == owner) continue;
            EXPECT_FALSE(tag.intersects(other->button().boundsIn(nullptr)))
                << owner->label() << "'s tag on " << other->label();
        }
    }
}

/// The collection's frame where it is looked at, in windows of a phone's and a tablet's proportions.
class CollectionFramePrices : public support::PlacedJourney {};

// With Heal grey and so without a price, the training price stood in the gap under Heal, as near Heal as the button
// that it belongs to, and read as what healing costs. A tag sits on its own button, with clear space above it.
TEST_P(CollectionFramePrices, TheTrainingPriceStandsWithTheTrainButtonWhileHealIsGrey) {
    // Health is left as afterTutorial sets it, unlike in the test above, and the checks below rely
    // on that keeping Heal grey.
    game.startAs([](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        call.player.trainingPoints["Cindercub"] = 200;
    });
    auto* screen = openCollection(game);
    ASSERT_TRUE(screen);
    advance(800);
    openFrame(game, *screen, "Cindercub");
    advance(600);
    // The place's name and language go into the picture's name, so the cases do not overwrite each
    // other's screenshots.
    game.screenshot(fmt::format("monster-collection-train-price-{}-{}", GetParam().name, GetParam().language));
    const auto& frame = screen->frame();
    ASSERT_EQ(frame.shownActions(),
              (std::vector<std::string>{gui::MonsterCollectionFrame::HEAL, gui::MonsterCollectionFrame::UPGRADE}));
    ASSERT_TRUE(frame.healButton() && frame.upgradeButton());
    // Heal is still among the shown actions; it is only disabled, so it takes up its room above
    // the train button.
    EXPECT_FALSE(frame.healButton()->isEnabled());
    EXPECT_TRUE(frame.healButton()->tags().empty()) << "Heal at full health shows no price";
    const auto tags = frame.upgradeButton()->tags();
    ASSERT_EQ(tags.size(), 1u);
    const display::Rect tag = tags.front()->boundsIn(nullptr);
    const display::Rect train = frame.upgradeButton()->button().boundsIn(nullptr);
    const display::Rect heal = frame.healButton()->button().boundsIn(nullptr);
    // y grows downwards, so this is how far the tag reaches below the train button's top edge, and
    // the next value is the clear space between Heal and the tag. With Heal ending at 360, a tag
    // from 376 to 406 and the train button starting at 400, they are 6 and 16.
    const double onTrain = tag.bottom() - train.y;
    const double belowHeal = tag.y - heal.bottom();
    EXPECT_GT(onTrain, 0) << "the tag does not reach its button";
    // The limit is a share of the tag's height, so it scales with the window: a tag 30 high needs
    // a gap of at least 10.
    EXPECT_GE(belowHeal, tag.height / 3) << "the tag stands as near Heal as the button that it prices";
}

INSTANTIATE_TEST_SUITE_P(WhereSeen, CollectionFramePrices, testing::ValuesIn(support::SHAPES_IN_GERMAN_AND_GREEK),
                         [](const testing::TestParamInfo<support::Place>& info) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores.
                             return support::caseNameOf(info.param);
                         });

TEST_F(Journey, MonsterPopupShowsAnOpponentInFullAndExplainsItsCard) {
    game.startAs(afterTutorial);
    ASSERT_TRUE(homeReady(game));
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    auto* grouping = game.waitFor<gui::GroupingScreen>();
    ASSERT_TRUE(grouping);
    game.waitUntil([grouping] { return grouping->checkedIn(); }, "the grouping screen to check in");
    // The underscore is part of the match, so an id that merely begins with the same word is not
    // taken for an opponent.
    const std::string prefix = std::string(gui::GroupingOpponentMonsterProvider::HIGHLIGHT_PREFIX) + "_";
    // Searches afresh at each call and takes the first match, so the test does not depend on which
    // monster the stage brings. It gives null while there is none, which the wait below relies on.
    const auto opponent = [this, &prefix] {
        const auto found = game.findAll([&prefix](display::DisplayObject& object) {
            const auto* part = dynamic_cast<gui::ITutorialComponent*>(&object);
            return part && part->highlightId().starts_with(prefix);
        });
        return found.empty() ? nullptr : found.front();
    };
    ASSERT_TRUE(game.waitUntil([&] { return opponent() != nullptr; }, "an opponent"));
    advance(800);
    // Looked up again after the pause, so the tap lands where the opponent stands now.
    support::tap(support::centerOf(*opponent()));

    auto* popup = game.waitFor<gui::MonsterPopup>();
    ASSERT_TRUE(popup);
    // The wild monster's full detail comes later and fills the lists in.
    game.waitUntil([popup] { return popup->sections().size() > 1; }, "the opponent's equipment");
    advance(800);
    game.screenshot("monster-popup");
    // Compared with the monster's own texts, so neither a name nor a language is fixed here.
    EXPECT_EQ(popup->nameText(), popup->monster()->title());
    EXPECT_EQ(popup->infoIcon().callout(), popup->monster()->description());

    support::tap(support::centerOf(popup->elementIcon()));
    ASSERT_TRUE(game.waitUntil([this] { return game.findAnywhere<controls::Callout>() != nullptr; },
                               "the element's explanation"));
    advance(800);
    game.screenshot("monster-popup-element");
    game.pressBack();
    game.waitUntil([this] { return !game.find<gui::MonsterPopup>(); }, "the popup to close");
}

/// The collection's record of that monster, or null.
kernel::MonsterVO* monsterIn(gui::MonsterCollectionScreen& screen, const std::string& sku) {
    // Hands back the entry's own pointer, not a copy, which lets the purchase be checked by
    // identity.
    for (const auto& entry : screen.monsters()) {
        if (entry->monster->sku() == sku) return entry->monster;
    }
    return nullptr;
}

TEST_F(Journey, MonsterIsBoughtInTheCollectionAndATrainedOneShowsWhatItsNewLevelUnlocks) {
    // Cindercub has the points for level 3, which brings a skill and an item.
    game.startAs([](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        call.player.trainingPoints["Cindercub"] = 200;
        call.player.balances["free"] = 2'000;
    });
    auto* screen = openCollection(game);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(game.waitUntil([screen] { return monsterIn(*screen, "Puddlefin") != nullptr; }, "Puddlefin"));
    advance(800);

    kernel::MonsterVO* bought = monsterIn(*screen, "Puddlefin");
    // Makes sure that the later wait for USER sees a real change and not a monster that was owned
    // from the start.
    ASSERT_EQ(bought->ownership, kernel::OwnershipE::FREE);
    openFrame(game, *screen, "Puddlefin");
    advance(600);
    game.screenshot("monster-collection-buy-frame");
    game.tap("MONSTER_COLLECTION_FRAME_BUY_BUTTON");
    ASSERT_TRUE(game.waitUntil([this] { return server.player().monsters.contains("Puddlefin"); },
                               "the purchase to reach the server"));
    // The card that was for sale becomes the player's own monster in place.
    game.waitUntil([this, bought] { return !game.loaderShown() && bought->ownership == kernel::OwnershipE::USER; },
                   "the bought monster to be the player's");
    // The same pointer proves that the record was changed and not replaced by a new one.
    EXPECT_EQ(monsterIn(*screen, "Puddlefin"), bought);
    advance(3000);
    game.screenshot("monster-collection-bought");

    // The details screen knows the monster's equipment, so it can tell what the next level brings.
    const int level = server.player().monsters.at("Cindercub").level;
    openFrame(game, *screen, "Cindercub");
    advance(600);
    game.screenshot("monster-collection-train-frame");
    game.tap(gui::MonsterSelectionFrame::DETAILS_BUTTON_ID);
    auto* details = game.waitFor<gui::MonsterDetailsScreen>();
    ASSERT_TRUE(details);
    game.waitUntil([this, details] { return !game.loaderShown() && !details->skills().equipments().empty(); },
                   "the skills of Cindercub");
    ASSERT_TRUE(game.waitUntil([details] { return details->upgradeButton().visible(); }, "the train button"));
    advance(800);
    support::tap(support::centerOf(details->upgradeButton()));
    // The level was read from the server before the tap, so a Cindercub at level 2 is awaited at
    // 3.
    ASSERT_TRUE(game.waitUntil([this, level] { return server.player().monsters.at("Cindercub").level == level + 1; },
                               "the training to reach the server"));

    // Each equipment that the new level makes available is announced in turn, the skill before the item.
    // Each shows its picture learnt, with the padlock open, before it goes.
    std::vector<std::string> announced;
    std::vector<std::string> shownLearnt;
    // Looked up at each poll instead of being kept, because overlays come and go while the test
    // follows them.
    const auto overlayOf = [this] { return game.findAnywhere<gui::MonsterEquipmentUnlockOverlayAnimation>(); };
    // Both a question and a recorder: it tells whether an overlay with equipment is up, and notes
    // on the way what that overlay shows. It has to be polled often enough to catch each one.
    const auto follow = [&] {
        auto* overlay = overlayOf();
        if (!overlay || !overlay->equipment()) return false;
        const std::string kind = overlay->equipment()->kind();
        // Notes a kind only when it differs from the last, so polls that see skill, skill, item,
        // item leave {"skill", "item"}. Two overlays of the same kind in a row would count once.
        if (announced.empty() || announced.back() != kind) announced.push_back(kind);
        const auto* animation = overlay->animation();
        // Limits close to 1 and 0 stand in for exact values, as the alphas move through fractions
        // during a fade. The overlay's own alpha is included so that a picture seen while the
        // whole overlay fades does not count.
        const bool learnt = animation && animation->unlocked() && animation->unlocked()->alpha() > 0.99 &&
                            animation->closedLock()->alpha() < 0.01 && overlay->alpha() > 0.99;
        if (learnt && (shownLearnt.empty() || shownLearnt.back() != kind)) shownLearnt.push_back(kind);
        return true;
    };
    ASSERT_TRUE(game.waitUntil(follow, "an unlock overlay"));
    advance(1200);
    game.screenshot("monster-unlock-overlay");
    game.waitUntil(
        [&] {
            // The answer is dropped on purpose: between two overlays there may be none, and the
            // wait has to go on until two kinds are noted.
            follow();
            return announced.size() >= 2;
        },
        "the second unlock overlay", 15'000);
    // Keeps recording while it waits, so the last overlay's learnt picture can still be noted. The
    // expectations on both lists have to come after it.
    game.waitUntil([&] { return !follow(); }, "the overlays to go", 15'000);
    EXPECT_EQ(announced, (std::vector<std::string>{"skill", "item"}));
    // Equal lists mean that each announced kind was also seen fully unlocked, in the same order.
    EXPECT_EQ(shownLearnt, announced);
    EXPECT_EQ(details->monster()->level(), level + 1);

    // The new skill is put on at once; its tile stays in its own place, where the first look at it was drawn.
    kernel::MonsterEquipmentVO* fresh = nullptr;
    for (const auto& entry : details->skills().equipments()) {
        auto* skill = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
        // Newly unlocked, not yet worn and open for use: all three are needed to tell the trained
        // level's skill from older or still locked ones. If several match, the last one is taken.
        if (skill && skill->newUnseen() && !skill->equipped() && !skill->isLocked()) fresh = skill;
    }
    ASSERT_TRUE(fresh);
    game.tap("MONSTER_EQUIPMENT_PROVIDER_skill_" + fresh->sku);
    game.waitUntil([details] { return details->details().visible(); }, "the skill's card");
    advance(800);
    game.tap("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_skill");
    game.waitUntil([details] { return !details->details().visible(); }, "the card to close");
    advance(800);
    game.screenshot("monster-details-new-skill-worn");
    // Reads the record found before the tap, so equipping has to update that record in place.
    EXPECT_TRUE(fresh->equipped());
    const auto& list = details->skills().list();
    // Finds an entry's part in one layer by the entry's index and measures it globally. It counts
    // on each layer being a container with its children in the order of the list's data, as the
    // cast is not checked.
    const auto partOf = [&list](int layer, int index) {
        return static_cast<display::Container&>(list.childAt(layer)).childAt(index).boundsIn(nullptr);
    };
    const int count = static_cast<int>(list.data().size());
    // Layer 0 is the reference: the parts of an entry in the other layers must have exactly its
    // bounds.
    for (int index = 0; index < count; ++index) {
        for (int layer = 1; layer < list.layerAmount(); ++layer)
            EXPECT_EQ(partOf(layer, index), partOf(0, index)) << "entry " << index << ", layer " << layer;
        // Compares with earlier entries only, so each pair is tested once: three entries give 1-0,
        // 2-0 and 2-1. Layer 0 is enough, as the loop above holds the other layers to the same
        // bounds.
        for (int other = 0; other < index; ++other)
            EXPECT_FALSE(partOf(0, index).intersects(partOf(0, other))) << "entry " << index << " on " << other;
    }
}

}  // namespace
