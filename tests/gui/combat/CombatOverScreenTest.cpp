#include <set>

#include "assets/Asset.h"
#include "gui/GUINotifications.h"
#include "gui/components/chest/ChamberSlotComponent.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/view/combat/CombatOverScreenMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/ChestVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "platform/runtime/Audio.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"
#include "support/samples.h"

namespace gui {
namespace {

using kernel::OwnershipE;

/// The combat-over screen after a fight against a wild monster new to the player and one of a kind the player owns.
class CombatOverScreenTest : public support::GuiFixture {
protected:
    explicit CombatOverScreenTest(double stageWidth = 446) : GuiFixture(stageWidth) {
        support::installBuiltAtlases(*this, {"chests", "monstercards", "monsterstuff"});
        assets::Asset::atlasInterest({}, {"assets/{X}/chests", "assets/{X}/monstercards", "assets/{X}/monsterstuff"});
        advance(0);
        slot->setChest(make<kernel::ChestVO>());
        place(*screen);
    }

    void place(CombatOverScreen& shown) {
        shown.setSize((*stage).stageWidth(), (*stage).stageHeight());
        layers->screenLayer().addChild(shown);
    }

    static Ref<kernel::CombatResultVO> freshResult() {
        auto made = make<kernel::CombatResultVO>();
        made->opponents = {support::sampleMonster("Mossling", OwnershipE::FREE),
                           support::sampleMonster("Cindercub", OwnershipE::FREE)};
        made->userMonsterSkus = {"Cindercub"};
        return made;
    }

    /// Hands over what the mediator would, and lets the reveal run to its end.
    void show(bool won, std::uint32_t trainingPointsAfter = 13) {
        result->won = won;
        result->trainingPoints.set("Cindercub", {.before = 10, .after = trainingPointsAfter, .max = 100});
        screen->setUser(user);
        if (won) screen->setSlot(slot);
        screen->setResult(result);
        frames();
    }

    /// The names of the reward lines, in their order.
    std::vector<std::string> lines() const {
        std::vector<std::string> names;
        std::vector<display::DisplayObject*> open{screen.get()};
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (open[next]->name().starts_with("COMBAT_REWARD_")) names.push_back(open[next]->name());
            if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return names;
    }

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::CombatResultVO> result = freshResult();
    Ref<kernel::ChamberSlotVO> slot = make<kernel::ChamberSlotVO>(0);
    Ref<CombatOverScreen> screen = make<CombatOverScreen>();
};

TEST_F(CombatOverScreenTest, AVictoryMeetsTheNewMonsterAndTrainsTheOwnedOneBeforeTheChest) {
    struct Case {
        int trainingPointsAfter;
        std::vector<std::string> lines;
    };
    for (const Case& each : {Case{13,
                                  {"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling",
                                   "COMBAT_REWARD_trainingpoints_Cindercub", "COMBAT_REWARD_chest"}},
                             // Without new points the owned monster's line gives way to the new one.
                             Case{10, {"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling", "COMBAT_REWARD_chest"}}}) {
        SCOPED_TRACE(each.trainingPointsAfter);
        result = freshResult();
        screen = make<CombatOverScreen>();
        place(*screen);
        show(true, each.trainingPointsAfter);
        EXPECT_EQ(lines(), each.lines);
        ASSERT_EQ(screen->cards().size(), 2u);
        EXPECT_TRUE(screen->cards()[0]->monsterHidden()) << "a monster never owned";
        EXPECT_FALSE(screen->cards()[1]->monsterHidden());
        EXPECT_TRUE(screen->cards()[1]->monsterLocked());
        layers->screenLayer().removeChild(*screen, true);
    }
}

TEST_F(CombatOverScreenTest, TheRevealUnlocksTheTrainedCardAndLetsTheChestBeTapped) {
    show(true);
    int chestTaps = 0;
    screen->onChest.add(unowned([&chestTaps] { ++chestTaps; }));
    advance(5000);
    ASSERT_TRUE(screen->done());
    EXPECT_FALSE(screen->cards()[1]->monsterLocked());
    EXPECT_DOUBLE_EQ(screen->cards()[1]->monster()->trainingProgress(), 0.13);
    ASSERT_TRUE(screen->chest());
    EXPECT_EQ(screen->chest()->slot(), slot.get());
    EXPECT_EQ(screen->chest()->parent()->parent()->alpha(), 1) << "faded in";
    support::tap(support::centerOf(*screen->chest()));
    frames();
    EXPECT_EQ(chestTaps, 1);
    screenshot("combat-over-victory");

    // Once its rewards are in, the chest is only a picture.
    screen->disableChest();
    frames();
    support::tap(support::centerOf(*screen->chest()));
    frames();
    EXPECT_EQ(chestTaps, 1);
}

TEST_F(CombatOverScreenTest, ADefeatShowsNoCardsAndAGreyChestWithoutWaitingForASlot) {
    show(false, 10);
    EXPECT_TRUE(screen->cards().empty());
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"COMBAT_REWARD_xp", "COMBAT_REWARD_monster_Mossling", "COMBAT_REWARD_chest"}));
    EXPECT_EQ(screen->chest(), nullptr);
    advance(5000);
    EXPECT_TRUE(screen->done());
    EXPECT_TRUE(screen->againHighlighted());
}

