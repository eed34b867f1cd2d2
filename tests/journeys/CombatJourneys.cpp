#include <map>
#include <set>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/components/grouping/GroupingScreen.h"
#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "gui/components/popout/SwipeOutComponent.h"
#include "gui/components/popups/QuestionPopup.h"
#include "gui/components/screens/combat/CombatOverRewardLine.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/Callout.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"
#include "support/display.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"
#include "support/journey/Place.h"
#include "support/journey/fights.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

/// From the home screen's map into a fight at the first stage.
gui::CombatScreen* enterFight(support::Game& game) {
    game.startAs(afterTutorial);
    return support::enterFirstStageFight(game);
}

TEST_F(Journey, CombatFightsByTouchesAndReturnsToTheMap) {
    auto* screen = enterFight(game);
    ASSERT_TRUE(screen);
    game.screenshot("combat-first-turn");
    // Both item groups follow the fight: their mediators keep the rules of item use up to date.
    EXPECT_FALSE(screen->converts().preconditions.empty());
    EXPECT_FALSE(screen->mediPacks().preconditions.empty());
    EXPECT_EQ(screen->converts().monster.get(), screen->opponentMonster());
    EXPECT_EQ(screen->mediPacks().monster.get(), screen->userMonster());
    const display::Point slot = support::centerOf(*game.find("COMBAT_ACTION_PROVIDER_1"));
    support::press(slot);
    advance(gui::LayerList::longPressDuration + 100);
    support::lift(slot);
    EXPECT_TRUE(game.waitFor<gui::CombatActivityCallout>());
    game.screenshot("combat-skill-callout");
    support::fightByTouches(game, *screen);

    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    const auto flying = [over] {
        for (const auto& line : over->lines()) {
            if (line->flyingIcon()) return true;
        }
        return false;
    };
    game.waitUntil(flying, "a reward to fly to what it brings");
    game.screenshot("combat-over-reveal");
    game.waitUntil([over] { return over->done(); }, "the rewards to be shown");
    game.screenshot("combat-over");
    game.tap("COMBAT_OVER_MAP_BUTTON");
    EXPECT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
    game.screenshot("combat-back-on-the-map");
}

// The names of places and what a skill does come from the game's tables, which once gave them in English alone, so
// that a German player met the observatory's tip and "Landing Meadow" over the team in English, and an English skill
// text in the fight.
TEST_F(Journey, CombatNamesThePlaceAndTellsWhatASkillDoesInThePlayersLanguage) {
    constexpr auto OBSERVATORY = "Novas Sternwarte\nVon hier beobachtet die Professorin den Riss, Tag und Nacht.";
    constexpr auto STAGE = "Landewiese";
    constexpr auto SKILL_TITLE = "Rempler";
    constexpr auto SKILL_DESCRIPTION = "Ein schlichter, ehrlicher Ansturm.";
    game.startAs([](devserver::Call& call) {
        afterTutorial(call);
        call.player.language = "de";
    });
    auto* home = game.waitFor<gui::HomeScreen>();
    ASSERT_TRUE(home);
    game.waitUntil([home] { return home->map().tapsEnabled(); }, "the map to take taps");
    game.dragIntoReach("MAP_DECO_PROVIDER_1_1_1");
    game.tap("MAP_DECO_PROVIDER_1_1_1");
    ASSERT_TRUE(game.waitFor<controls::Callout>());
    advance(500);
    game.screenshot("combat-german-observatory");
    EXPECT_NE(game.find(OBSERVATORY), nullptr) << "the observatory's tip";

    game.dragIntoReach("MAP_STAGE_PROVIDER_1_1_1");
    game.tap("MAP_STAGE_PROVIDER_1_1_1");
    auto* grouping = game.waitFor<gui::GroupingScreen>();
    ASSERT_TRUE(grouping);
    game.waitUntil([grouping] { return grouping->checkedIn(); }, "the team screen to check in");
    game.screenshot("combat-german-team");
    EXPECT_NE(game.find(STAGE), nullptr) << "the stage's name over the team";

    game.tap("GROUPING_FIGHT_BUTTON");
    ASSERT_TRUE(game.waitForScreen("combat"));
    auto* screen = game.findAnywhere<gui::CombatScreen>();
    ASSERT_TRUE(screen);
    game.waitUntil([screen] { return screen->enabled() && screen->actionBar() && screen->actionBar()->alpha() >= 1; },
                   "the first turn");
    ASSERT_FALSE(screen->actions().empty());
    EXPECT_EQ(screen->actions().front()->title(), SKILL_TITLE);
    auto* button = game.find("COMBAT_ACTION_PROVIDER_1");
    ASSERT_TRUE(button);
    const display::Point slot = support::centerOf(*button);
    support::press(slot);
    advance(gui::LayerList::longPressDuration + 100);
    support::lift(slot);
    ASSERT_TRUE(game.waitFor<gui::CombatActivityCallout>());
    game.screenshot("combat-german-skill-callout");
    EXPECT_NE(game.find(SKILL_DESCRIPTION), nullptr) << "what the skill does, in the callout";
}

