/*
 * Runs the splash and loading screens by sending kernel messages to a module with the loader and
 * startup commands, then moves the clock and looks at what is left on the stage. The fixture maps
 * the proxies and commands and watches for the message that the splash has gone. Most tests open a
 * splash through its command, feed it progress or state messages and read the result from the
 * screen or the value proxy. The later ones do the same with the loading screen, whose touches,
 * delayed animation and removal depend on the time that has passed.
 */
#include "gui/GUINotifications.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/splash/LoadingScreen.h"
#include "gui/components/splash/SplashScreen.h"
#include "gui/controller/core/coreCommands.h"
#include "gui/controller/startup/StartupCommands.h"
#include "gui/model/LoaderProxy.h"
#include "gui/model/ValueProxy.h"
#include "kernel/interfaces/IPushNotifications.h"
#include "kernel/trellisk.h"
#include "kernel/utils/Push.h"
#include "platform/display/MovieClip.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

class SplashScreenTest : public support::GuiFixture {
protected:
    SplashScreenTest() {
        addTexts("generic", "percent={0}%");
        module->mapProxy<ValueProxy>();
        module->mapProxy<LoaderProxy>();
        mapLoaderCommands(*module);
        mapStartupCommands(*module);
        messages->watchInside(*module, GUINotifications::SPLASH_REMOVED);
    }

    SplashScreen& showSplash(double current, double max) {
        module->run<ShowSplashScreenCommand>({.current = current, .max = max});
        frames();
        return *find<SplashScreen>();
    }