TEST_F(CombatOverScreenTest, TheHeaderTellsTheExperienceFromBeforeTheFightAndCountsItUp) {
    person->setXp(30);
    result->prePerson = person->clone();
    result->prePerson->setXp(12);
    result->postPerson = person;
    show(false, 10);
    auto* header = find<LevelXpComponent>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->person(), result->prePerson.get()) << "never the live person";
    EXPECT_EQ(header->person()->xp(), 12);
    advance(5000);
    EXPECT_EQ(header->person()->xp(), 30);
}

TEST_F(CombatOverScreenTest, TheStageFillsItsProgressGainsAStarAndGoesOnFromNought) {
    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world.get(), "1_1");
    const kernel::StageVO::Thresholds thresholds{{1, 50}, {2, 100}, {3, 150}};
    const auto before = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
    before->setStars(1);
    before->setStarProgress(40);
    const auto after = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
    after->setStars(2);
    after->setStarProgress(20);
    result->location = before;
    result->original = after;
    result->progressDetails = kernel::ProgressDetailsVO{.survived = 80};
    show(false, 10);

    // The survival line comes third, after experience and catches: it starts at 750 ms, slides, and its icon lands
    // at 1500 ms; the star needs 60 of its 80 points, three quarters of a line's time.
    advance(1700);
    EXPECT_EQ(before->stars(), 1);
    EXPECT_GT(before->starProgress(), 40);
    advance(400);
    EXPECT_EQ(before->stars(), 2);
    EXPECT_EQ(before->starProgress(), 20);
    EXPECT_FALSE(screen->progressRunning());
}

TEST_F(CombatOverScreenTest, ANewStarShowsTheMonsterItUnlocksExceptInATutorial) {
    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world.get(), "1_1");
    const kernel::StageVO::Thresholds thresholds{{1, 50}, {2, 100}, {3, 150}};
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        const auto before = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
        before->setStars(1);
        before->setStarProgress(90);
        const auto after = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
        after->setStars(2);
        result = freshResult();
        result->location = before;
        result->original = after;
        result->progressDetails = kernel::ProgressDetailsVO{.survived = 20};
        result->unlockedMonster.set(2, support::sampleMonster("Mossling", OwnershipE::FREE));
        screen = make<CombatOverScreen>();
        screen->setTutorial(tutorial);
        place(*screen);
        show(false, 10);
        advance(2000);
        EXPECT_EQ(before->stars(), 2);
        auto* overlay = find<StageMonsterUnlockOverlayAnimation>();
        EXPECT_EQ(overlay != nullptr, !tutorial);
        if (overlay) layers->interactionLayer().removeChild(*overlay, true);
        layers->screenLayer().removeChild(*screen, true);
    }
}

