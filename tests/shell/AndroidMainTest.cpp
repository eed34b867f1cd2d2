/*
 * Starts the Android shell on simulated time and checks its choice of GPU profile, including the
 * retries and the exit when no profile works. The other tests set a device kind and a window size,
 * build the scale factor manager on a stage, and check the stage's size, its view port and the art
 * scale that follow. Device and window are shared by the whole process, so each case sets them
 * before it makes the manager.
 */
#include "assets/Scale.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"
#include "shellAndroid/AndroidMain.h"
#include "shellAndroid/TindercragScreenDensityScaleFactorManager.h"
#include "support/kernel/KernelFixture.h"

namespace {

using shellAndroid::TindercragScreenDensityScaleFactorManager;
using testing::Contains;
using testing::HasSubstr;

class AndroidMainTest : public support::KernelFixture {};

TEST_F(AndroidMainTest, ADeviceWithoutAUsableProfileEndsWithAFailureAndSaysWhy) {
    gpu::Surface::instance().setUnsupportedProfiles({"baselineExtended", "baseline", "baselineConstrained"});
    const auto application = make<shellAndroid::AndroidMain>();
    // With a tenth of a second between tries, 1000 ms leave room for all three profiles to fail.
    advance(1000);

    EXPECT_TRUE(runtime::exitRequested());
    EXPECT_EQ(runtime::exitStatus(), 1);
    EXPECT_THAT(traces, Contains(HasSubstr("baselineConstrained")));
    EXPECT_EQ(application->viewport(), nullptr);
    EXPECT_EQ(application->stage(), nullptr);
}

TEST_F(AndroidMainTest, AWeakerProfileIsTriedATenthOfASecondAfterAFailure) {
    gpu::Surface::instance().setUnsupportedProfiles({"baselineExtended"});
    log.allow("cannot read the font");  // The package is empty.
    const auto application = make<shellAndroid::AndroidMain>();
    // 50 ms is too early for the second try; the next 100 ms pass the mark of a tenth of a second.
    advance(50);
    EXPECT_EQ(application->viewport(), nullptr);
    advance(100);

    ASSERT_NE(application->viewport(), nullptr);
    EXPECT_THAT(traces, Contains("[android] GPU profile baseline"));
    EXPECT_FALSE(runtime::exitRequested());
}

TEST_F(AndroidMainTest, TheScaleFactorFollowsTheDensityBuckets) {
    // 279 and 280, and 559 and 560, stand on the two sides of a threshold; 100 and 800 show that
    // the factor stays within 1 and 3.
    const std::pair<double, double> cases[] = {{100, 1}, {160, 1}, {279, 1}, {280, 2}, {559, 2}, {560, 3}, {800, 3}};
    for (const auto& [dpi, factor] : cases) {
        EXPECT_EQ(TindercragScreenDensityScaleFactorManager::scaleForDensity(dpi), factor) << dpi;
    }
}

TEST_F(AndroidMainTest, TheStageKeepsItsHeightAndTakesTheWindowsShape) {
    struct Case {
        runtime::Device::Kind kind;
        int width, height;
        double stageWidth, stageHeight, viewPortWidth;
    };
    // For the first phone, 1080 / 250 gives a scale of 4.32 and 1920 / 4.32 = 444.4, which becomes
    // 446. The view port is then 446 * 4.32 = 1926.72 wide, a little more than the window. The
    // other two divide evenly.
    const Case cases[] = {
        {runtime::Device::Kind::Phone, 1920, 1080, 446, 250, 1926.72},
        {runtime::Device::Kind::Tablet, 2048, 1536, 400, 300, 2048},
        {runtime::Device::Kind::Phone, 1000, 500, 500, 250, 1000},
    };
    for (const Case& each : cases) {
        runtime::device().kind = each.kind;
        runtime::window().resize(each.width, each.height);
        // The stage starts at 1 x 1, so the sizes below can come only from making the manager.
        const auto stage = make<display::Stage>(1, 1);
        make<TindercragScreenDensityScaleFactorManager>(*stage);

        EXPECT_EQ(stage->stageWidth(), each.stageWidth) << each.width;
        EXPECT_EQ(stage->stageHeight(), each.stageHeight) << each.width;
        EXPECT_NEAR(stage->viewPort().width, each.viewPortWidth, 1e-9) << each.width;
        EXPECT_EQ(stage->viewPort().height, each.height);
        stage->dispose();
    }
}

TEST_F(AndroidMainTest, ALargeTabletGetsTheLargestArtAndTheDesktopTheSmallest) {
    runtime::device().kind = runtime::Device::Kind::Tablet;
    runtime::window().resize(2560, 1600);
    const auto stage = make<display::Stage>(1, 1);
    EXPECT_EQ(make<TindercragScreenDensityScaleFactorManager>(*stage)->scaleFactor(), 3);

    runtime::device().kind = runtime::Device::Kind::Desktop;
    // Same stage and same window: only the device kind differs, so it decides the factor here and
    // not the size.
    EXPECT_EQ(make<TindercragScreenDensityScaleFactorManager>(*stage)->scaleFactor(), 1);
    // The factor that the assets use must be 1 as well, although a manager with factor 3 was made
    // before.
    EXPECT_EQ(assets::Scale::FACTOR(), 1);
    stage->dispose();
}

}  // namespace