TEST_F(Journey, CombatSurrenderEndsTheFightAsALoss) {
    ASSERT_TRUE(enterFight(game));
    game.tap("COMBAT_SURRENDER_BUTTON");
    game.waitFor<gui::QuestionPopup>();
    advance(1000);  // The question has grown to its size.
    game.screenshot("combat-surrender-question");
    game.tap("OK");

    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    game.waitUntil([over] { return over->result() != nullptr; }, "the result");
    EXPECT_FALSE(over->result()->won);
    game.waitUntil([over] { return over->done(); }, "the result to be shown");
    game.screenshot("combat-over-defeat");
    game.pressBack();
    EXPECT_TRUE(game.waitForScreen("home"));
    game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go");
}

/// On a 4:3 window the skill bar once lay over the surrender button, so that a tap on the flag chose a skill instead.
TEST_F(Journey, CombatSurrenderButtonTakesTheTapInEveryWindowShape) {
    ASSERT_TRUE(enterFight(game));
    for (const auto& [width, height] : support::Monkey::WINDOW_SIZES) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        runtime::window().resize(width, height);
        advance(500);
        game.tap("COMBAT_SURRENDER_BUTTON");
        // Waiting in vain fails the test.
        if (!game.waitFor<gui::QuestionPopup>(2000)) continue;
        game.pressBack();
        game.waitUntil([this] { return !game.find<gui::QuestionPopup>(); }, "the question to close");
    }
}

/// A newcomer's first win, in the languages that run long, on a 4:3 screen: the training and chest lines of the result
/// once fell to a smaller type than the lines above them, to fit strips measured for English.
class CombatResultOnATablet : public Journey, public testing::WithParamInterface<const char*> {};

