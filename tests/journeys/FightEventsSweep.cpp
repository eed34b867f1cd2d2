#include <set>

#include "devserver/players.h"
#include "devserver/rules/monsters.h"
#include "gui/components/combat/items/BaseGroupedFunctionalItemsComponent.h"
#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/enums/CombatEnums.h"
#include "kernel/resources/ResourceBundle.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "platform/display/Stage.h"
#include "support/display.h"
#include "support/journey/fights.h"

// What a fight says as the player plays it: the words that rise over the monsters on a critical hit, a dodge, a heal
// and each outcome of a thrown orb, the tip for a badly hurt monster, and the lines that the battle log writes of each,
// of a team mate sent in, and of an old wild monster's toughened attributes.

namespace {

using sweep::WAIT_MS;
using Info = kernel::CombatInfoTypeE;

/// A word is looked at while it pulses over the monster, before it rises and fades.
constexpr double WORD_SETTLE_MS = 300;
/// How often the sweep looks at the fight while it plays: each frame drawn costs more than all else.
constexpr double STEP_MS = 100;
/// Long enough for one fight of the stage to end.
constexpr double FIGHT_MS = 240'000;
/// Fights that the player may start before every word has come.
constexpr int FIGHTS = 3;
/// A plain orb's chance on a wild monster in full health is a twentieth, so that its throws miss by every margin;
/// a star orb is sure of a common monster below about a third of its health while the player's level is low.
constexpr const char* ORB = "Convert_Small";
constexpr const char* STAR_ORB = "Convert_Large";
constexpr const char* MEDI_PACK = "MediPack_Small";
constexpr double SURE_CATCH_BELOW = 0.35;
/// The player heals the monster in the arena once the tip has told of its wounds.
constexpr double HEAL_BELOW = 0.35;
/// The tip for a badly hurt monster comes a moment after the player's turn has begun; the player looks before acting.
constexpr double THINK_MS = 800;

/// The words looked at, each at a stop of its own when it first rises, in the order in which this player's plan meets
/// them; their order in a fight is that of its draws.
struct Word {
    const char* stop;
    Info::Member kind;
};
constexpr Word MISSES[] = {{"orb missed narrowly", Info::CONVERT_MISSED_20},
                           {"orb broken free", Info::CONVERT_MISSED_50},
                           {"orb missed widely", Info::CONVERT_MISSED_100}};
constexpr Word HITS[] = {{"critical hit", Info::CRITICAL_HIT}, {"dodge", Info::DODGE}};
constexpr Word HEAL = {"medi-pack heal", Info::HEAL};
constexpr Word CAUGHT = {"caught", Info::CONVERT_SUCCESS};

/// The text of a word as the bundle has it for the language, its placeholder filled so; read from the bundle itself,
/// so that the sweep's own look-up does not count as a text that the game made.
std::string wordText(Info kind, const std::string& filler) {
    auto& texts = kernel::ResourceManager::getInstance();
    for (const std::string& locale : texts.localeChain()) {
        const kernel::ResourceBundle* bundle = texts.getBundle("ui", locale);
        if (bundle && bundle->hasProperty(kind.textKey()))
            return bundle->getString(kind.textKey(), {filler}).value_or("");
    }
    return {};
}

/// Whether the floating text is the word, whatever number fills it.
bool isWord(const std::string& shown, Info kind) {
    constexpr std::string_view MARK = "\x01";
    const std::string pattern = wordText(kind, std::string(MARK));
    const std::size_t mark = pattern.find(MARK);
    if (mark == std::string::npos) return shown == pattern;
    const std::string_view before = std::string_view(pattern).substr(0, mark);
    const std::string_view after = std::string_view(pattern).substr(mark + MARK.size());
    return shown.size() > before.size() + after.size() && shown.starts_with(before) && shown.ends_with(after);
}

/// The stage where the sweep fights: without a star there, its wild team is a Puddlefin and a Sproutle, so that the
/// fight goes on after the first is caught.
constexpr const char* STAGE = "MAP_STAGE_PROVIDER_1_1_3";

/// A player before the third stage, whose Cindercub of fire is weak against the wild Puddlefin of water there, with two
/// team mates, orbs of both kinds, medi-packs, and the tip for a badly hurt monster still ahead.
void sweepPlayer(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.level = 3;
    call.player.locations["1_1_2"] = {.stars = 1, .defeated = true};
    call.player.lastLocation = "1_1_2";
    devserver::addMonster(call, "Zapkit", 1);
    call.player.offense = {"Cindercub", "Sproutle", "Zapkit"};
    call.player.items = {{ORB, 12}, {STAR_ORB, 2}, {MEDI_PACK, 3}};
    call.player.tutorials = {"LowHealth"};
}

/// The stage before, where the same player meets a lone wild monster, with star orbs enough to try it until it is
/// caught.
constexpr const char* LAST_CATCH_STAGE = "MAP_STAGE_PROVIDER_1_1_2";
void catchingPlayer(devserver::Call& call) {
    sweepPlayer(call);
    call.player.items = {{STAR_ORB, 12}};
}
/// Star orbs go at the lone wild monster once blows have taken this share of its health.
constexpr double CATCH_BELOW = 0.7;

/// A veteran before the third stage of the second continent, where a wild Pyrowing of level 13 waits: old wild
/// monsters are toughened in all four attributes.
void beforeTheMagmaSteps(devserver::Call& call) {
    constexpr int LEVEL = 13;
    devserver::players::veteran(call);
    call.player.level = LEVEL;
    call.player.locations["b1_1_1"].defeated = true;
    call.player.locations["1_2_1"] = {.stars = 1, .defeated = true};
    call.player.locations["1_2_2"] = {.stars = 1, .defeated = true};
    call.player.lastLocation = "1_2_2";
}

class FightEventsSweep : public sweep::LayoutSweep {
protected:
    /// Plays fights at the stage by the plan of `choose`, looking at each wanted word as it first rises and at the tip
    /// for a badly hurt monster, until every word has been looked at.
    void playForTheWords() {
        for (int fight = 0; fight < FIGHTS && !allLooked(); ++fight) {
            if (fight > 0 && !home()) return ADD_FAILURE() << "Could not go back to the home screen for another fight";
            screen_ = support::enterFightAt(game, STAGE);
            if (!screen_) return;
            swapped_ = false;
            playOn();
        }
        for (const Word& word : wanted())
            EXPECT_TRUE(looked_.contains(word.kind)) << "No fight of the sweep showed the word of " << word.stop;
    }

