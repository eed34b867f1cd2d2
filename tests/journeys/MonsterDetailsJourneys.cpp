/*
 * Drives the monster collection and details screens of a running game by taps, and checks the
 * outcome both on the screen and in the test server's player. The tests wrap the fixture's game
 * and server in DetailsSteps, whose openDetails comes first, since the other steps work on the
 * screen that it returns. Equipment changes are held while the details screen is open and go out
 * in one call when the player leaves or the game becomes inactive, so the call counts are checked
 * on both sides of that moment. A restart needs openDetails again, for a new screen pointer.
 */
#include <algorithm>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/common/RewardCounter.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterSkillPopup.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/AttributeProvider.h"
#include "gui/components/rewards/RewardAnimation.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/runtime/EventLoop.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/fights.h"

namespace {

using support::Journey;

// Given to the screens after a condition has come true, before the next tap or screenshot: the
// conditions tell that something is there, not that it has stopped moving.
constexpr double SETTLE_MS = 800;
constexpr double MAP_SETTLE_MS = 3000;

/// The steps of the journeys on the details screen.
struct DetailsSteps {
    // Both references are borrowed from the fixture, so a DetailsSteps must not outlive its test.
    support::Game& game;
    support::TestServer& server;
    // Lets the given number of milliseconds pass; the tests hand in a lambda around their
    // fixture's own advance.
    std::function<void(double)> advance;

    // Walks from the home screen through the collection to the monster's details. Returns null as
    // soon as a screen on the way does not come, so callers assert the result before they use it.
    // The game has to be on its way to the home screen, as after a start or a restart.
    gui::MonsterDetailsScreen* openDetails(const std::string& sku) {
        if (!game.waitForScreen("home")) return nullptr;
        auto* home = game.waitFor<gui::HomeScreen>();
        if (!home) return nullptr;
        // The home screen exists before its map takes taps, so being found is not enough to go on.
        game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
        game.tap("HOME_MONSTER_COLLECTION_BUTTON");
        if (!game.waitForScreen(gui::MonsterCollectionScreen::SCREEN_ID)) return nullptr;
        auto* collection = game.waitFor<gui::MonsterCollectionScreen>();
        if (!collection) return nullptr;
        // The tile to be tapped below exists only once the grid has its data, and the loader must
        // be out of the way of the tap.
        game.waitUntil([this, collection] { return !game.loaderShown() && !collection->grid().dataProvider().empty(); },
                       "the collection to fill");
        advance(SETTLE_MS);
        game.tap("MONSTER_COLLECTION_PROVIDER_" + sku);
        // The details button belongs to the frame, which has to be open with a monster selected
        // before the button is tapped.
        game.waitUntil([collection] { return collection->frame().visible() && collection->selected(); },
                       "the frame to open");
        advance(SETTLE_MS);
        game.tap("MONSTER_SELECTION_FRAME_DETAILS_BUTTON");
        auto* screen = game.waitFor<gui::MonsterDetailsScreen>();
        if (!screen) return nullptr;
        // Callers read the skill list straight away, so the screen counts as open only when the
        // list has entries.
        game.waitUntil([this, screen] { return !game.loaderShown() && !screen->skills().equipments().empty(); },
                       "the skills of " + sku);
        advance(SETTLE_MS);
        return screen;
    }

    /// The skills of the shown monster that are in that state, in list order.
    static std::vector<std::string> skills(gui::MonsterDetailsScreen& screen, bool equipped) {
        // Locked skills are in neither result: with three worn, two spare and four locked, true
        // gives three and false gives two.
        std::vector<std::string> found;
        for (const auto& entry : screen.skills().equipments()) {
            // A cast to a reference throws std::bad_cast if an entry is no skill, so a wrong entry
            // is not passed over in silence.
            const auto& skill = dynamic_cast<kernel::MonsterSkillVO&>(*entry);
            if (skill.equipped() == equipped && !skill.isLocked()) found.push_back(skill.sku);
        }
        return found;
    }