TEST_P(CombatResultOnATablet, EveryLineOfTheResultKeepsOneType) {
    game.window = std::pair{360, 270};
    runtime::device().preferredLanguages = {GetParam()};
    game.startAs(afterTutorial);
    auto* over = support::winFightAt(game, "MAP_STAGE_PROVIDER_1_1_1");
    ASSERT_TRUE(over);
    game.screenshot(fmt::format("combat-over-4x3-{}", GetParam()));
    const auto drawnScale = [](const display::DisplayObject& text) {
        return text.boundsIn(nullptr).height / text.localBounds().height;
    };
    ASSERT_FALSE(over->lines().empty());
    const double type = drawnScale(*over->lines().front()->text());
    for (const auto& line : over->lines()) {
        SCOPED_TRACE(line->text()->text());
        EXPECT_NEAR(drawnScale(*line->text()), type, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(LongLanguages, CombatResultOnATablet, testing::Values("de-DE", "el-GR"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2);
                         });

/// Both sides keep their reserve in a drawer at their edge, closed: the player's shows the edge of its cards, where a
/// tap opens it, and the opponent's keeps off the opponent's health panel, which on a 4:3 screen it once covered.
TEST_F(Journey, CombatReservesPeekFromTheEdgesClearOfTheHealthPanelsOnA4By3Screen) {
    game.startAs(devserver::players::veteran);
    // The panels follow the monsters as the scene places them, so the window takes its shape before the fight.
    runtime::window().resize(256, 192);
    auto* screen = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_4");
    ASSERT_TRUE(screen);
    advance(3000);
    game.screenshot("combat-reserves");
    const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
    const auto userCards = support::drawnOnStage(*screen->userReserveList(), stage);
    const auto opponentCards = support::drawnOnStage(*screen->opponentReserveList(), stage);
    ASSERT_TRUE(userCards) << "the player's team mates show at the left edge";
    ASSERT_TRUE(opponentCards);
    EXPECT_LE(userCards->right(), gui::CombatScreen::RESERVE_STRIP);
    EXPECT_GE(opponentCards->x, stage.width - gui::CombatScreen::RESERVE_STRIP);
    for (const auto& [cards, panel] :
         {std::pair{*userCards, support::drawnOnStage(screen->userStatus(), stage)},
          std::pair{*opponentCards, support::drawnOnStage(screen->opponentStatus(), stage)}}) {
        ASSERT_TRUE(panel);
        EXPECT_FALSE(cards.intersects(*panel)) << "a health panel lies under a reserve card";
    }
}

/// A player whose next win at the first stage brings its second star, which unlocks the stage's next monster.
void oneWinShortOfAStar(devserver::Call& call) {
    support::players::afterTutorial(call);
    call.player.locations["1_1_1"] = {.stars = 1, .progress = 139, .defeated = true};
}

/// Whether the object is drawn at full strength: it and everything it lies in are opaque.
bool opaque(const display::DisplayObject& object) {
    for (const auto* each = &object; each; each = each->parent()) {
        if (each->alpha() < 1) return false;
    }
    return true;
}

/// The result went on showing the star that the fight won, and the monster that the star unlocks, after its buttons
/// had risen into their places: a tap meant to skip that started a new fight through "Again", which lay under the
/// finger. The tap skips what still runs, and only the next tap on "Again" is taken.
TEST_F(Journey, CombatResultTakesATapWhileItStillShowsTheWinAsASkipAndLeavesAgainForTheNext) {
    game.startAs(oneWinShortOfAStar);
    auto* fight = support::enterFirstStageFight(game);
    ASSERT_TRUE(fight);
    support::fightByTouches(game, *fight);
    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    const auto again = [this] { return game.find("COMBAT_OVER_AGAIN_BUTTON"); };
    ASSERT_TRUE(game.waitUntil([&] { return again() && opaque(*again()); }, "Again to rise into its place"));
    ASSERT_TRUE(game.find<gui::StageMonsterUnlockOverlayAnimation>())
        << "the journey needs the star's unlock to outlast the rising buttons";
    game.screenshot("combat-over-unlock-under-way");

    support::tap(support::centerOf(*again()));
    advance(1000);
    EXPECT_FALSE(game.find<gui::GroupingScreen>()) << "the skipping tap started a new fight";
    ASSERT_EQ(game.find<gui::CombatOverScreen>(), over) << "the result stays";
    EXPECT_TRUE(over->done());
    EXPECT_FALSE(game.find<gui::StageMonsterUnlockOverlayAnimation>());
    EXPECT_EQ(server.player().locations.at("1_1_1").stars, 2);
    game.screenshot("combat-over-skipped");

    game.tap("COMBAT_OVER_AGAIN_BUTTON");
    EXPECT_TRUE(game.waitUntil([this] { return game.find<gui::GroupingScreen>() && !game.loaderShown(); },
                               "Again to take the next tap and open the team screen"));
}

/// The floating texts of a fight, looked at frame by frame as the player sees them: each one once, where and over
/// which monster it starts and where the two monsters stand then, and every moment at which two texts, over one monster
/// or over the two, are drawn over each other.
class FloatingTexts final : public Object {
public:
    struct Started {
        std::string text;
        std::string link;
        double x;
        /// How far the text reaches to either side of x.
        double reach;
        /// Where the two monsters stood on the screen then, by their slots.
        std::map<std::string, double> monsterX;
    };

    explicit FloatingTexts(gui::CombatScreen& screen) : screen_(&screen) {
        runtime::events().frame.add(bind(this, &FloatingTexts::look));
    }

    const std::vector<Started>& started() const { return started_; }
    const std::vector<std::string>& overlaps() const { return overlaps_; }
    /// Two texts over one monster are both still clearly seen.
    bool twoOverOneMonster() const {
        const auto over = [this](const char* link) {
            return std::ranges::count_if(playing_, [link](const Weak<gui::CombatInfoAnimation>& shown) {
                return shown && shown->link() == link && shown->alpha() > 0.4;
            });
        };
        return over(kernel::CombatMonsterVO::PLAYER_SLOT) >= 2 || over(kernel::CombatMonsterVO::OPPONENT_SLOT) >= 2;
    }
    bool anyShows(const std::string& text) const {
        return std::ranges::any_of(playing_, [&](const Weak<gui::CombatInfoAnimation>& shown) {
            return shown && shown->text() == text && shown->alpha() >= 1;
        });
    }

private:
    void look() {
        gui::CombatScreen* screen = screen_.get();
        if (!screen) return;
        std::erase_if(playing_, [](const Weak<gui::CombatInfoAnimation>& shown) { return !shown; });
        for (gui::CombatInfoAnimation* animation : screen->info().playing()) {
            if (std::ranges::any_of(playing_, [&](const auto& shown) { return shown.get() == animation; })) continue;
            playing_.emplace_back(animation);
            const double scale =
                animation->parent()->localToGlobal({1, 0}).x - animation->parent()->localToGlobal({}).x;
            Started start{
                animation->text(), animation->link(), support::centerOf(*animation).x, animation->reach() * scale, {}};
            for (const char* slot : {kernel::CombatMonsterVO::PLAYER_SLOT, kernel::CombatMonsterVO::OPPONENT_SLOT}) {
                if (const auto place = screen->info().linkPosition(slot))
                    start.monsterX[slot] = animation->parent()->localToGlobal(*place).x;
            }
            started_.push_back(std::move(start));
        }
        for (std::size_t i = 0; i < playing_.size(); ++i) {
            for (std::size_t j = i + 1; j < playing_.size(); ++j) {
                const gui::CombatInfoAnimation* one = playing_[i].get();
                const gui::CombatInfoAnimation* other = playing_[j].get();
                if (!one->boundsIn(nullptr).intersects(other->boundsIn(nullptr))) continue;
                if (!overlapping_.insert({one, other}).second) continue;
                overlaps_.push_back(
                    fmt::format("\"{}\" and \"{}\" at {} ms", one->text(), other->text(), runtime::now()));
            }
        }
    }

    Weak<gui::CombatScreen> screen_;
    std::vector<Weak<gui::CombatInfoAnimation>> playing_;
    std::vector<Started> started_;
    std::vector<std::string> overlaps_;
    std::set<std::pair<const void*, const void*>> overlapping_;
};

using support::Place;

/// The shapes and languages in which a newcomer misread a fight's feedback, in windows of a phone's proportions.
constexpr Place PLACES[] = {{"16x9", 480, 270, "en-US"}, {"4x3", 360, 270, "de-DE"}, {"20x9", 600, 270, "el-GR"}};

class CombatFeedback : public Journey, public testing::WithParamInterface<Place> {
protected:
    CombatFeedback() {
        game.window = std::pair{GetParam().width, GetParam().height};
        runtime::device().preferredLanguages = {GetParam().language};
    }

    void screenshot(const std::string& name) { game.screenshot(name + "-" + GetParam().name); }
};

bool elemental(const kernel::ActionVO& action) {
    return action.element() && *action.element() != kernel::ElementE::NEUTRAL;
}

/// Cindercub's fire against a wild Sproutle of the earth: each hit of the one is super effective on the other, and
/// each of the other's not very effective. The word judges the attack, so it stands over the monster that attacked,
/// while the damage number stands on the monster hit. The texts of two monsters once let each other start, so that a
/// heal, a word and a damage number lay on one spot; and on a narrow screen, where the camera brings the two monsters
/// close, the word over the attacker lay on the damage number over the other.
TEST_P(CombatFeedback, TheWordOnAHitStandsOverTheAttackerAndNoTwoTextsCoverEachOther) {
    game.startAs([](devserver::Call& call) {
        afterTutorial(call);
        call.player.locations["1_1_1"].stars = 0;
    });
    auto* screen = support::enterFirstStageFight(game);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->opponentMonster()->monster->sku(), "Sproutle");
    const auto texts = make<FloatingTexts>(*screen);
    using kernel::CombatInfoTypeE;
    const std::string effective = kernel::localized("ui", CombatInfoTypeE(CombatInfoTypeE::ATTACK_EFFECTIVE).textKey());
    const std::string ineffective =
        kernel::localized("ui", CombatInfoTypeE(CombatInfoTypeE::ATTACK_INEFFECTIVE).textKey());

    const auto firstElemental = std::ranges::find_if(
        screen->actions(), [](const auto& action) { return elemental(*action) && action->availableCount() != 0; });
    ASSERT_NE(firstElemental, screen->actions().end());
    game.tap(fmt::format("COMBAT_ACTION_PROVIDER_{}", firstElemental - screen->actions().begin() + 1));
    if (runUntil([&] { return texts->anyShows(effective) || texts->anyShows(ineffective); }, 10'000))
        screenshot("combat-word-on-a-hit");
    if (runUntil([&] { return texts->twoOverOneMonster(); }, 10'000)) screenshot("combat-texts-over-one-monster");

    support::fightByTouches(game, *screen, elemental);
    auto* over = game.waitFor<gui::CombatOverScreen>();
    ASSERT_TRUE(over);
    game.waitUntil([over] { return over->done(); }, "the result to be shown");
    screenshot("combat-over-knocked-out");

    // Each word stands over the attacker: "super effective" over Cindercub, "not very effective" over Sproutle.
    const std::string own = kernel::CombatMonsterVO::PLAYER_SLOT;
    const std::string other = kernel::CombatMonsterVO::OPPONENT_SLOT;
    int words = 0;
    for (const auto& shown : texts->started()) {
        if (shown.text != effective && shown.text != ineffective) continue;
        SCOPED_TRACE(shown.text);
        ++words;
        const std::string& hitting = shown.text == effective ? own : other;
        EXPECT_EQ(shown.link, hitting) << "the word stood over the monster hit";
        ASSERT_EQ(shown.monsterX.size(), 2u);
        // A long word near the screen's edge moves inwards to stay whole, and aside of a text over the other monster
        // where the two stand close, but it still spans the monster that attacked.
        EXPECT_LE(std::abs(shown.x - shown.monsterX.at(hitting)), shown.reach)
            << "on the screen the word stood off the monster that attacked";
    }
    EXPECT_GT(words, 0) << "the fight showed no word on a hit";
    EXPECT_THAT(texts->overlaps(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Places, CombatFeedback, testing::ValuesIn(PLACES));

/// The fight's layout, looked at in the same places.
class CombatLayout : public Journey, public testing::WithParamInterface<Place> {
protected:
    CombatLayout() {
        game.window = std::pair{GetParam().width, GetParam().height};
        runtime::device().preferredLanguages = {GetParam().language};
    }

    void screenshot(const std::string& name) {
        game.screenshot(fmt::format("{}-{}-{}", name, GetParam().name, GetParam().language));
    }
};

/// A reserve drawer pulled out over the arena covered the name and health bar of the monster beside it on a 4:3
/// screen, where the monsters stand nearer the sides than on a phone. The panel keeps clear of the drawer instead.
TEST_P(CombatLayout, AnOpenReserveDrawerLeavesTheNameAndHealthOfTheMonsterBesideItInSight) {
    game.startAs(devserver::players::veteran);
    auto* screen = support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_1_4");
    ASSERT_TRUE(screen);
    advance(3000);
    const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
    struct Side {
        const char* name;
        gui::LayerList* cards;
        const gui::BaseMonsterStatusComponent& panel;
    };
    for (const Side& side : {Side{"player", screen->userReserveList(), screen->userStatus()},
                             Side{"opponent", screen->opponentReserveList(), screen->opponentStatus()}}) {
        SCOPED_TRACE(side.name);
        ASSERT_TRUE(side.cards);
        auto* drawer = dynamic_cast<gui::SwipeOutComponent*>(side.cards->parent()->parent());
        ASSERT_TRUE(drawer);
        const auto strip = support::drawnOnStage(*side.cards, stage);
        ASSERT_TRUE(strip) << "the drawer shows its strip";
        support::tap(strip->center());
        advance(1500);
        ASSERT_TRUE(drawer->opened());
        const auto cards = support::drawnOnStage(*side.cards, stage);
        const auto panel = support::drawnOnStage(side.panel, stage);
        ASSERT_TRUE(cards && panel);
        EXPECT_FALSE(cards->intersects(*panel)) << "the open drawer lies over the monster's name and health";
        screenshot(std::string("combat-reserve-open-") + side.name);
        // A touch elsewhere pushes the drawer back: at the top of the arena, above the panels.
        support::tap({stage.width / 2, 1});
        advance(1500);
        EXPECT_TRUE(drawer->closed());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, CombatLayout, testing::ValuesIn(PLACES));

}  // namespace