TEST_F(CombatOverScreenTest, ALineSlidesInThenThrowsItsIconOntoItsTargetWhichKeepsAGlow) {
    show(true);
    const auto& lines = screen->lines();
    ASSERT_EQ(lines.size(), 4u);
    CombatOverRewardLine& training = *lines[2];
    ASSERT_EQ(training.kind(), "trainingpoints");
    MonsterCardComponent& card = *screen->cards()[1];
    ASSERT_EQ(training.target(), &card);
    EXPECT_GT(training.width(), 0);
    EXPECT_EQ(training.stripX(), training.width()) << "waits beyond the right edge";

    // The third line starts at 750 ms and has slid in 375 ms later; then its icon flies for as long again.
    advance(1200);
    EXPECT_EQ(training.stripX(), 0);
    ASSERT_NE(training.flyingIcon(), nullptr);
    EXPECT_EQ(training.flyingIcon()->parent(), &layers->interactionLayer());
    EXPECT_EQ(card.filter(), nullptr);
    EXPECT_TRUE(card.monsterLocked());
    advance(400);
    EXPECT_EQ(training.flyingIcon(), nullptr);
    EXPECT_NE(card.filter(), nullptr) << "the landing lights the card";
    EXPECT_FALSE(card.monsterLocked());
    EXPECT_EQ(screen->cards()[0]->filter(), nullptr) << "a line that brings nothing lights nothing";
    EXPECT_TRUE(screen->skipLayerShown()) << "the buttons are still out of reach";
    advance(5000);
    EXPECT_FALSE(screen->skipLayerShown());
}

TEST_F(CombatOverScreenTest, ATapSkipsTheRevealToItsEndWithoutGlows) {
    show(true);
    advance(500);
    support::tap(support::centerOf(*screen));
    frames();
    EXPECT_TRUE(screen->done());
    EXPECT_FALSE(screen->skipLayerShown());
    for (const auto& line : screen->lines()) {
        EXPECT_EQ(line->stripX(), 0);
        EXPECT_EQ(line->flyingIcon(), nullptr);
    }
    EXPECT_DOUBLE_EQ(screen->cards()[1]->monster()->trainingProgress(), 0.13);
    EXPECT_EQ(screen->cards()[1]->filter(), nullptr);
    EXPECT_EQ(screen->chest()->slot(), slot.get());
    advance(5000);
    EXPECT_EQ(screen->cards()[1]->filter(), nullptr) << "nothing lands after a skip";
}

/// A fight at a stage that brings every kind of line: experience, the stage's three scores (the second of which gains a
/// star that unlocks a monster), a monster caught, training for an owned one and, after a victory, a chest that found
/// no free chamber slot. A third opponent, owned, was trained by nought points and so has no line of its own; the
/// stage after the fight has more stars than the lines bring it. The screen's state after a skip at any moment of the
/// reveal, or one that came before the result, must be the one that the reveal leaves when it runs to its end, but
/// for the few things that a skip keeps as the tap found them or sets its own way (`skipOwn`).
class CombatOverSkipTest : public CombatOverScreenTest {
protected:
    using Shown = std::map<std::string, std::string>;

    CombatOverSkipTest() {
        layers->screenLayer().removeChild(*screen, true);
        slot = make<kernel::ChamberSlotVO>(-1);
        slot->setChest(make<kernel::ChestVO>());
        // Heard for a second: long enough for a look right after a skip, and over before the next fight's screen.
        for (const char* sound : {"resource_gained_xp", "resource_gained_monster", "resource_gained_trainingBook",
                                  "resource_gained_chest", "combat_over_stage_xp_gain", "combat_over_stage_star_gain"})
            writePackageFile(fmt::format("data/sounds/{}.mp3", sound), support::silentSound(1000));
        kernel::SoundManager::instance().fx().setVolume(1);
    }

    /// The sounds heard now that were not heard at the tap.
    static std::size_t soundsSince(const std::vector<Ref<runtime::SoundChannel>>& atTap) {
        return std::ranges::count_if(runtime::SoundChannel::sounding(),
                                     [&atTap](const auto& channel) { return !lists::contains(atTap, channel); });
    }