    // The kind is part of the tile's name: "skill" and a sku X make
    // MONSTER_EQUIPMENT_PROVIDER_skill_X. The tile must be in view, which for lower sections takes
    // a scroll first.
    void openCard(gui::MonsterDetailsScreen& screen, const std::string& kind, const std::string& sku) {
        game.tap("MONSTER_EQUIPMENT_PROVIDER_" + kind + "_" + sku);
        game.waitUntil(
            [&screen, &sku] {
                // The sku is compared too, since a visible card could still be showing another
                // piece of equipment.
                return screen.details().visible() && screen.details().equipment() &&
                       screen.details().equipment()->sku == sku;
            },
            "the card of " + sku);
        advance(SETTLE_MS);
    }

    // However many pieces were changed, one batch counts as one call here.
    int equipmentCalls() const { return calls("MonsterService/changeEquipment"); }

    // Counts the server's recorded calls whose name matches in full. The cast to int lets the
    // tests compare the count with plain int literals without mixing signs.
    int calls(const std::string& name) const {
        const auto names = server.callNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    /// The first entry of the list that is neither worn nor locked.
    static kernel::MonsterEquipmentVO* spareOf(gui::MonsterEquipmentListComponent& list) {
        // Works for masteries, talents and items alike, as it looks only at what their common base
        // offers. The pointer belongs to the list's entry, not to the caller; null means that all
        // is worn or locked, so callers assert it.
        for (const auto& entry : list.equipments()) {
            auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get());
            if (equipment && !equipment->equipped() && !equipment->isLocked()) return equipment;
        }
        return nullptr;
    }

    /// Puts on the equipment through its card's equip button.
    void wear(gui::MonsterDetailsScreen& screen, kernel::MonsterEquipmentVO& equipment) {
        // Needs the very object that the screen's list holds, not a copy: equipped() is polled on
        // it until the tap has taken effect.
        openCard(screen, equipment.kind(), equipment.sku);
        game.tap("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_" + equipment.kind());
        game.waitUntil([&equipment] { return equipment.equipped(); }, "the " + equipment.sku + " to be worn");
        game.waitUntil([&screen] { return !screen.details().visible(); }, "the card to close");
    }

    /// A finger that pushes the equipment column up, so that its lower sections come into view.
    void scrollEquipmentUp(gui::MonsterDetailsScreen& screen, double distance) {
        // The drag starts on the talents, which therefore have to be in view, and goes towards
        // smaller y.
        const display::Point from = support::centerOf(screen.talents());
        support::press(from);
        advance(20);
        constexpr int STEPS = 10;
        for (int step = 1; step <= STEPS; ++step) {
            // Moves in ten equal parts, as a finger would, rather than in one jump: a distance of
            // 150 gives offsets of 15, 30 and so on to 150. The lift then comes at the last
            // offset, so it adds no movement of its own.
            support::moveFinger({from.x, from.y - distance * step / STEPS});
            advance(20);
        }
        support::lift({from.x, from.y - distance});
        advance(SETTLE_MS);
    }
};

// Swaps one worn skill for a spare one, then follows the swap through three places: the open
// screen, the server's player after leaving, and the screen of a new run.
TEST_F(Journey, MonsterEquipmentChangesReachTheServerInOneBatchAndSurviveARestart) {
    DetailsSteps steps{game, server, [this](double ms) { advance(ms); }};
    game.startAs(support::players::veteran);
    auto* screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    game.screenshot("monster-details");

    // Both lists are taken before anything changes. They must not be empty, since back() and
    // front() on an empty vector are undefined.
    auto equipped = DetailsSteps::skills(*screen, true);
    auto spare = DetailsSteps::skills(*screen, false);
    ASSERT_FALSE(equipped.empty());
    ASSERT_FALSE(spare.empty());
    const std::string removed = equipped.back();
    steps.openCard(*screen, "skill", removed);
    game.screenshot("monster-details-skill-card");
    game.tap("MONSTER_EQUIPMENT_FRAME_UNEQUIP_BUTTON_skill");
    game.waitUntil([screen] { return !screen->details().visible(); }, "the card to close");

    const std::string added = spare.front();
    steps.openCard(*screen, "skill", added);
    game.tap("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_skill");
    game.waitUntil([screen] { return !screen->details().visible(); }, "the card to close");
    // A skill with masteries to choose from opens its popup as it is equipped; the back key closes the popup first.
    if (game.find<gui::MonsterSkillPopup>()) {
        advance(SETTLE_MS);
        game.screenshot("monster-details-skill-popup");
        game.pressBack();
        game.waitUntil([this] { return !game.find<gui::MonsterSkillPopup>(); }, "the skill popup to close");
    }
    advance(SETTLE_MS);
    game.screenshot("monster-details-changed");
    // One skill came off and one went on, so the number worn is what it was at the start.
    EXPECT_EQ(DetailsSteps::skills(*screen, true).size(), equipped.size());
    EXPECT_EQ(steps.equipmentCalls(), 0);  // Held while the player is still choosing.

    game.pressBack();
    // Waits for any call at all, not for exactly one, so that a change split over two calls shows
    // up in the count below and does not end as a wait in vain.
    game.waitUntil([&steps] { return steps.equipmentCalls() > 0; }, "the change to reach the server");
    game.waitUntil([this] { return !game.loaderShown(); }, "the collection again");
    const int callsAtLeaving = steps.equipmentCalls();
    EXPECT_EQ(callsAtLeaving, 1);
    // Takes a copy of the skill list, which stays as it was at this moment whatever the server
    // does later.
    const auto stored = server.player().monsters.at("Cindercub").skills;
    EXPECT_NE(std::find(stored.begin(), stored.end(), added), stored.end());
    EXPECT_EQ(std::find(stored.begin(), stored.end(), removed), stored.end());

    game.restart();
    // The screen pointer from before the restart belongs to the earlier run and must be replaced
    // before it is used again.
    screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    // Compared with the count at leaving, not with zero, as the server's record goes on over the
    // restart.
    EXPECT_EQ(steps.equipmentCalls(), callsAtLeaving);  // Nothing was left to send.
    const auto after = DetailsSteps::skills(*screen, true);
    EXPECT_NE(std::find(after.begin(), after.end(), added), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), removed), after.end());
}