    /// Fights until a star orb catches the last wild monster and so ends the fight, looks at the word of the catch, and
    /// at the result as it comes in after it.
    void catchTheLast() {
        for (const Word& word : wanted())
            if (word.kind != CAUGHT.kind) looked_.insert(word.kind);
        tipLooked_ = true;
        catchTheLast_ = true;
        for (int fight = 0; fight < FIGHTS; ++fight) {
            if (fight > 0 && !home()) return ADD_FAILURE() << "Could not go back to the home screen for another fight";
            screen_ = support::enterFightAt(game, LAST_CATCH_STAGE);
            if (!screen_) return;
            playOn();
            // The plan's last word may have come before the result.
            if (!game.waitFor<gui::CombatOverScreen>(WAIT_MS)) return;
            const kernel::CombatMonsterVO* last = screen_->opponentMonster();
            if (!last || !last->isCaught) continue;
            // The word of the catch has risen before the result comes in; the result is looked at as soon as it shows,
            // half-way through the fade, where no text of the fight may stand over it.
            EXPECT_TRUE(looked_.contains(CAUGHT.kind)) << "The word of the catch that ended the fight never showed";
            if (!until([this] { return !screen_->stage(); }, "the fight to leave for its result")) return;
            look("result after the last wild monster caught", 0);
            return;
        }
        ADD_FAILURE() << "No fight of the sweep ended with a catch";
    }