    /// A fresh screen, shown the fight's result; the reveal has just begun. A skip may come before the result.
    void showFight(bool won, bool skipFirst = false) {
        const kernel::StageVO::Thresholds thresholds{{1, 50}, {2, 100}, {3, 150}};
        before = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
        before->setStars(1);
        before->setStarProgress(40);
        after = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{}, thresholds);
        after->setStars(3);
        after->setStarProgress(5);
        result = freshResult();
        result->opponents.push_back(support::sampleMonster("Sproutle", OwnershipE::FREE));
        result->userMonsterSkus.push_back("Sproutle");
        result->location = before;
        result->original = after;
        result->progressDetails = kernel::ProgressDetailsVO{.converted = 10, .survived = 60, .challenge = 20};
        result->monsters = {support::sampleMonster("Mossling", OwnershipE::USER),
                            support::sampleMonster("Sproutle", OwnershipE::USER)};
        result->trainingPoints.set("Sproutle", {.before = 20, .after = 20, .max = 100});
        result->unlockedMonster.set(2, support::sampleMonster("Zapkit", OwnershipE::FREE));
        person->setXp(30);
        result->prePerson = person->clone();
        result->prePerson->setXp(12);
        result->postPerson = person;
        for (auto* overlay = find<StageMonsterUnlockOverlayAnimation>(); overlay;
             overlay = find<StageMonsterUnlockOverlayAnimation>())
            layers->interactionLayer().removeChild(*overlay, true);
        if (screen->parent()) layers->screenLayer().removeChild(*screen, true);
        screen = make<CombatOverScreen>();
        place(*screen);
        if (skipFirst) screen->abortAnimations();
        show(won);
        ASSERT_EQ(screen->lines().size(), 7u);
    }

    /// The first part of the screen with that name.
    const display::DisplayObject* named(const std::string& name) const {
        std::vector<const display::DisplayObject*> open{screen.get()};
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (open[next]->name() == name) return open[next];
            if (const auto* container = dynamic_cast<const display::Container*>(open[next])) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return nullptr;
    }

    /// Everything that the player can see of the result, by name.
    Shown shown() const {
        Shown seen;
        const auto put = [&seen](const std::string& what, const auto& value) { seen[what] = fmt::format("{}", value); };
        const auto glows = [](const display::DisplayObject* part) { return part && part->filter(); };
        put("done", screen->done());
        put("skip layer", screen->skipLayerShown());
        put("again highlighted", screen->againHighlighted());
        put("chest highlighted", screen->chestHighlighted());
        put("stage progress running", screen->progressRunning());
        auto& icon = dynamic_cast<StagePreviewIcon&>(*screen->locationIcon());
        const auto& shownStage = dynamic_cast<const kernel::StageVO&>(*icon.combatLocation());
        put("stage", fmt::format("{} stars, {} points", shownStage.stars(), shownStage.starProgress()));
        int starsLit = 0;
        for (int star = 1; star <= 3; ++star) starsLit += icon.star(star).textureName().ends_with("_locked") ? 0 : 1;
        put("stage stars lit", starsLit);
        put("star flying", icon.flyingStar() != nullptr);
        put("location opacity", icon.alpha());
        put("location glow", glows(icon.parent()));
        put("unlock shown", find<StageMonsterUnlockOverlayAnimation>() != nullptr);
        const auto* header = find<LevelXpComponent>();
        put("header xp", header->person()->xp());
        put("header level", header->level()->level());
        put("header glow", glows(header->level()));
        put("header filling", header->isFilling());
        put("header bar", header->bar()->current());
        for (const auto& card : screen->cards()) {
            const std::string name = "card " + card->name();
            put(name + " hidden", card->monsterHidden());
            put(name + " locked", card->monsterLocked());
            put(name + " frame", card->modularRarityAtlas);
            put(name + " training", card->monster()->trainingProgress());
            put(name + " opacity", card->parent()->alpha());
            put(name + " glow", glows(card.get()));
        }
        if (const auto* chest = screen->chest()) {
            put("chest slot", chest->slot() == slot.get());
            put("chest glow", glows(chest));
        }
        const auto* holder = dynamic_cast<const Control*>(named("COMBAT_OVER_CHEST"));
        put("chest holder", fmt::format("opacity {} enabled {}", holder->alpha(), holder->isEnabled()));
        for (const auto& line : screen->lines()) {
            put(line->name(),
                fmt::format("strip at {}, icon flying {}", line->stripX(), line->flyingIcon() != nullptr));
        }
        // The bar of buttons, measured by itself: a highlighted button pulses.
        const auto* bar = named("COMBAT_OVER_AGAIN_BUTTON");
        while (bar->parent() != screen.get()) bar = bar->parent();
        double opacity = 1;
        for (const auto* each = named("COMBAT_OVER_AGAIN_BUTTON"); each; each = each->parent())
            opacity *= each->alpha();
        put("buttons", fmt::format("top {} opacity {}", bar->boundsIn(nullptr).y, opacity));
        return seen;
    }

    /// Where `seen` is not `wanted`: what was seen, and what was wanted instead.
    static Shown unlike(const Shown& seen, const Shown& wanted) {
        Shown apart;
        for (const auto& [what, value] : wanted) {
            const auto found = seen.find(what);
            const std::string got = found == seen.end() ? "nothing" : found->second;
            if (got != value) apart[what] = fmt::format("{}, not {}", got, value);
        }
        for (const auto& [what, value] : seen) {
            if (!wanted.contains(what)) apart[what] = fmt::format("{}, not nothing", value);
        }
        return apart;
    }

    /// What a skip shows otherwise than the whole reveal, given what the tap found.
    Shown skipOwn(const Shown& atTap) const {
        Shown own;
        // No line lands on a skip: nothing that was dark lights up, and no card takes the colours of a catch.
        // A chest that found no free chamber slot pulses only once its line has landed.
        for (const auto& [what, value] : atTap) {
            if (what.ends_with(" glow") || what.ends_with(" frame") || what == "chest highlighted") own[what] = value;
        }
        for (const auto& card : screen->cards()) {
            const std::string name = "card " + card->name();
            // The cards of the monsters that the fight added or trained show free; the others stay as they were.
            const bool freed = std::ranges::any_of(
                result->monsters, [&card](const auto& monster) { return monster->sku() == card->name(); });
            for (const char* look : {" hidden", " locked"}) own[name + look] = freed ? "false" : atTap.at(name + look);
            // Each card with a training record shows where the fight took it.
            if (const auto* change = result->trainingPoints.find(card->name())) {
                own[name + " training"] = fmt::format("{}", std::min(1.0, double(change->after) / *change->max));
            }
        }
        // The location shows itself as the fight left it.
        own["stage"] = fmt::format("{} stars, {} points", after->stars(), after->starProgress());
        own["stage stars lit"] = fmt::format("{}", std::min(after->stars(), 3));
        // The chest's holder takes part, with a chest or without.
        own["chest holder"] = "opacity 1 enabled true";
        return own;
    }

    const Ref<kernel::WorldVO> world = make<kernel::WorldVO>("1");
    const Ref<kernel::ContinentVO> continent = make<kernel::ContinentVO>(world.get(), "1_1");
    Ref<kernel::StageVO> before;
    Ref<kernel::StageVO> after;
};

