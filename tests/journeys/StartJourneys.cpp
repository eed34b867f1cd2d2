#include "gui/components/splash/SplashScreen.h"
#include "shell/view/GameServicesInit.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;

TEST_F(Journey, StartSignsInAndHandsOverToTheSplash) {
    game.startAs(afterTutorial);
    game.waitFor<shell::GameServicesInit>();
    game.screenshot("start-sign-in");

    game.waitFor<gui::SplashScreen>();
    game.screenshot("start-splash");
    game.waitUntil([this] { return !game.find<shell::GameServicesInit>(); }, "the sign-in view to step down", 2000);
}

}  // namespace
