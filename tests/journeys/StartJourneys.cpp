#include <gtest/gtest-spi.h>

#include "assets/AtlasImageLoader.h"
#include "domain/proto/common.pb.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/splash/SplashScreen.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/time/TimerVO.h"
#include "platform/display/Stage.h"
#include "platform/native/desktop/desktop.h"
#include "platform/native/desktop/systemStandIns.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Window.h"
#include "shell/Shell.h"
#include "shell/view/StartupSplash.h"
#include "support/HttpServer.h"
#include "support/journey/Journey.h"
#include "support/kernel/MessageRecorder.h"

namespace {

using support::Journey;
using support::players::afterTutorial;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

/// The shell's analytics reports of this run, in the order sent: the steps of the start up to the modules' creation
/// and the game services' outcome. The modules number their own steps from 16 on, as they come.
std::vector<std::string> startReports() {
    constexpr double FIRST_OF_THE_MODULES = 16;
    constexpr double CLIENT_CONSTRUCTED = 17;
    std::vector<std::string> lines;
    for (const auto& report : native::desktop().analytics->reports()) {
        const std::string event = report.has("event") ? report["event"].text() : std::string();
        if (event != "appStart" && event != "gameServices") continue;
        const runtime::Json& parameters = report["parameters"];
        // A gameServices report has no step number here and counts as 0, so the filter below never
        // drops it.
        const double id = event == "appStart" && parameters["id"].isNumber() ? parameters["id"].number() : 0;
        // Steps from 16 on come in no fixed order, so comparing them would make the journeys
        // depend on timing. Step 17 is the exception: 16 and 18 are dropped, 15 and 17 are kept.
        if (id >= FIRST_OF_THE_MODULES && id != CLIENT_CONSTRUCTED) continue;
        // The line is the event's name directly followed by its parameters as JSON, such as
        // appStart{"id":1,...}. The expected lines are compared as text, so the order of the keys
        // and the spacing count too.
        lines.push_back(event + parameters.dump());
    }
    return lines;
}

/// What every start reports up to its version check, followed by the rest.
std::vector<std::string> afterTheVersionCheck(const std::vector<std::string>& rest) {
    std::vector<std::string> lines{
        R"(appStart{"id":1,"step":"constructed","completed":false})",
        R"(appStart{"id":2,"step":"2D","completed":false})",
        R"(appStart{"id":3,"step":"3D","completed":false})",
        R"(appStart{"id":4,"step":"2D root Shell","completed":false})",
        R"(appStart{"id":5,"step":"game init ui","completed":false})",
        R"(appStart{"id":6,"step":"inited firebase","completed":false})",
        R"(appStart{"id":7,"step":"packed assets","completed":false})",
        R"(appStart{"id":8,"step":"init application","completed":false})",
        R"(appStart{"id":9,"step":"check version","completed":false})",
    };
    // The rest begins with step 10, the outcome of the version check, which differs from journey
    // to journey.
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

/// From a proper version on to the sign-in request, for a player whom the device's identifier signs in.
std::vector<std::string> signingInWithTheDevice(bool gameServicesTried) {
    std::vector<std::string> lines{
        R"(appStart{"id":10,"step":"version checked - proper","completed":false})",
        R"(appStart{"id":11,"step":"init game services","completed":false})",
    };
    // The outcome is reported between steps 11 and 12, and only by a start that really tried the
    // services. A start that remembers an earlier failure still reports step 11 but sends no
    // outcome, so its list is one line shorter.
    if (gameServicesTried) lines.emplace_back(R"(gameServices{"status":"false"})");
    lines.insert(lines.end(), {
                                  R"(appStart{"id":12,"step":"init device authentication","completed":false})",
                                  R"(appStart{"id":13,"step":"sign in with id","completed":false})",
                                  R"(appStart{"id":14,"step":"sign in request","completed":false})",
                              });
    return lines;
}

// Joins two lists in order. The left one is taken by value, so a named list such as SIGNED_IN is
// never changed by it. A bare braced list cannot stand as an operand of +, so a right-hand list
// written in place has to name its vector type.
std::vector<std::string> operator+(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Goes from 15 straight to 17 because startReports leaves out step 16.
const std::vector<std::string> SIGNED_IN{
    R"(appStart{"id":15,"step":"sign in success","completed":false})",
    R"(appStart{"id":17,"step":"client constructed","completed":false})",
};

// Waits for the view to appear before waiting for it to go. With the second wait alone, the
// condition would already hold before the view was made, and the reports would be read before the
// sign-in had sent them.
void waitForTheSignInToStepDown(support::Game& game) {
    game.waitFor<shell::StartupSplash>();
    game.waitUntil([&game] { return !game.find<shell::StartupSplash>(); }, "the sign-in view to step down");
}

TEST_F(Journey, StartSignsInAndHandsOverToTheSplash) {
    game.startAs(afterTutorial);
    game.waitFor<shell::StartupSplash>();
    game.screenshot("start-sign-in");

    game.waitFor<gui::SplashScreen>();
    game.screenshot("start-splash");
    // The splash can be found while the sign-in view is still on the stage, so the view's going is
    // a wait of its own, with a limit of 2000.
    game.waitUntil([this] { return !game.find<shell::StartupSplash>(); }, "the sign-in view to step down", 2000);
}

/// The sign-in view's picture and logo, as the stage shows them.
std::vector<display::Rect> splashPictures(support::Game& game) {
    // Picks the pictures by texture name: the background by its exact name, the logo by its
    // prefix, so that any variant of the logo matches.
    std::vector<display::Rect> boxes;
    for (auto* found : game.findAll([](display::DisplayObject& object) {
             const auto* picture = dynamic_cast<assets::AtlasImageLoader*>(&object);
             if (!picture ||
                 (picture->textureName() != "splash/background" && !picture->textureName().starts_with("splash/logo")))
                 return false;
             // Walks up the parents to keep only pictures inside the sign-in view. Pictures with
             // the same textures elsewhere on the stage would otherwise be counted as well.
             for (const display::DisplayObject* step = picture; step; step = step->parent()) {
                 if (dynamic_cast<const shell::StartupSplash*>(step)) return true;
             }
             return false;
         }))
        boxes.push_back(found->boundsIn(nullptr));
    return boxes;
}

/// Turned from 16:9 to 4:3 during the sign-in, the start's picture kept the height of the wider window at the bottom
/// of the taller one, under a black band as high as the difference, and the logo in that band was cut.
TEST_F(Journey, StartCoversTheWindowWithItsPictureAfterATurn) {
    // 256 by 144 is 16:9, and the later 256 by 192 is 4:3 at the same width. The window grows by
    // 48 in height alone, which is the height a picture that was not laid out again would leave
    // uncovered.
    game.window = std::pair{256, 144};
    game.startAs(afterTutorial);
    ASSERT_TRUE(game.waitFor<shell::StartupSplash>());
    runtime::window().resize(256, 192);
    // Gives the client time to lay itself out for the new size before the stage and the pictures
    // are measured.
    advance(100);
    const display::Stage& stage = *game.stage();
    const display::Rect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
    const auto boxes = splashPictures(game);
    // Must stop the journey when it fails: with no boxes found, the loop below would check nothing
    // and pass.
    ASSERT_EQ(boxes.size(), 2u) << "the picture and the logo";
    for (const display::Rect& box : boxes) {
        EXPECT_TRUE(box.intersects(whole));
        // Tells the two apart by width: what spans the stage is the picture, what is narrower is
        // the logo. The picture may reach beyond the stage, since it has to cover it, but the logo
        // must not start above the top edge.
        if (box.width >= whole.width) {
            EXPECT_LE(box.y, 0) << "the picture leaves a band at the top";
            EXPECT_GE(box.bottom(), whole.height) << "the picture leaves a band at the bottom";
        } else {
            EXPECT_GE(box.y, 0) << "the logo is cut at the top";
        }
    }
    game.screenshot("start-sign-in-turned");
}

TEST_F(Journey, StartReportsEachStepOnAFirstAndAReturningStart) {
    game.startAs(afterTutorial);
    waitForTheSignInToStepDown(game);
    // Order and number must both match, so a step that is missing, repeated or early fails the
    // journey. This first start gives 9 lines up to the version check, 6 for signing in with the
    // device and 2 for the success, 17 in all; the restart below gives 16.
    EXPECT_THAT(startReports(), ElementsAreArray(afterTheVersionCheck(signingInWithTheDevice(true) + SIGNED_IN)));

    // The game services are not tried again once they have failed.
    game.restart();
    waitForTheSignInToStepDown(game);
    EXPECT_THAT(startReports(), ElementsAreArray(afterTheVersionCheck(signingInWithTheDevice(false) + SIGNED_IN)));
}

TEST_F(Journey, StartTakesAReturningPlayerHome) {
    game.startAs(afterTutorial);
    game.waitForScreen("home");
    // The home screen can be the active one while the splash still covers it, so the journey waits
    // for both.
    game.waitUntil([this] { return !game.find<gui::SplashScreen>(); }, "the splash to go");
    game.screenshot("start-home");
    EXPECT_THAT(server.callNames(), Contains("UserService/bootstrap"));
}

TEST_F(Journey, StartWaitsForEveryModuleOnce) {
    // Watches before the start, because the first progress is reported while the modules are still
    // joining.
    const auto messages = make<support::MessageRecorder>();
    messages->watch(kernel::KernelNotifications::RESPONSE_PHASE_PROGRESS,
                    kernel::KernelNotifications::SYSTEM_STARTUP_DONE);
    game.startAs(afterTutorial);
    game.waitForScreen("home");
    game.waitUntil([this] { return !game.find<gui::SplashScreen>(); }, "the splash to go");

    // Shell, net, impact, engine and interface join in that order; only the net side and the interface finish later.
    const std::vector<double> expected{1, 0.5, 2.0 / 3, 0.75, 0.6, 0.6, 0.8, 1};
    // The values read as modules finished over modules joined: 1/1, 1/2, 2/3, 3/4 and 3/5 while
    // the five join, then 3/5 again, 4/5 and 5/5. Progress therefore falls at times, and the 1 at
    // the very beginning does not mean that the start is done.
    const std::vector<double> progress = messages->payloads(kernel::KernelNotifications::RESPONSE_PHASE_PROGRESS);
    // Guards the loop below, which reads progress by the index of the expected list.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t report = 0; report < expected.size(); ++report) {
        EXPECT_DOUBLE_EQ(progress[report], expected[report]) << report;
    }
    // Progress reaches 1 twice, at the first module and at the last, yet the end of the start may
    // be announced only once.
    EXPECT_EQ(messages->count(kernel::KernelNotifications::SYSTEM_STARTUP_DONE), 1);
    messages->dispose();
}

TEST_F(Journey, StartASecondTimeDownloadsNothing) {
    bool downloaded = false;
    const auto untilHome = [this, &downloaded] {
        // The download view is there for only part of the start, so each look at the condition
        // also checks for it, and the flag stays set once it was seen.
        downloaded = downloaded || game.findAnywhere<gui::FileDownloadComponent>() != nullptr;
        // The shell is tested before its screen layer is used, since the condition may be looked
        // at when there is no shell.
        return game.shell() && game.shell()->screenLayer().activeScreenID() == "home" &&
               !game.find<gui::SplashScreen>();
    };
    game.startAs(afterTutorial);
    game.waitUntil(untilHome, "the home screen of the first start");
    // Shows that the condition does notice a download. Without this, the check after the restart
    // would pass even if the view could never be found.
    EXPECT_TRUE(downloaded);

    game.restart();
    // Clears what the first start left in the flag, so that it speaks for the second start alone.
    downloaded = false;
    game.waitUntil(untilHome, "the home screen of the second start");
    EXPECT_FALSE(downloaded);
    game.screenshot("start-again-home");
}

TEST_F(Journey, StartWithAHalfWrittenUniverseFetchesItsPackAgainAndGoesOnToTheMap) {
    // The first message names the damaged file, the second the pack it belongs to: the repair
    // fetches the pack, not the single file.
    log.expect("asset file is damaged: app-storage:/data/xml/universe.xml");
    log.expect("'xml/universe.xml' is damaged, so the pack bootstrap is fetched again");
    const auto atHome = [this] {
        return game.shell() && game.shell()->screenLayer().activeScreenID() == "home" &&
               !game.find<gui::SplashScreen>();
    };
    game.startAs(afterTutorial);
    game.waitUntil(atHome, "the home screen of the first start");
    // Read after the first start, which has put the file into the storage. This text serves both
    // to make the damaged half and to check the repair.
    const runtime::File universe = runtime::File::inStorage("data/xml/universe.xml");
    const std::string intact = universe.read().value_or("");
    ASSERT_FALSE(intact.empty());
    // As a power loss leaves a file whose pages were not all on the disk.
    writeStorageFile(universe.path(), intact.substr(0, intact.size() / 2));

    game.restart();
    int downloadingTurns = 0;
    game.waitUntil(
        [&] {
            // The counter rises only on turns that show the download view, because && skips it
            // otherwise. The picture is taken on the third such turn and only once, as the count
            // then moves past 3.
            if (game.findAnywhere<gui::FileDownloadComponent>() && ++downloadingTurns == 3) {
                game.screenshot("start-repairs-damaged-content");
            }
            return atHome();
        },
        "the home screen of the start that finds the damage");
    EXPECT_GT(downloadingTurns, 0) << "No download screen was shown.";
    // The file must match the text of the first start in full, so reaching home with the damaged
    // half still on the disk would not pass.
    EXPECT_EQ(universe.read(), intact);
}

TEST_F(Journey, StartInTheBackgroundQuietsTheClientAndTimersCatchUp) {
    game.startAs(afterTutorial);
    game.waitForScreen("home");
    game.waitUntil([this] { return !game.find<gui::SplashScreen>(); }, "the splash to go");
    const auto wait = kernel::TimerVO::countdown(600);
    advance(1000);
    // Later counts are compared with this one rather than with 600, so the check does not depend
    // on when the countdown first ticked.
    const int before = wait->count();

    // Stage and sound are checked with no time passing in between: going to the background has to
    // take effect at once.
    runtime::setActive(false);
    EXPECT_FALSE(game.stage()->isStarted());
    EXPECT_TRUE(kernel::SoundManager::instance().background());
    skip(120'000);
    runtime::setActive(true);
    advance(1000);

    EXPECT_TRUE(game.stage()->isStarted());
    EXPECT_FALSE(kernel::SoundManager::instance().background());
    // 120 seconds in the background and 1 second after the return make 121. A count of 599 before
    // would now be 478; a timer that stood still in the background would have lost only 1.
    EXPECT_EQ(wait->count(), before - 121);
    game.screenshot("start-back-from-background");
}

TEST_F(Journey, StartSignsInWithTheGameServicesAccountWhenThereIsOne) {
    native::DesktopGameServices& games = *native::desktop().gameServices;
    games.supported = true;
    games.account = native::Player{.id = "account-7", .displayName = "Ada & Bo"};
    game.startAs(afterTutorial);
    game.waitFor<gui::SplashScreen>();

    EXPECT_THAT(traces, Contains(HasSubstr("GameServices initialized")));
    // The fallback is true, so a missing entry fails this check as well: the start must have
    // stored false.
    EXPECT_FALSE(runtime::KeyValueStore::open("quorbits").get("gameServicesDisabled").boolean(true));
    EXPECT_TRUE(game.shell()->login()->connected);
    waitForTheSignInToStepDown(game);
    // Step number 12 comes twice on this path, once for the services' success and once for the
    // sign-in with them. No device authentication is begun, and the reports go on with 13.
    EXPECT_THAT(startReports(),
                ElementsAreArray(afterTheVersionCheck({
                                     R"(appStart{"id":10,"step":"version checked - proper","completed":false})",
                                     R"(appStart{"id":11,"step":"init game services","completed":false})",
                                     R"(appStart{"id":12,"step":"game services success","completed":false})",
                                     R"(appStart{"id":12,"step":"signed in to game services","completed":false})",
                                     R"(gameServices{"status":"true"})",
                                     R"(appStart{"id":13,"step":"sign in with id","completed":false})",
                                     R"(appStart{"id":14,"step":"sign in request","completed":false})",
                                 }) +
                                 SIGNED_IN));
}

TEST_F(Journey, StartWithAGameServiceThatYieldsNoPlayerSignsInWithTheDevice) {
    native::DesktopGameServices& games = *native::desktop().gameServices;
    // The services are supported but have no account set, so the attempt ends without a player.
    games.supported = true;
    log.expect("Could not get player from game services!");
    game.startAs(afterTutorial);
    waitForTheSignInToStepDown(game);

    EXPECT_FALSE(game.shell()->login()->connected);
    // Written out instead of using signingInWithTheDevice, because this path reports an additional
    // step 12 before the services' outcome. After that outcome the steps are those of any sign-in
    // with the device.
    EXPECT_THAT(
        startReports(),
        ElementsAreArray(afterTheVersionCheck({
                             R"(appStart{"id":10,"step":"version checked - proper","completed":false})",
                             R"(appStart{"id":11,"step":"init game services","completed":false})",
                             R"(appStart{"id":12,"step":"signed in with device authentication","completed":false})",
                             R"(gameServices{"status":"false"})",
                             R"(appStart{"id":12,"step":"init device authentication","completed":false})",
                             R"(appStart{"id":13,"step":"sign in with id","completed":false})",
                             R"(appStart{"id":14,"step":"sign in request","completed":false})",
                         }) +
                         SIGNED_IN));
}

TEST_F(Journey, StartRemembersThatTheGameServicesFailed) {
    native::DesktopGameServices& games = *native::desktop().gameServices;
    games.supported = true;
    // Here the sign-in itself fails, unlike the journey before, where it yields no player.
    games.signInOutcome = native::DesktopGameServices::Outcome::Failure;
    game.startAs(afterTutorial);
    game.waitFor<gui::SplashScreen>();
    EXPECT_FALSE(game.shell()->login()->connected);

    game.restart();
    game.waitFor<gui::SplashScreen>();
    // The trace of the second start shows that the failure was kept across the restart.
    EXPECT_THAT(traces, Contains(HasSubstr("GameServices gameServicesDisabled: true")));
}

TEST_F(Journey, StartWithASessionThatTheServerRefusesLogsThePlayerOut) {
    // The sign-in request still succeeds; the session is refused only when the client makes its
    // bootstrap call.
    server.injectFault(devserver::Fault::error(domain::INVALID_SESSION), "UserService/bootstrap");
    // Announces the logout and the call that brings it. A logout that was not announced fails the
    // journey, as the next one shows.
    game.logouts.expect("UserService/bootstrap");
    game.startAs(afterTutorial);
    game.waitUntil([this] { return game.find("Oh no!"); }, "the notice of the automatic logout");
    advance(1000);
    game.screenshot("start-invalid-session");
    // An empty id means that no screen was opened behind the notice.
    EXPECT_EQ(game.shell()->screenLayer().activeScreenID(), "");
}

// The same refusal, which this journey does not ask for, fails it, and the failure names the call whose reply brought
// the logout.
TEST_F(Journey, StartFailsOnALogoutThatItDidNotAskForAndNamesTheCall) {
    server.injectFault(devserver::Fault::error(domain::INVALID_SESSION), "UserService/bootstrap");
    // Passes only if the block raises exactly one non-fatal failure that contains the given text.
    // The wait for the notice belongs inside the block, so that the logout, and with it the
    // failure, happens before the block ends.
    EXPECT_NONFATAL_FAILURE(
        {
            game.startAs(afterTutorial);
            game.waitUntil([this] { return game.find("Oh no!"); }, "the notice of the automatic logout");
        },
        "logged out after the game call UserService/bootstrap");
    EXPECT_EQ(game.logouts.seen().size(), 1U);
}

TEST_F(Journey, StartSignsInWithTheWholeIdentifierAndLogsOnlyTheServer) {
    // Sent as it stands, this identifier would cut the address short and bring its own time offset.
    writeStorageFile("private/device-id", "tester&tO=3600#rest");
    game.startAs(afterTutorial);
    game.waitFor<gui::SplashScreen>();

    // Had the identifier gone into the address as it stands, its tO=3600 would have been read as a
    // parameter and the offset would be 3600.
    EXPECT_EQ(server.player().utcOffset, 0);
    // The local name hides the fixture's server even within its own initializer, hence
    // this->server for the port.
    const std::string server = fmt::format("sign in to http://127.0.0.1:{}", this->server.port());
    EXPECT_THAT(traces, Contains(HasSubstr(server)));
    // The letters before the & look the same whether or not the identifier is escaped, so
    // searching for them finds it in either form.
    EXPECT_THAT(traces, Not(Contains(HasSubstr("tester"))));
}

TEST_F(Journey, StartOfAnOutdatedVersionOffersTheUpdateAndGoesNoFurther) {
    runtime::device().applicationVersion = "0.9.0";
    game.startAs(afterTutorial);
    game.waitUntil([this] { return game.find("Yes, please!"); }, "the update dialog");
    game.screenshot("start-update-needed");
    EXPECT_NE(game.find("Your version of Quorbits is not up to date."), nullptr);
    // The version is checked before any game call, so the server must have heard none.
    EXPECT_THAT(server.callNames(), testing::IsEmpty());

    game.tap("Yes, please!");
    EXPECT_THAT(openedUrls, Contains(HasSubstr("com.kavro.quorbits")));
    EXPECT_EQ(game.find<gui::SplashScreen>(), nullptr);
    EXPECT_EQ(game.find("Yes, please!"), nullptr);
    EXPECT_FALSE(runtime::exitRequested());
    // The list ends with step 10, the only one in these lists marked as completed: the start is
    // over at this point, even after the tap.
    EXPECT_THAT(startReports(),
                ElementsAreArray(afterTheVersionCheck(
                    {R"(appStart{"id":10,"step":"version checked - update needed","completed":true})"})));
}

TEST_F(Journey, StartRetriesTheVersionCheckWhenThePlayerAsks) {
    // A content server of its own, which fails once and then answers.
    support::HttpServer versions;
    versions.serveOnce("/latest/appVersion.txt", {.status = 503});
    versions.serve("/latest/appVersion.txt", {.body = "android=1.0.0"});
    // Sends the version check to this server instead of the usual one. It has to be set before the
    // start, which reads the version early.
    game.settings["configUrl"] = versions.url("/");

    game.startAs(afterTutorial);
    game.waitUntil([this] { return game.find("Retry"); }, "the network dialog");
    EXPECT_NE(game.find("Network required"), nullptr);
    game.screenshot("start-version-check-failed");
    EXPECT_EQ(game.find<gui::SplashScreen>(), nullptr);

    game.tap("Retry");
    game.waitFor<gui::SplashScreen>();
    // One request for the failed check and one for the retry: the client neither repeats the check
    // by itself nor asks again after the good answer.
    EXPECT_EQ(versions.requestedPaths().size(), 2U);
}

TEST_F(Journey, StartSendsTheSameSignInAgainAfterAFailure) {
    support::HttpServer signIn;
    // Answers every request with an error, so the retry fails as well and the dialog comes back.
    signIn.serve("/auth", {.status = 500});
    game.settings["authUrl"] = signIn.url("/auth?id={0}&lang={1}");

    game.startAs(afterTutorial);
    game.waitUntil([this] { return game.find("Unable to sign in!"); }, "the sign-in dialog");
    game.screenshot("start-sign-in-failed");
    game.tap("Retry");
    // The tap closes the dialog. The client's own dialog, not the server's count, tells that the second answer has
    // come: the server counts the request before the client has heard its answer, or after, as the machine has it.
    game.waitUntil([this] { return game.find("Unable to sign in!"); }, "the sign-in dialog again");
    EXPECT_EQ(signIn.requestedPaths().size(), 2U);
    EXPECT_EQ(game.find<gui::SplashScreen>(), nullptr);
    // The retry goes back to step 14 and not to 12 or 13: the request is sent again without a new
    // device authentication or another try at the game services. Each of the two requests is
    // followed by its own failed step 15.
    EXPECT_THAT(
        startReports(),
        ElementsAreArray(afterTheVersionCheck(signingInWithTheDevice(true) +
                                              std::vector<std::string>{
                                                  R"(appStart{"id":15,"step":"sign in failed","completed":false})",
                                                  R"(appStart{"id":14,"step":"sign in request","completed":false})",
                                                  R"(appStart{"id":15,"step":"sign in failed","completed":false})",
                                              })));
}

}  // namespace
