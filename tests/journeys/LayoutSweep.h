#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/gui/LayoutCheck.h"
#include "support/gui/TextReading.h"
#include "support/journey/Journey.h"
#include "support/journey/Monkey.h"

// The layout sweeps open the screens and popups that a player reaches, in every window shape and language, and fail
// on what a player would see as a broken layout there: see support/gui/LayoutCheck.h. Each sweep is a fixture of its
// own, derived from `LayoutSweep` and instantiated over `everywhere()`, for the places that one setup of the player
// reaches.

namespace gui {
class MonsterDetailsScreen;
}

namespace sweep {

/// Windows as small as keep each shape, for the software renderer's time goes with the pixels; the stage is as many
/// points high in any window, so the layout is that of a phone's full screen.
struct Shape {
    const char* name;
    int width;
    int height;
};
inline constexpr Shape SHAPES[] = {{"16x9", 160, 90}, {"4x3", 120, 90}, {"20x9", 200, 90}};
/// The languages that the game speaks, as a device names them: "de-DE".
const std::vector<const char*>& languageTags();

/// Where a case looks: a window shape and a language.
using Place = std::tuple<Shape, const char*>;
/// "16x9 in en-US", where the test runner would show the bytes of the shape and the address of the language.
inline void PrintTo(const Place& place, std::ostream* out) {
    *out << std::get<0>(place).name << " in " << std::get<1>(place);
}

/// A name as long as the name field takes, in its widest letters, for the players and rivals whom the sweeps show: a
/// name's column must hold it, or cut it short, wherever it stands.
inline constexpr std::string_view LONGEST_NAME = "WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM";

/// Long enough for opening animations and lists to come to rest.
inline constexpr double SETTLE_MS = 1200;
/// What a step may wait for: the longest of them, a check-in or a fight's start, takes a few seconds.
inline constexpr double WAIT_MS = 30'000;

class LayoutSweep : public support::Journey, public testing::WithParamInterface<Place> {
protected:
    /// One place on the way: the screen or popup looked at, and how to reach it from the one before.
    struct Stop {
        const char* name;
        std::function<bool()> reach;
        /// How long animations run before the look; shorter where what is looked at goes away by itself.
        double settleMs = SETTLE_MS;
    };

    LayoutSweep();
    /// Fails the case with every fault that its stops showed.
    void TearDown() override;

    /// Lets animations run out. Their time passes with the clock, and one frame at the end shows where they came to:
    /// each frame costs the software renderer more than all else.
    void settle(double ms = SETTLE_MS);
    /// Looks at what the stage shows, and notes each fault once, at the first stop that shows it. With
    /// QUORBITS_READ_TEXTS naming a folder, it also writes there what a player reads at the stop, beside its picture.
    void look(const std::string& stop, double settleMs = SETTLE_MS);
    /// Takes the stops in turn from where the game stands, looking at each. A stop that cannot be reached fails the
    /// test and ends the trip, since the stops after it start where it would have led; false then.
    bool visit(const std::vector<Stop>& trip);
    /// Walks each trip from the home screen, stop by stop.
    void walk(const std::vector<std::vector<Stop>>& trips);
    /// Closes the popups and goes back to the home screen, until its map takes taps.
    bool home();
    bool until(const std::function<bool()>& condition, const std::string& what);

    template <class View>
    View* open(const std::string& control) {
        game.tap(control, WAIT_MS);
        auto* view = game.waitFor<View>(WAIT_MS);
        if (view) game.waitUntil([this] { return !game.loaderShown(); }, "the loading screen to go", WAIT_MS);
        return view;
    }

    /// Taps the first tutorial part whose highlight id starts so; false when there is none.
    bool tapTheFirst(const std::string& prefix);
    /// Taps the control until its callout shows: the first tap may only take away a callout already shown.
    bool calloutOn(display::DisplayObject& origin);
    /// Until the story shows a slide that takes a tap.
    bool storyWaits();
    /// Opens the details screen of one of the player's monsters as a player does, from its card in the collection
    /// and the details button of its frame; null where a step fails.
    gui::MonsterDetailsScreen* detailsOf(const std::string& sku);
    /// Until the splash lists its downloads: a long load opens the list by itself, else a tap on the strip over the
    /// splash's bar opens it once there are rows.
    bool downloadsListed();

    support::Monkey& monkey() { return monkey_; }

private:
    const support::BundleKeys keys_;
    support::ContentWatch watch_;
    std::vector<support::LayoutFault> seen_;
    std::vector<std::string> found_;
    support::Monkey monkey_{game, *this, 1};

    /// What the case has read so far, when it reads.
    struct Reading {
        std::string file;
        support::TextRecorder recorder;
        support::BattleLogReader log{recorder};
        runtime::Json stops = runtime::Json::array();
        /// The device's notification list as the last stop found it: by id, the title and the body.
        std::map<int, std::pair<std::string, std::string>> notifications;
    };
    std::unique_ptr<Reading> reading_;
    void read(const std::string& stop);
    /// The notifications that the game scheduled since the stop before, title and body of each as the device's list
    /// shows them, traced as the texts on the stage are.
    runtime::Json newNotifications();
    /// Each form of a duration that the game's own formatting writes for waits from seconds to weeks, with one to
    /// three units in sight: a clock shows the long ones only for waits that the content may not have.
    runtime::Json durations();
    void writeReading(bool whole);
};

/// Every window shape in every language.
inline auto everywhere() {
    return testing::Combine(testing::ValuesIn(SHAPES), testing::ValuesIn(languageTags()));
}
std::string caseName(const testing::TestParamInfo<Place>& info);

}  // namespace sweep