TEST_F(CombatOverSkipTest, ASkipAtAnyMomentOfTheRevealEndsWhereTheRevealEnds) {
    // Lines start 375 ms apart, slide for as long and then throw their icon for as long again: experience at 0 ms,
    // the three scores at 375, 750 and 1125 ms, the monster at 1500 ms, training at 1875 ms and the chest at 2250 ms.
    // The header counts from 750 ms on; the stage moves by each score from 1125 ms on and gains its star at 1800 ms;
    // the card is trained from 2625 ms for 500 ms, and the bar rises from 2625 ms to 3125 ms, while the star's monster
    // still shows.
    struct Moment {
        const char* name;
        double ms;
    };
    const Moment moments[] = {
        {"before the content is built", -1},
        {"as the reveal begins", 0},
        {"as the parts fade in", 100},
        {"as the experience slides in", 200},
        {"as the experience flies", 600},
        {"as the header counts", 900},
        {"as the stage moves by the first score", 1300},
        {"as the stage nears its star", 1600},
        {"as the star's monster shows and the stage goes on from nought", 1850},
        {"as the stage moves by the third score", 2000},
        {"as the training flies", 2400},
        {"as the card is trained, the chest flies and the bar rises", 2700},
        {"once the bar has risen, with the star's monster still shown", 3300},
        {"after the whole reveal", 20000},
    };
    // Where a skip ends otherwise than the whole reveal, at one moment at least; a fixture that no longer shows one of
    // these proves nothing about it.
    std::set<std::string> ownShown;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        showFight(won);
        const Shown built = shown();
        advance(2000);
        EXPECT_GT(soundsSince({}), 0u) << "the whole reveal sounds as its lines land";
        advance(18000);
        const Shown end = shown();
        ASSERT_EQ(end.at("done"), "true");
        ASSERT_EQ(end.at("stage"), "2 stars, 30 points");
        ASSERT_EQ(end.at("header glow"), "true");

        for (const Moment& moment : moments) {
            SCOPED_TRACE(moment.name);
            showFight(won, moment.ms < 0);
            Shown atTap = built;
            std::vector<Ref<runtime::SoundChannel>> heardAtTap;
            if (moment.ms >= 0) {
                advance(moment.ms);
                atTap = shown();
                heardAtTap = runtime::SoundChannel::sounding();
                screen->abortAnimations();
            }
            frames();
            Shown expected = end;
            // Once the reveal is over there is nothing left to skip.
            for (const auto& [what, value] : atTap.at("done") == "true" ? Shown{} : skipOwn(atTap)) {
                ASSERT_TRUE(expected.contains(what)) << what;
                if (expected[what] != value) ownShown.insert(what);
                expected[what] = value;
            }
            EXPECT_EQ(unlike(shown(), expected), Shown{}) << "at once";
            // Nor does anything sound: a skip lands nothing.
            EXPECT_EQ(soundsSince(heardAtTap), 0u);
            advance(20000);
            EXPECT_EQ(unlike(shown(), expected), Shown{}) << "and ever after";
        }
    }
    EXPECT_EQ(ownShown, (std::set<std::string>{"card Cindercub glow", "card Cindercub locked", "card Mossling frame",
                                               "card Mossling glow", "card Sproutle locked", "card Sproutle training",
                                               "chest glow", "chest highlighted", "chest holder", "header glow",
                                               "location glow", "stage", "stage stars lit"}));
}