TEST_F(Journey, MonsterEquipmentHeldOnTheDetailsScreenReachesTheServerWhenTheGameGoesToTheBackground) {
    DetailsSteps steps{game, server, [this](double ms) { advance(ms); }};
    game.startAs(support::players::veteran);
    auto* screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    const std::string removed = DetailsSteps::skills(*screen, true).back();
    steps.openCard(*screen, "skill", removed);
    game.tap("MONSTER_EQUIPMENT_FRAME_UNEQUIP_BUTTON_skill");
    game.waitUntil([screen] { return !screen->details().visible(); }, "the card to close");
    advance(SETTLE_MS);
    // Shows that the change is still held, so the call awaited next can only come from the game
    // becoming inactive.
    ASSERT_EQ(steps.equipmentCalls(), 0);

    // A phone may end a game in the background without a word; the player has seen the skill taken off.
    runtime::setActive(false);
    // The call has to arrive while the game is still inactive; waiting for it after
    // setActive(true) would not prove that.
    game.waitUntil([&steps] { return steps.equipmentCalls() == 1; }, "the change to reach the server");
    advance(SETTLE_MS);
    runtime::setActive(true);
    game.restart();
    screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    const auto after = DetailsSteps::skills(*screen, true);
    EXPECT_EQ(std::find(after.begin(), after.end(), removed), after.end());
}

TEST_F(Journey, MonsterTrainsOnItsDetailsScreenAndTheServerKeepsTheNewLevel) {
    DetailsSteps steps{game, server, [this](double ms) { advance(ms); }};
    game.startAs(support::players::veteran);
    auto* screen = steps.openDetails("Sproutle");
    ASSERT_TRUE(screen);
    // Kept as a number, since the monster's own level changes with the training and would no
    // longer serve as the starting point.
    const int level = screen->monster()->level();
    ASSERT_TRUE(screen->upgradeButton().visible());

    game.tap(kernel::localized("ui", "buttonLabelUpgrade"));
    // The server is asked first and the screen second: the stored level and the shown one change
    // at different moments, and both have to arrive.
    game.waitUntil([this, level] { return server.player().monsters.at("Sproutle").level == level + 1; },
                   "the training to reach the server");
    game.waitUntil([screen, level] { return !screen->frozen() && screen->monster()->level() == level + 1; },
                   "the new level on the screen");
    advance(SETTLE_MS);
    game.screenshot("monster-details-trained");
    // The expected text is built with the same localized pattern, so the check does not depend on
    // the wording.
    EXPECT_EQ(screen->levelBar().levelText(), kernel::localized("ui", "level", {level + 1}));
}

