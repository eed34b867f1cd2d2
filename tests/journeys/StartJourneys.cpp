#include "gui/components/splash/SplashScreen.h"
#include "shell/view/GameServicesInit.h"
#include "support/journey/Journey.h"

namespace {

using support::Journey;
using support::players::afterTutorial;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST_F(Journey, StartSignsInAndHandsOverToTheSplash) {
    game.startAs(afterTutorial);
    game.waitFor<shell::GameServicesInit>();
    game.screenshot("start-sign-in");

    game.waitFor<gui::SplashScreen>();
    game.screenshot("start-splash");
    game.waitUntil([this] { return !game.find<shell::GameServicesInit>(); }, "the sign-in view to step down", 2000);
}

TEST_F(Journey, StartSignsInWithTheWholeIdentifierAndLogsOnlyTheServer) {
    // Sent as it stands, this identifier would cut the address short and bring its own time offset.
    writeStorageFile("private/device-id", "tester&tO=3600#rest");
    game.startAs(afterTutorial);
    game.waitFor<gui::SplashScreen>();

    EXPECT_EQ(server.player().utcOffset, 0);
    const std::string server = fmt::format("sign in to http://127.0.0.1:{}", this->server.port());
    EXPECT_THAT(traces, Contains(HasSubstr(server)));
    EXPECT_THAT(traces, Not(Contains(HasSubstr("tester"))));
}

}  // namespace