/// The column of lines clips the strips that wait beyond its edge; an icon that stood out of its line was cut there.
TEST_F(CombatOverScreenTest, EveryLineHoldsItsIconWholeInsideTheClippedColumn) {
    show(true);
    advance(5000);
    ASSERT_FALSE(screen->lines().empty());
    for (const auto& line : screen->lines()) {
        SCOPED_TRACE(line->kind());
        ASSERT_NE(line->icon(), nullptr);
        const display::Rect icon = line->icon()->boundsIn(nullptr);
        const display::Rect column = line->parent()->boundsIn(nullptr);
        EXPECT_GE(icon.y, column.y);
        EXPECT_LE(icon.y + icon.height, column.y + column.height);
    }
}

TEST_F(CombatOverScreenTest, AnOpenStageIsDrawnSmallerAndLowerByItsMapOffset) {
    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world.get(), "1_1");
    const auto stage = make<kernel::StageVO>(*continent, "1_1_1", kernel::CombatLocationConfig{},
                                             kernel::StageVO::Thresholds{{1, 50}});
    stage->properties().iconY = -14;
    result->location = stage;
    result->original = stage;
    show(false, 10);
    auto* icon = screen->locationIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->scaleX(), 0.55);
    const double middle = (icon->parent()->height() - icon->height()) / 2;
    // 14 × (0.55 ÷ 0.35) × 0.5 = 11 lower than the middle.
    EXPECT_NEAR(icon->y() - middle, 11, 1e-9);
}

/// A monster that the fight showed and the player does not own yet is one met, and a line's points for surviving
/// are named for surviving: German once read "Getroffen" ("hit") and "Überlebt" ("survived") there.
TEST_F(CombatOverScreenTest, GermanLinesNameTheMonsterMetAndThePointsForSurviving) {
    addTexts(kernel::MonsterVO::BUNDLE, "title_Mossling=Mossling");
    support::addBuiltTexts("de_DE");
    kernel::ResourceManager::getInstance().setLocaleChain({"de_DE", "en_US"});
    result->progressDetails = kernel::ProgressDetailsVO{.converted = 1, .survived = 40, .challenge = 20};
    show(true);
    advance(5000);
    std::map<std::string, std::string> texts;
    for (const auto& line : screen->lines()) texts[line->kind()] = line->text()->text();
    EXPECT_EQ(texts["monster"], "Begegnet: Mossling");
    EXPECT_EQ(texts["survived"], "Überleben: 40");
    EXPECT_EQ(texts["challenge"], "Herausforderung: 20");
}

/// The same screen in the window shapes of a 16:9 phone, a 4:3 tablet and a tall 20:9 phone, by the width of a stage
/// 250 high.
class CombatOverOnEveryShapeTest : public CombatOverScreenTest, public testing::WithParamInterface<double> {
protected:
    CombatOverOnEveryShapeTest() : CombatOverScreenTest(GetParam()) {}