    /// The label under the bar, not the bar's own.
    static std::string labelOf(const SplashScreen& splash) {
        std::string text;
        // Walks the tree with a stack of its own. Children are pushed in order and popped from the
        // back, and each label overwrites the text before it, so the label that comes first in the
        // tree wins. Without a label the result stays empty.
        std::vector<const DisplayObject*> open{&splash};
        while (!open.empty()) {
            const DisplayObject* object = open.back();
            open.pop_back();
            if (const auto* label = dynamic_cast<const Label*>(object)) text = label->text();
            // Going on before the children are pushed leaves out everything inside the bar,
            // including its label.
            if (dynamic_cast<const ProgressBarComponent*>(object)) continue;
            if (const auto* container = dynamic_cast<const display::Container*>(object)) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return text;
    }
};

TEST_F(SplashScreenTest, ThePercentageRoundsHalvesUpAndNeedsAMaximum) {
    // The maximum is 25, so 12.4 is 49.6 percent and shows as 50%, while 12.37 is 49.48 percent
    // and shows as 49%.
    const std::pair<double, std::string> cases[] = {{5, "20%"}, {12.5, "50%"}, {12.4, "50%"}, {12.37, "49%"}};
    SplashScreen& splash = showSplash(5, 25);
    for (const auto& [current, text] : cases) {
        splash.setCurrent(current);
        EXPECT_EQ(labelOf(splash), text) << current;
    }

    // Built directly and not by the command, this splash gets no maximum. A current value of 3
    // then has nothing to be a share of, and the label stays empty.
    const auto unset = make<SplashScreen>();
    layers->loaderLayer().addChild(*unset);
    unset->validate();
    unset->setCurrent(3);
    EXPECT_EQ(labelOf(*unset), "");
}

TEST_F(SplashScreenTest, ALaterSplashCountsToOneAndGoesOnce) {
    showSplash(0, 1);
    messages->sendKernel(KernelNotifications::HIDE_SPLASH, 0.4);
    // Progress of 0.4 leaves the splash up, and the rounding lifts it to exactly 0.5.
    messages->sendKernel(KernelNotifications::ROUND_SPLASH_PROGRESS);
    EXPECT_EQ(find<SplashScreen>()->current(), 0.5);

    messages->sendKernel(KernelNotifications::HIDE_SPLASH, 0.5);
    // A further amount far beyond the maximum arrives while the splash is already on its way out.
    // It must not start a second removal, which would show as a second SPLASH_REMOVED.
    messages->sendKernel(KernelNotifications::HIDE_SPLASH, 30);
    advance(600);
    EXPECT_EQ(find<SplashScreen>(), nullptr);
    EXPECT_EQ(messages->count(GUINotifications::SPLASH_REMOVED), 1);
    EXPECT_FALSE(module->proxy<ValueProxy>().splashActive);
}

/// Local notifications of which only the tapped action matters.
class TappedNotifications final : public kernel::IPushNotifications {
public:
    bool foreground() const override { return true; }
    void setForeground(bool) override {}
    bool enabled() const override { return true; }
    void setEnabled(bool) override {}
    void init(bool) override {}
    void requestPermissionIfNeeded() override {}
    std::string add(const std::string&, int, const std::string&, const kernel::TextParameters&) override { return {}; }
    void skip(const std::string&, const std::string&) override {}
    void update(const std::string&, const std::string&, int) override {}
};

TEST_F(SplashScreenTest, ANotificationTappedBehindTheSplashIsHandledOnceTheSplashHasGone) {
    const auto notifications = make<TappedNotifications>();
    kernel::Push::setPushNotifications(trellisk::ACCESS, notifications.get());
    // The values listen for taps from their registration on.
    module->unmapProxy<ValueProxy>();
    module->mapProxy<ValueProxy>();
    messages->watch(KernelNotifications::MAP_FOCUS_ON_SPOT);
    showSplash(0, 1);

    notifications->lastAction = "spot:s_1_1_2";
    // A tap is both stored in lastAction and announced through onAction. With the splash up, the
    // announcement alone must not move the focus.
    notifications->onAction.execute(notifications->lastAction);
    EXPECT_EQ(messages->count(KernelNotifications::MAP_FOCUS_ON_SPOT), 0);

    messages->sendKernel(KernelNotifications::HIDE_SPLASH, 1.0);
    advance(600);
    EXPECT_EQ(messages->count(KernelNotifications::MAP_FOCUS_ON_SPOT), 1);
    // The part before the colon picks the kind of action and is cut off: "spot:s_1_1_2" arrives as
    // "s_1_1_2". The stored action is emptied afterwards, so the same tap is not handled again.
    EXPECT_EQ(messages->last(KernelNotifications::MAP_FOCUS_ON_SPOT), "s_1_1_2");
    EXPECT_TRUE(notifications->lastAction.empty());
    // The registration is static and would outlast this test, so it is taken back before the local
    // object goes.
    kernel::Push::setPushNotifications(trellisk::ACCESS, nullptr);
}

TEST_F(SplashScreenTest, TheSplashKnowsWhetherPacksAreBeingFetched) {
    SplashScreen& splash = showSplash(5, 25);
    // A state of 1 alone counts as fetching; 0 and -1 both end it, and a later 1 turns it on
    // again.
    for (const auto& [state, downloading] : {std::pair{1, true}, {0, false}, {1, true}, {-1, false}}) {
        messages->sendKernel(KernelNotifications::DOWN_LOAD_STATE, state);
        EXPECT_EQ(splash.downloading(), downloading) << state;
    }
}

TEST_F(SplashScreenTest, AReducedSplashHidesItsContentAndComesBackWhole) {
    const auto early = make<SplashScreen>();
    // The reduction is set before the splash is on the stage or validated, so the children have to
    // come out hidden when they are first laid out.
    early->setReduce(true);
    layers->loaderLayer().addChild(*early);
    early->validate();
    for (const auto& child : early->children()) EXPECT_FALSE(child->visible());
    // Taken away so that the search in showSplash cannot meet this splash instead of the new one.
    layers->loaderLayer().removeChild(*early, true);

    SplashScreen& splash = showSplash(5, 25);
    messages->sendKernel(KernelNotifications::REDUCE_SPLASH, true);
    // The splash is called back 200 ms after the reduction. Whatever state the children are in by
    // then, they must end visible and at an alpha of exactly 1.
    advance(200);
    messages->sendKernel(KernelNotifications::REDUCE_SPLASH, false);
    advance(600);
    for (const auto& child : splash.children()) {
        EXPECT_TRUE(child->visible());
        EXPECT_EQ(child->alpha(), 1);
    }
    screenshot("splash");
}

TEST_F(SplashScreenTest, TheLoadingScreenTakesTouchesAndShowsItsAnimationOnlyAfterHalfASecond) {
    messages->watch(KernelNotifications::LOADER_INFO);
    messages->sendKernel(KernelNotifications::REQUEST_LOADER, "test");
    frames();
    auto* screen = find<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    advance(400);
    ASSERT_NE(find<display::MovieClip>(), nullptr);
    // At 400 ms the animation exists but is still transparent; 500 ms later it has passed the half
    // second and is fully shown.
    EXPECT_EQ(find<display::MovieClip>()->alpha(), 0);

    support::tap({10, 10});
    support::moveFinger({20, 20});
    // The tap and the finger's move together yield one message, although both touch the screen.
    EXPECT_EQ(messages->count(KernelNotifications::LOADER_INFO), 1);

    advance(500);
    EXPECT_EQ(find<display::MovieClip>()->alpha(), 1);
    screenshot("loading");
    const int frame = find<display::MovieClip>()->currentFrame();
    messages->sendKernel(KernelNotifications::RELEASE_LOADER, "test");
    frames();
    EXPECT_EQ(find<LoadingScreen>(), nullptr);

    // The next loading screen goes on with the animation where this one stopped.
    messages->sendKernel(KernelNotifications::REQUEST_LOADER, "again");
    frames();
    ASSERT_NE(find<display::MovieClip>(), nullptr);
    EXPECT_EQ(find<display::MovieClip>()->currentFrame(), frame);
    messages->sendKernel(KernelNotifications::RELEASE_LOADER, "again");
    advance(200);
}

TEST_F(SplashScreenTest, ALogoutTakesAwayALoadingScreenThatHasJustComeUp) {
    // The call that the loading screen waits for is refused before the screen has shown itself whole.
    messages->sendKernel(KernelNotifications::REQUEST_LOADER, "call");
    frames();
    ASSERT_NE(find<LoadingScreen>(), nullptr);
    // No RELEASE_LOADER follows for "call", so the logout itself has to take the loading screen
    // away, even one that is up for less than the half second before its animation shows.
    messages->sendKernel(KernelNotifications::AUTO_LOGOUT, {false, "Refused", "", numbers::NOT_SET});
    advance(1000);
    EXPECT_EQ(find<LoadingScreen>(), nullptr);
    EXPECT_NE(find<AutoLogoutPopup>(), nullptr);
}

}  // namespace
}  // namespace gui