/// What each attribute tile of the details screen counts, by the attribute's kind.
std::map<std::string, int> tileAmounts(gui::MonsterDetailsScreen& screen) {
    // Tiles without an attribute or a counter are left out, so a missing kind means that no amount
    // could be read, not that the amount is zero.
    std::map<std::string, int> amounts;
    for (int index = 0; index < screen.attributes().numProviders(); ++index) {
        auto* tile = dynamic_cast<gui::AttributeProvider*>(&screen.attributes().providerAt(index));
        const auto* attribute = tile ? dynamic_cast<kernel::MonsterAttributeVO*>(tile->vo()) : nullptr;
        if (attribute && tile->counter()) amounts[attribute->kind] = tile->counter()->amount();
    }
    return amounts;
}

/// The attribute that a reward kind counts on.
std::string attributeOf(kernel::AnimatedRewardE kind) {
    using A = kernel::AnimatedRewardE;
    // Reward kinds that are no monster attribute fall through to an empty string, which the caller
    // takes as a sign to skip the animation.
    if (kind == A::MONSTER_HEALTH) return kernel::MonsterAttributeVO::HEALTH;
    if (kind == A::MONSTER_REGRATE) return kernel::MonsterAttributeVO::REGENERATION;
    if (kind == A::MONSTER_DAMAGE) return kernel::MonsterAttributeVO::DAMAGE;
    if (kind == A::MONSTER_LUCK) return kernel::MonsterAttributeVO::LUCK;
    return {};
}

/// A newcomer's two monsters, Sproutle at level 1 and Cindercub at level 2, whose gains in a training are not whole
/// numbers: the number that floats up over a tile is the gain it then keeps, and the tile counts to where it settles.
class TrainingGains : public Journey, public testing::WithParamInterface<const char*> {};

// Watches the whole training from outside, by sampling tiles and floating numbers, and then
// compares three values for each attribute: the number that floated, the difference between the
// settled tiles, and the highest amount seen on the way.
TEST_P(TrainingGains, EachFloatedGainIsWhatTheTileThenKeeps) {
    const std::string sku = GetParam();
    game.startAs([](devserver::Call& call) {
        devserver::players::afterTutorial(call);
        // Both monsters get points in either case, so the player's setup does not depend on the
        // parameter.
        call.player.trainingPoints["Sproutle"] = call.player.trainingPoints["Cindercub"] = 200;
    });
    DetailsSteps steps{game, server, [this](double ms) { advance(ms); }};
    auto* screen = steps.openDetails(sku);
    ASSERT_TRUE(screen);
    const auto before = tileAmounts(*screen);
    // With all four attributes present, the before.at(kind) below finds an entry for each tile
    // compared.
    ASSERT_EQ(before.size(), 4u);

    game.tap(kernel::localized("ui", "buttonLabelUpgrade"));
    // Each gain floats once; the tiles are watched until they have settled at the new level.
    std::map<std::string, int> floated;
    // Starts from the old amounts, so an attribute that gains nothing has its unchanged amount as
    // its highest.
    std::map<std::string, int> highest = before;
    bool pictured = false;
    // Runs the full 8000 ms in 160 steps of 50 instead of stopping at the first match, so that a
    // tile which moves on after reaching its amount is still caught.
    for (double waited = 0; waited < 8000; waited += 50) {
        advance(50);
        for (auto* shown : game.findAll([](auto& object) { return dynamic_cast<gui::RewardAnimation*>(&object); })) {
            const auto& animation = dynamic_cast<gui::RewardAnimation&>(*shown);
            // An animation is met in several steps while it is shown; writing by kind leaves one
            // entry for each attribute, with the delta read last.
            if (const auto kind = attributeOf(animation.kind()); !kind.empty()) floated[kind] = animation.delta();
        }
        for (const auto& [kind, amount] : tileAmounts(*screen)) highest[kind] = std::max(highest[kind], amount);
        // Takes a single picture, while exactly one attribute has floated so far. The comma
        // expression makes the screenshot and then yields true, which keeps later steps from
        // taking another.
        if (floated.size() == 1 && !pictured)
            pictured = (game.screenshot("monster-details-training-gain-" + sku), true);
    }
    // One training is one level: Sproutle goes from 1 to 2 and Cindercub from 2 to 3.
    ASSERT_EQ(screen->monster()->level(), sku == "Sproutle" ? 2 : 3);
    const auto after = tileAmounts(*screen);
    EXPECT_FALSE(floated.empty()) << "no gain floated up";
    for (const auto& [kind, amount] : after) {
        SCOPED_TRACE(kind);
        // If a tile goes from 20 to 23, the gain is 3 and the floated number has to be 3. An
        // attribute for which nothing floated counts as 0, so its tile must not have changed.
        const int gained = amount - before.at(kind);
        EXPECT_EQ(floated.contains(kind) ? floated.at(kind) : 0, gained) << "the floated gain";
        // A tile that ran from 20 up to 24 and then fell back to 23 would end right but fail here.
        EXPECT_EQ(highest.at(kind), amount) << "the tile counted past where it settled";
    }
}