    /// A victory over three catchable opponents, two of them new, with the progress of the stage: eight lines.
    void showCrowded(int trainingPointsAfter = 13) {
        result->opponents.push_back(support::sampleMonster("Zapkit", OwnershipE::FREE));
        result->progressDetails = kernel::ProgressDetailsVO{.converted = 1, .survived = 40, .challenge = 20};
        show(true, trainingPointsAfter);
        advance(8000);
        ASSERT_TRUE(screen->done());
        ASSERT_EQ(screen->lines().size(), 8u);
    }

    /// The top of the area beneath the header, and the top of the button bar, in stage points.
    double bodyTop() const { return screen->lines().front()->parent()->parent()->boundsIn(nullptr).y; }
    double barTop() const { return (*stage).stageHeight() - 30; }
};

TEST_P(CombatOverOnEveryShapeTest, ManyLinesStayBetweenTheHeaderAndTheButtons) {
    showCrowded();
    for (const auto& line : screen->lines()) {
        SCOPED_TRACE(line->kind());
        const display::Rect box = line->boundsIn(nullptr);
        EXPECT_GE(box.y, bodyTop() - 1e-6);
        EXPECT_LE(box.y + box.height, barTop() + 1e-6);
        EXPECT_LE(box.x + box.width, (*stage).stageWidth() + 1e-6);
    }
    screenshot(fmt::format("combat-over-crowded-{}", GetParam()));
}

/// The cards once lay each over a third of the one before, which hid its level; the row shrinks to fit instead.
TEST_P(CombatOverOnEveryShapeTest, ThreeCardsAndTheChestStayInTheLeftHalfSideBySide) {
    showCrowded();
    const double half = (*stage).stageWidth() / 2;
    std::vector<const display::DisplayObject*> parts{screen->chest()};
    for (const auto& card : screen->cards()) parts.push_back(card.get());
    for (const auto* part : parts) {
        SCOPED_TRACE(part->name());
        const display::Rect box = part->boundsIn(nullptr);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, half + 1e-6);
    }
    ASSERT_EQ(screen->cards().size(), 3u);
    for (std::size_t i = 1; i < screen->cards().size(); ++i) {
        const display::Rect before = screen->cards()[i - 1]->boundsIn(nullptr);
        EXPECT_LE(before.right(), screen->cards()[i]->boundsIn(nullptr).x + 1e-6)
            << screen->cards()[i]->name() << " lies over " << screen->cards()[i - 1]->name();
    }
}

TEST_P(CombatOverOnEveryShapeTest, ALongMonsterNameStaysOnItsStrip) {
    addTexts("monsters_monsters", "title_Cindercub=Cindercub the Elder of the Ashen Vale");
    showCrowded();
    for (const auto& line : screen->lines()) {
        SCOPED_TRACE(line->kind());
        ASSERT_NE(line->text(), nullptr);
        const display::Rect text = line->text()->boundsIn(nullptr);
        const display::Rect strip = line->text()->parent()->boundsIn(nullptr);
        EXPECT_LE(text.x + text.width, strip.x + strip.width + 1e-6);
    }
    screenshot(fmt::format("combat-over-long-name-{}", GetParam()));
}

/// A dungeon's rest stands beside the lines, in their clipped column: at 4:3 its hint, as wide as it was on its own,
/// ran past the column, whose clip cut the hint and the clock at the screen's edge.
TEST_P(CombatOverOnEveryShapeTest, ADungeonsRestAndItsHintStayWithinTheColumnOfLines) {
    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world.get(), "1_1");
    result->location = make<kernel::DungeonVO>(*continent, "1_1_1");
    result->timer = kernel::TimerVO::countdown(600);
    show(true);
    advance(8000);
    ASSERT_TRUE(screen->done());
    ASSERT_TRUE(screen->cooldownShown());
    const display::Rect column = screen->lines().front()->parent()->boundsIn(nullptr);
    std::vector<display::DisplayObject*> open{screen->cooldown()};
    for (std::size_t next = 0; next < open.size(); ++next) {
        if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
        const display::Rect box = open[next]->boundsIn(nullptr);
        if (box.width <= 0) continue;
        SCOPED_TRACE(open[next]->name());
        EXPECT_GE(box.x, column.x - 1e-6);
        EXPECT_LE(box.right(), column.right() + 1e-6);
    }
    screenshot(fmt::format("combat-over-dungeon-{}", GetParam()));
}