    /// Lets the fight play, with the player's choices, until it is over or nothing is left to look at.
    void playOn() {
        for (double waited = 0; waited < FIGHT_MS; waited += STEP_MS) {
            watchTheWords();
            if (over() || (allLooked() && tipLooked_)) return;
            thought_ = playersTurn() ? thought_ + STEP_MS : 0;
            if (tipShown()) {
                answerTheTip();
                thought_ = 0;
            } else if (thought_ > THINK_MS) {
                choose();
                thought_ = 0;
            }
            skip(STEP_MS);
        }
        ADD_FAILURE() << "The fight did not end";
    }

    bool over() const { return game.findAnywhere<gui::CombatOverScreen>() != nullptr; }
    bool playersTurn() const {
        return screen_->enabled() && screen_->actionBar() && screen_->actionBar()->alpha() >= 1 && !over();
    }
    bool tipShown() const {
        const auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
        return tutorial && tutorial->visible() && tutorial->touchArea() && tutorial->bubble().visible();
    }

    /// The tip that tells of the monster's wounds is looked at; a tap on it goes on.
    void answerTheTip() {
        auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
        if (tutorial->tutorial() && tutorial->tutorial()->id == "LowHealth" && !tipLooked_) {
            tipLooked_ = true;
            look("low health tip");
        }
        const display::Rect area = *tutorial->touchArea();
        support::tap(area.center());
    }

    /// The player's plan: orbs at the opponent in full health until each kind of miss has come, a medi-pack once the
    /// monster in the arena is badly hurt, a team mate sent in, and blows, with a star orb at the first opponent once
    /// it is weak; the fight goes on with the second, until a critical hit and a dodge have come.
    void choose() {
        kernel::CombatMonsterVO* own = screen_->userMonster();
        kernel::CombatMonsterVO* other = screen_->opponentMonster();
        if (!own || !other) return;
        if (catchTheLast_) {
            if (other->healthShare() < CATCH_BELOW && !opponentHasATeamMate() && useItem(screen_->converts(), STAR_ORB))
                return;
            return support::chooseOnce(game, *screen_);
        }
        if (!allLooked(MISSES) && useItem(screen_->converts(), ORB)) return;
        if (!looked_.contains(HEAL.kind) && own->healthShare() < HEAL_BELOW && useItem(screen_->mediPacks(), MEDI_PACK))
            return;
        if (!swapped_ && looked_.contains(HEAL.kind) && (swapped_ = sendInATeamMate())) return;
        if (!looked_.contains(CAUGHT.kind) && other->healthShare() < SURE_CATCH_BELOW && opponentHasATeamMate() &&
            useItem(screen_->converts(), STAR_ORB))
            return;
        support::chooseOnce(game, *screen_);
    }

    /// Whether a monster of the opponent's team waits to come in, so that the fight goes on after a catch.
    bool opponentHasATeamMate() const {
        return std::ranges::any_of(screen_->opponentMonsters(), [this](const Ref<gui::CombatOpponentEntry>& entry) {
            const kernel::CombatMonsterVO* monster = entry->combatMonster.get();
            return monster && monster != screen_->opponentMonster() && monster->isAbleToFight();
        });
    }

    /// Opens the items' drop-down and taps the slot of that item; false when the bag holds none.
    bool useItem(gui::BaseGroupedFunctionalItemsComponent& group, const std::string& id) {
        gui::DropDownLayerList* list = group.dropList();
        if (!list || !list->isEnabled()) return false;
        const auto slot = std::ranges::find_if(list->list().data(), [&id](const Ref<Object>& data) {
            const auto* item = dynamic_cast<const kernel::CombatFunctionalItemVO*>(data.get());
            return item && item->item() && item->item()->id == id && item->item()->amount() > 0;
        });
        if (slot == list->list().data().end()) return false;
        support::tap(support::centerOf(list->button()));
        if (!until([list] { return list->opened() && !list->animating(); }, "the items to slide up")) return false;
        const auto bounds = list->list().getBoundsOf(**slot);
        if (!bounds) return false;
        support::tap(list->list().localToGlobal(bounds->center()));
        return true;
    }