INSTANTIATE_TEST_SUITE_P(Newcomer, TrainingGains, testing::Values("Sproutle", "Cindercub"));

// One long journey, because each part builds on the one before: the mastery chosen here names the
// action in the fight, the fight causes the loss of health to be healed, and the restart checks
// what the first part stored.
TEST_F(Journey, MonsterWearsAMasteryATalentAndAnItemFightsWithThemAndIsHealedAfter) {
    DetailsSteps steps{game, server, [this](double ms) { advance(ms); }};
    game.startAs(support::players::veteran);
    auto* screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);

    // A worn skill with masteries to choose from offers a change, which opens its popup.
    kernel::MonsterSkillVO* mastered = nullptr;
    // There is no break, so with several editable skills the last worn one is taken.
    for (const auto& entry : screen->skills().equipments()) {
        auto* skill = dynamic_cast<kernel::MonsterSkillVO*>(entry.get());
        if (skill && skill->equipped() && gui::MonsterEquipmentListUtils::isSkillEditable(*skill)) mastered = skill;
    }
    ASSERT_TRUE(mastered);
    steps.openCard(*screen, "skill", mastered->sku);
    // On a skill that is already worn, this same button opens the choice of masteries and does not
    // change whether the skill is worn.
    game.tap("MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_skill");
    auto* popup = game.waitFor<gui::MonsterSkillPopup>();
    ASSERT_TRUE(popup);
    game.waitUntil([popup] { return !popup->masteries().equipments().empty(); }, "the masteries");
    advance(SETTLE_MS);
    kernel::MonsterEquipmentVO* mastery = DetailsSteps::spareOf(popup->masteries());
    ASSERT_TRUE(mastery);
    game.tap("MONSTER_EQUIPMENT_PROVIDER_mastery_" + mastery->sku);
    // Polls the skill of the details screen, not the popup, so the choice is known to have reached
    // the object that is sent later.
    game.waitUntil([mastered, mastery] { return mastered->masterySku() == mastery->sku; }, "the mastery to be chosen");
    advance(SETTLE_MS);
    game.screenshot("monster-details-mastery-chosen");
    EXPECT_EQ(popup->masteryText(), mastery->description());
    game.pressBack();
    game.waitUntil([this] { return !game.find<gui::MonsterSkillPopup>(); }, "the skill popup to close");

    kernel::MonsterEquipmentVO* talent = DetailsSteps::spareOf(screen->talents());
    ASSERT_TRUE(talent);
    steps.wear(*screen, *talent);
    EXPECT_TRUE(game.waitUntil([screen, talent] { return screen->talents().subTitle() == talent->title(); },
                               "the talents' heading to name " + talent->sku, 2000));

    // The items lie below the talents, and their tile must be in view before wear() taps it.
    steps.scrollEquipmentUp(*screen, 150);
    kernel::MonsterEquipmentVO* item = DetailsSteps::spareOf(screen->items());
    ASSERT_TRUE(item);
    steps.wear(*screen, *item);
    advance(SETTLE_MS);
    game.screenshot("monster-details-worn");
    // Mastery, talent and item have all been changed by now, and none of them has been sent yet.
    EXPECT_EQ(steps.equipmentCalls(), 0);

    // Leaving sends the three changes together.
    game.pressBack();
    game.waitUntil([&steps] { return steps.equipmentCalls() > 0; }, "the changes to reach the server");
    game.waitUntil([this] { return !game.loaderShown(); }, "the collection again");
    EXPECT_EQ(steps.equipmentCalls(), 1);
    // The player is kept in a local of its own because the reference on the next line points into
    // it.
    const devserver::Player player = server.player();
    const auto& stored = player.monsters.at("Cindercub");
    // A monster has one talent, compared directly, but lists of items and masteries, which are
    // searched.
    EXPECT_EQ(stored.talent, talent->sku);
    EXPECT_NE(std::find(stored.items.begin(), stored.items.end(), item->sku), stored.items.end());
    EXPECT_NE(std::find(stored.masteries.begin(), stored.masteries.end(), mastery->sku), stored.masteries.end());

    // The next fight has the skill with its mastery.
    game.pressBack();
    ASSERT_TRUE(game.waitForScreen("home"));
    // Copied as plain strings, since they are compared again after the fight and after the
    // restart, on new screens with objects of their own.
    const std::string masteredSku = mastered->sku;
    const std::string masterySku = mastery->sku;
    const std::string talentSku = talent->sku;
    const std::string itemSku = item->sku;
    const std::string masteryTitle = mastery->title();
    advance(MAP_SETTLE_MS);  // The map takes the player back to the last place before it takes a tap.
    auto* fight = support::enterFightAt(game, "MAP_DUNGEON_PROVIDER_1_1_1");
    ASSERT_TRUE(fight);
    ASSERT_TRUE(fight->userMonster());
    const auto& actions = fight->actions();
    // A fight's action carries the sku of its skill as its uid, which ties the button in the fight
    // to the skill chosen on the details screen.
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&masteredSku](const auto& candidate) { return candidate->uid == masteredSku; });
    ASSERT_NE(action, actions.end());
    // The mastery shows in the action's expanded form, which must exist before its title is read.
    ASSERT_TRUE((*action)->expanded());
    EXPECT_EQ((*action)->expanded()->title(), masteryTitle);
    support::fightByTouches(game, *fight);
    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    // The screen is there before its rewards have all been shown; the map button is tapped only
    // after that.
    game.waitUntil([over] { return over->done(); }, "the rewards to be shown");
    game.tap("COMBAT_OVER_MAP_BUTTON");
    ASSERT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    advance(MAP_SETTLE_MS);

    // The fight has cost health, which the details screen heals at once for its price.
    screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    auto* monster = screen->monster();
    // The rest needs a hurt monster: had the fight cost no health, there would be nothing to heal
    // and the steps below would mean nothing.
    ASSERT_LT(monster->HP(), monster->MAXHP());
    game.waitUntil([screen] { return screen->healButton().isEnabled(); }, "the heal button");
    game.screenshot("monster-details-hurt");
    support::tap(support::centerOf(screen->healButton()));
    ASSERT_TRUE(game.waitUntil([&steps] { return steps.calls("MonsterService/instantHeal") == 1; },
                               "the heal to reach the server"));
    // The call reaching the server is not the end of it: the screen is unfrozen and the health
    // filled up only afterwards.
    game.waitUntil([screen, monster] { return !screen->frozen() && monster->HP() == monster->MAXHP(); },
                   "the monster to be whole again");
    advance(SETTLE_MS);
    game.screenshot("monster-details-healed");
    EXPECT_FALSE(screen->healButton().isEnabled());
    // Now grey, Heal says why when tapped again, and heals nothing.
    support::tap(support::centerOf(screen->healButton()));
    EXPECT_TRUE(game.waitUntil(
        [this] { return game.find("Cindercub is in full health already: there is nothing to heal.") != nullptr; },
        "the reason why Heal is grey"));
    // Checked after the reason has appeared, when the second tap has been dealt with, so a second
    // heal would have had its chance to be counted.
    EXPECT_EQ(steps.calls("MonsterService/instantHeal"), 1);

    // A new run reads all three back from the server.
    game.restart();
    screen = steps.openDetails("Cindercub");
    ASSERT_TRUE(screen);
    const auto& worn = *screen->monster();
    // Each lookup is asserted before it is followed, as a missing piece gives a null that the next
    // line would dereference.
    ASSERT_TRUE(worn.skills().get(masteredSku));
    EXPECT_EQ(worn.skills().get(masteredSku)->masterySku(), masterySku);
    ASSERT_TRUE(worn.talents().get(talentSku));
    EXPECT_TRUE(worn.talents().get(talentSku)->equipped());
    ASSERT_TRUE(worn.items().get(itemSku));
    EXPECT_TRUE(worn.items().get(itemSku)->equipped());
}

}  // namespace