/// The scale at which the stage draws a display object.
double drawnScale(const display::DisplayObject& object) {
    double scale = 1;
    for (const auto* each = &object; each; each = each->parent()) scale *= each->scaleX();
    return scale;
}

/// Most languages say more than English, which a strip measured for English once met by shrinking the text: German's
/// training and chest lines came out in a smaller type than the lines around them. Each line now keeps the type of
/// English's, on its strip, in every language.
TEST_P(CombatOverOnEveryShapeTest, EveryLanguagesLinesKeepTheTypeOfEnglishsWithinTheirStrips) {
    // The longest names of the game's monsters, and three digits of training points.
    addTexts(kernel::MonsterVO::BUNDLE, "title_Mossling=Mossgolem\ntitle_Cindercub=Shellsurge\ntitle_Zapkit=Thornback");
    std::optional<double> english;
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        layers->screenLayer().removeChild(*screen, true);
        result = freshResult();
        screen = make<CombatOverScreen>();
        place(*screen);
        showCrowded(134);
        if (!english) english = drawnScale(*screen->lines().front()->text());
        for (const auto& line : screen->lines()) {
            SCOPED_TRACE(line->text()->text());
            EXPECT_NEAR(drawnScale(*line->text()), *english, 1e-9);
            const display::Rect text = line->text()->boundsIn(nullptr);
            const display::Rect strip = line->text()->parent()->boundsIn(nullptr);
            EXPECT_LE(text.x + text.width, strip.x + strip.width + 1e-6);
            EXPECT_GE(text.y, strip.y - 1e-6);
            EXPECT_LE(text.y + text.height, strip.y + strip.height + 1e-6);
        }
        if (std::string_view(locale) == "de_DE" || std::string_view(locale) == "el_GR" ||
            std::string_view(locale) == "lt_LT")
            screenshot(fmt::format("combat-over-{}-{}", locale, GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CombatOverOnEveryShapeTest, testing::Values(446.0, 334.0, 555.0));

/// The mediator of a combat-over screen, alone in a module of its own.
class CombatOverModule final : public mvc::Module {
public:
    explicit CombatOverModule(CombatOverScreen& screen) : Module("MODULE_COMBAT_OVER"), screen_(screen) {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mediate<CombatOverScreenMediator>(*screen_);
    }

    Ref<CombatOverScreen> screen_;
};

TEST_F(CombatOverScreenTest, ATapOnTheChestOpensItWhenReadyAndShowsItsPopupOtherwiseButNotWhileCollecting) {
    using K = kernel::KernelNotifications;
    struct Case {
        const char* name;
        bool open;
        bool collecting;
        int openings;
        int popups;
    };
    for (const Case& each : {Case{"ready", true, false, 1, 0}, Case{"locked", false, false, 0, 1},
                             Case{"being collected", true, true, 0, 0}}) {
        SCOPED_TRACE(each.name);
        result = freshResult();
        result->won = true;
        slot = make<kernel::ChamberSlotVO>(0);
        slot->setChest(make<kernel::ChestVO>());
        slot->chest()->setOpen(each.open);
        slot->chest()->setCollect(each.collecting);
        screen = make<CombatOverScreen>();
        place(*screen);
        const auto module = make<CombatOverModule>(*screen);
        messages->watchInside(*module, GUINotifications::SHOW_CHEST_OPENING_SCREEN, GUINotifications::SHOW_CHEST_POPUP);
        messages->sendKernel(K::NEW_CHEST_AVAILABLE, slot.get());
        messages->sendKernel(K::RESPONSE_COMBAT_RESULT, result.get());
        messages->sendKernel(K::RESPONSE_USER, user.get());
        advance(5000);
        ASSERT_TRUE(screen->done());
        ASSERT_NE(screen->chest(), nullptr);
        tapOn(*screen->chest());
        advance(100);
        EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_OPENING_SCREEN), each.openings);
        EXPECT_EQ(messages->count(GUINotifications::SHOW_CHEST_POPUP), each.popups);
        if (each.openings) EXPECT_EQ(messages->last(GUINotifications::SHOW_CHEST_OPENING_SCREEN), slot.get());
        if (each.popups) EXPECT_EQ(messages->last(GUINotifications::SHOW_CHEST_POPUP), slot.get());
        messages->clear();
        module->dispose();
        layers->screenLayer().removeChild(*screen, true);
    }
}

}  // namespace
}  // namespace gui