    /// Taps the first team mate in the reserve drawer that can fight, and brings it in from its popup.
    bool sendInATeamMate() {
        gui::LayerList* reserve = screen_->userReserveList();
        if (!reserve) return false;
        const auto mate = std::ranges::find_if(reserve->data(), [](const Ref<Object>& data) {
            const auto* monster = dynamic_cast<const kernel::CombatMonsterVO*>(data.get());
            return monster && monster->isAbleToFight();
        });
        if (mate == reserve->data().end()) return false;
        // Held, since the drawer lays its cards out anew as it opens.
        const Ref<Object> card = *mate;  // NOLINT(performance-unnecessary-copy-initialization)
        const std::string sent = dynamic_cast<const kernel::CombatMonsterVO&>(*card).monster->sku();
        const display::Rect stage{0, 0, game.stage()->stageWidth(), game.stage()->stageHeight()};
        support::tap(reserve->boundsIn(nullptr).intersection(stage).center());
        settle();
        const auto bounds = reserve->getBoundsOf(*card);
        if (!bounds) return false;
        support::tap(reserve->localToGlobal(bounds->center()));
        auto* popup = game.waitFor<gui::CombatMonsterPopup>(WAIT_MS);
        if (!popup || !until([popup] { return popup->actionButton() && popup->actionButton()->isEnabled(); },
                             "the button that sends the monster in"))
            return false;
        support::tap(support::centerOf(*popup->actionButton()));
        if (!until([this, sent] { return screen_->userMonster() && screen_->userMonster()->monster->sku() == sent; },
                   "the team mate in the arena"))
            return false;
        look("team mate sent in");
        return true;
    }

    /// Looks at each wanted word that starts to rise, the first time it does.
    void watchTheWords() {
        std::erase_if(watched_, [](const Weak<gui::CombatInfoAnimation>& text) { return !text; });
        for (gui::CombatInfoAnimation* text : screen_->info().playing()) {
            if (std::ranges::any_of(watched_, [text](const auto& seen) { return seen.get() == text; })) continue;
            watched_.emplace_back(text);
            for (const Word& word : wanted()) {
                if (looked_.contains(word.kind) || !isWord(text->text(), word.kind)) continue;
                looked_.insert(word.kind);
                look(word.stop, WORD_SETTLE_MS);
                break;
            }
        }
    }

    static std::vector<Word> wanted() {
        std::vector<Word> words(std::begin(MISSES), std::end(MISSES));
        words.insert(words.end(), std::begin(HITS), std::end(HITS));
        words.push_back(HEAL);
        words.push_back(CAUGHT);
        return words;
    }
    template <class Words = std::vector<Word>>
    bool allLooked(const Words& words = wanted()) const {
        return std::ranges::all_of(words, [this](const Word& word) { return looked_.contains(word.kind); });
    }

    gui::CombatScreen* screen_ = nullptr;
    std::set<Info::Member> looked_;
    std::vector<Weak<gui::CombatInfoAnimation>> watched_;
    bool tipLooked_ = false;
    bool swapped_ = false;
    /// The plan that only hits and throws star orbs at the last wild monster.
    bool catchTheLast_ = false;
    /// How long the player's turn has lasted.
    double thought_ = 0;
};

TEST_P(FightEventsSweep, TheWordsOfHitsOrbsAndHealsAndTheTipForAHurtMonsterShowWhole) {
    game.startAs(sweepPlayer);
    playForTheWords();
    EXPECT_TRUE(tipLooked_) << "No fight of the sweep showed the tip for a badly hurt monster";
}

// When a catch ends the fight, the word of the catch rises whole before the result comes in, and no text of the fight
// stands over the result.
TEST_P(FightEventsSweep, TheWordOfACatchThatEndsTheFightStaysOffTheResult) {
    game.startAs(catchingPlayer);
    catchTheLast();
}

// At the fight's start the toughened monster's four attributes rise, each with its line.
TEST_P(FightEventsSweep, AnOldWildMonsterShowsItsToughenedAttributes) {
    game.startAs(beforeTheMagmaSteps);
    visit({{"toughened opponent",
            [this] { return support::enterFightAt(game, "MAP_STAGE_PROVIDER_1_2_3") != nullptr; }}});
}

INSTANTIATE_TEST_SUITE_P(Everywhere, FightEventsSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
