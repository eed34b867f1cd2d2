#include <optional>
#include <string>

#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "gui/components/chest/ChestPopup.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/settings/ChangeNamePopup.h"
#include "gui/components/splash/LoadingScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "gui/components/story/StoryScreen.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "journeys/LayoutSweep.h"
#include "kernel/enums/CombatEnums.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/input.h"
#include "shell/view/StartupSplash.h"
#include "support/display.h"

// The places that a brand-new player passes on the first start: the sign-in, the splash and its downloads, the intro
// and the tutorials. The first start is long, so that a second case starts a player who stands after the first
// chest's tutorial.

namespace {

using sweep::WAIT_MS;

/// How long the level reached pops up over the header.
constexpr double LEVEL_POP_MS = 1500;

class FirstStartSweep : public sweep::LayoutSweep {
protected:
    /// Taps the story on to its next slide.
    bool tapTheStory() {
        if (!storyWaits()) return false;
        support::tap(support::centerOf(*game.find<gui::StoryScreen>()));
        advance(20);
        return storyWaits();
    }

    /// Until the tutorial shows a slide that may be touched, with the copy of its control when it points at one.
    bool tutorialShows(bool highlighted, const std::string& before = {}) {
        return until(
            [this, highlighted, &before] {
                auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
                return tutorial && tutorial->touchArea() && tutorial->bubble().visible() &&
                       (tutorial->clone() || !highlighted) && tutorial->bubble().description() != before;
            },
            "the tutorial's slide");
    }
    /// Until the place where the slide may be touched stays where it is, as what it follows comes to rest.
    bool tutorialStandsStill() {
        std::optional<display::Rect> before;
        return until(
            [this, &before] {
                auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
                const auto area = tutorial ? tutorial->touchArea() : std::nullopt;
                const bool still = area && before && *area == *before;
                before = area;
                advance(200);
                return still;
            },
            "the slide to come to rest");
    }
    /// Touches the middle of where the slide may be touched; then, unless told not to, until the next slide shows.
    bool tapTheTutorial(std::optional<bool> nextHighlighted = std::nullopt) {
        auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
        // A slide that waits for the server, as for a reward, takes no touch until it has the answer, nor does the
        // loading screen let one through.
        const auto takesTouches = [this, tutorial] { return !tutorial->blocked() && !game.loaderShown(); };
        if (!tutorial || !until(takesTouches, "the slide to take a touch") || !tutorial->touchArea()) return false;
        const std::string before = tutorial->bubble().description();
        support::tap(tutorial->touchArea()->center());
        advance(20);
        return !nextHighlighted || tutorialShows(*nextHighlighted, before);
    }
};

TEST_P(FirstStartSweep, TheIntroAndTheFirstFightShowTheirTextsWhole) {
    // The sign-in waits on the network for as long as the player looks at what covers the wait.
    server.injectFault(devserver::Fault::stall(), "auth");
    game.startAs(devserver::players::newcomer);
    const auto nextSlide = [this] { return tapTheStory(); };
    const auto nextPointed = [this] { return tapTheTutorial(true); };
    visit({
        {"sign in", [&] { return game.waitFor<shell::StartupSplash>(WAIT_MS) != nullptr; }},
        {"splash",
         [&] {
             server.releaseStalled();
             return game.waitFor<gui::SplashScreen>(WAIT_MS) != nullptr;
         }},
        {"intro 1", [&] { return storyWaits(); }},
        {"intro 2", nextSlide},
        {"intro 3", nextSlide},
        {"intro 4", nextSlide},
        {"intro 5", nextSlide},
        {"intro 6", nextSlide},
        {"intro 7", nextSlide},
        // The intro's end starts the tutorial's fight.
        {"fight attack",
         [&] {
             support::tap(support::centerOf(*game.find<gui::StoryScreen>()));
             return tutorialShows(true);
         }},
        {"fight element", nextPointed},
        {"fight orbs", nextPointed},
        {"fight catch", nextPointed},
        {"fight caught",
         [&] {
             tapTheTutorial();
             const std::string caught =
                 kernel::localized("ui", kernel::CombatInfoTypeE(kernel::CombatInfoTypeE::CONVERT_SUCCESS).textKey());
             if (!until([this, &caught] { return game.find(caught); }, "the catch")) return false;
             // The result's strips slide in one after another from its column's edge, which cuts a strip in its slide
             // as it should: the result is looked at once its reveal is over.
             const auto revealed = [this] {
                 const auto* result = game.find<gui::CombatOverScreen>();
                 return result && result->done();
             };
             return until(revealed, "the result's reveal");
         }},
        // The level reached pops up over the header for a moment; the screen is looked at once it has passed.
        {"fight chest",
         [&] {
             if (!tutorialShows(true)) return false;
             auto* xp = game.find<gui::LevelXpComponent>();
             const auto filled = [xp] {
                 return !xp->isFilling() && xp->person() && xp->level()->level() == xp->person()->level();
             };
             if (!xp || !until(filled, "the level to be reached")) return false;
             skip(LEVEL_POP_MS);
             return true;
         }},
        {"fight map", nextPointed},
        // At home the chest's tutorial leads to the chamber, and through the chest's unlocking.
        {"home chamber", nextPointed},
        {"chamber slot", nextPointed},
        {"chest start",
         [&] {
             // The slide follows the start button while the popup opens.
             return tapTheTutorial(true) && game.waitFor<gui::ChestPopup>(WAIT_MS) && tutorialStandsStill();
         }},
        {"chest wait", [&] { return tapTheTutorial(false); }},
        {"chest open", nextPointed},
    });
}

/// Done with the first fight and the first chest: the tutorials that send the player out and lead to the first stage
/// are still to come.
void settingOut(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.tutorials = {"SettingOut", "FirstStage"};
}

TEST_P(FirstStartSweep, TheDownloadsTheNameAndTheTutorialsAtHomeShowTheirTextsWhole) {
    // The core pack waits on the network, so that the splash lists what it loads.
    server.injectFault(devserver::Fault::stall(), "content/*core_*.zip");
    game.startAs(settingOut);
    gui::ChangeNamePopup* name = nullptr;
    visit({
        {"downloads", [&] { return downloadsListed(); }},
        {"setting out team",
         [&] {
             server.releaseStalled();
             return game.waitForScreen("home", WAIT_MS) && tutorialShows(false);
         }},
        {"setting out reward", [&] { return tapTheTutorial(false); }},
        {"setting out name", [&] { return tapTheTutorial(false); }},
        {"change name",
         [&] {
             tapTheTutorial();
             name = game.waitFor<gui::ChangeNamePopup>(WAIT_MS);
             return name && until([&] { return !game.loaderShown() && name->user(); }, "the user to arrive");
         }},
        {"change name too short",
         [&] {
             support::tap(support::centerOf(name->field()));
             runtime::input().text.emit(std::string(sweep::LONGEST_NAME.substr(0, 1)));
             return until([&] { return name->hint().visible(); }, "the hint");
         }},
        {"change name undrawable",
         [&] {
             const std::string before = name->hint().text();
             runtime::input().text.emit("\xF0\x9F\x98\x80");
             return until([&] { return name->hint().visible() && name->hint().text() != before; },
                          "the hint that the fonts cannot draw the name");
         }},
        {"change name typed",
         [&] {
             name->field().setText(std::string(sweep::LONGEST_NAME.substr(0, 1)));
             runtime::input().text.emit(std::string(sweep::LONGEST_NAME.substr(1)));
             return until([&] { return name->actionEnabled(); }, "the name to be taken");
         }},
        // The name waits on the network while the loading screen covers the popup.
        {"loading",
         [&] {
             server.injectFault(devserver::Fault::stall(), "UserService/setName");
             support::tap(support::centerOf(*name->actionButton()));
             return until([&] { return game.find<gui::LoadingScreen>() != nullptr; }, "the loading screen");
         }},
        // Once the name is taken the first stage's tutorial leads from the map through the grouping into the fight.
        {"first stage",
         [&] {
             server.releaseStalled();
             if (!until([&] { return !game.find<gui::ChangeNamePopup>() && !game.loaderShown(); }, "the name"))
                 return false;
             settle();
             // The tutorial may come as the popup goes, or else the next time that the home screen shows.
             const auto firstStage = [&] {
                 auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
                 return tutorial && tutorial->tutorial() && tutorial->tutorial()->id == "FirstStage";
             };
             if (!firstStage()) {
                 game.tap("HOME_MONSTER_COLLECTION_BUTTON", WAIT_MS);
                 skip(sweep::SETTLE_MS);
                 if (!firstStage() && !home()) return false;
             }
             return until(firstStage, "the first stage's tutorial") && tutorialShows(true) && tutorialStandsStill();
         }},
        {"first stage fight", [&] { return tapTheTutorial(true); }},
    });
}

/// Fights and chests have filled Cindercub's bar, and the second stage is won at level 3: the collection's tips lead to
/// the first training, and the map's tip to the first spot.
void readyToTrainAndHarvest(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.tutorials = {"Training", "Harvest"};
    call.player.trainingPoints["Cindercub"] = 500;
    call.player.locations["1_1_2"].defeated = true;
    call.player.level = 3;
    call.player.name = std::string(sweep::LONGEST_NAME);
}

TEST_P(FirstStartSweep, TheTipsOfTheFirstTrainingAndTheFirstSpotShowTheirTextsWhole) {
    game.startAs(readyToTrainAndHarvest);
    const auto tipOf = [this](const char* id) {
        return [this, id] {
            auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
            return tutorial && tutorial->tutorial() && tutorial->tutorial()->id == id;
        };
    };
    visit({
        {"spot tip words",
         [&] {
             return game.waitForScreen("home", WAIT_MS) && until(tipOf("Harvest"), "the spot's tip") &&
                    tutorialShows(false);
         }},
        {"spot tip spot", [&] { return tapTheTutorial(true) && tutorialStandsStill(); }},
        {"training tip words",
         [&] {
             tapTheTutorial();
             if (!until([&] { return !game.findAnywhere<gui::TutorialScreen>() && !game.loaderShown(); },
                        "the harvest"))
                 return false;
             game.tap("HOME_MONSTER_COLLECTION_BUTTON", WAIT_MS);
             return until(tipOf("Training"), "the collection's tip") && tutorialShows(false);
         }},
        {"training tip monster", [&] { return tapTheTutorial(true) && tutorialStandsStill(); }},
        {"training tip frame",
         [&] {
             if (!tapTheTutorial(false) || !tutorialStandsStill()) return false;
             // The tip names the frame's Train button: it points at it, and lies off it, or the player's tap on the
             // button would only turn the tip.
             auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
             auto* collection = game.find<gui::MonsterCollectionScreen>();
             const auto* train = collection ? collection->frame().upgradeButton() : nullptr;
             if (!tutorial || !train) return false;
             EXPECT_TRUE(tutorial->clone()) << "the tip points at the Train button";
             EXPECT_FALSE(tutorial->bubble().boundsIn(nullptr).intersects(train->boundsIn(nullptr)))
                 << "the tip lies over the Train button";
             return true;
         }},
        // The player taps the button that the tip names; the tip takes the touch and turns to the one on the skills
        // and talents that a monster learns as it grows.
        {"training tip skills",
         [&] {
             auto* tutorial = game.findAnywhere<gui::TutorialScreen>();
             auto* collection = game.find<gui::MonsterCollectionScreen>();
             const auto* train = collection ? collection->frame().upgradeButton() : nullptr;
             if (!tutorial || !train) return false;
             const std::string before = tutorial->bubble().description();
             support::tap(support::centerOf(*train));
             advance(20);
             return tutorialShows(false, before) && tutorialStandsStill();
         }},
    });
}

/// The tutorial fight is won, and its chest waits in the chamber, not yet unlocked: the chest's tips lead to the
/// chamber, to the start of the unlock and to the chest once it is unlocked.
void wonTheFirstChest(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.tutorials = {"FirstChest", "SettingOut"};
    call.player.chests = {{0, {}}};
    call.player.name = std::string(sweep::LONGEST_NAME);
}

TEST_P(FirstStartSweep, TheTipsOfTheFirstChestShowTheirTextsWhole) {
    game.startAs(wonTheFirstChest);
    visit({
        {"chest tip chamber", [&] { return game.waitForScreen("home", WAIT_MS) && tutorialShows(true); }},
        {"chest tip slot", [&] { return tapTheTutorial(true); }},
        // The tip over the popup's button does not outlast time that passes without frames, as a look's settling
        // lets it pass: the popup opens frame by frame first.
        {"chest tip start",
         [&] {
             if (!tapTheTutorial(true)) return false;
             advance(sweep::SETTLE_MS);
             return tutorialShows(true);
         },
         50},
        {"chest tip wait", [&] { return tapTheTutorial(false) && tutorialShows(false); }},
        // The unlock of the tutorial's chest takes a few seconds; then the tip points at the chest to be opened.
        {"chest tip unlocked", [&] { return tapTheTutorial(true); }},
    });
}

INSTANTIATE_TEST_SUITE_P(Everywhere, FirstStartSweep, sweep::everywhere(), sweep::caseName);

}  // namespace
