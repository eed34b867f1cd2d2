/*
 * Plays stories in a small module and follows them from the opening message to the removal of the
 * screen. A test builds a story from short slide records, shows it, taps through it and compares
 * the reported steps, the picture, the bubble and the messages to the splash and loader. Stories
 * with pictures wait for an atlas and blend between slides, so their tests must move the clock and
 * look the screen up again; stories without pictures react within the tap. A separate test reads
 * the pixels of a built picture and checks what the different screen shapes cut off.
 */
#include "gui/GUINotifications.h"
#include "gui/components/story/StoryScreen.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/LayerMediators.h"
#include "gui/view/story/storyCommands.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "platform/gpu/Bitmap.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::SetStepVO;

class StoryModule final : public mvc::Module {
public:
    explicit StoryModule(DisplayLayers& layers) : Module("MODULE_STORY"), layers_(layers) {}

private:
    void onInit() override {
        // The tests send through the kernel, so the module joins that scope to hear SHOW_STORY and
        // the answers that come later.
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<TutorialScreenMediator>(layers_->tutorialLayer());
        mapStoryCommands(*this);
    }

    Ref<DisplayLayers> layers_;
};

// A slide's number also picks its texts, so slide 1 takes title_1 and description_1. An empty
// showOnlyConfig means that the slide has no condition.
struct Slide {
    int id;
    bool bkg = false;
    std::string showOnlyConfig;
};

class StoryScreenTest : public support::GuiFixture {
protected:
    // The bubble's expected positions below rest on this stage of 480 by 270. The texts leave out
    // title_3 on purpose for the case of a slide without a title.
    StoryScreenTest() : GuiFixture(480, 270) {
        addTexts("stories_Intro",
                 "title_1=Orbis\ndescription_1=Far out among the stars<br>circles a small world.\n"
                 "title_2=The Quorbits\ndescription_2=It is home to the Quorbits.\n"
                 "description_3=One night the sky tore open.");
        messages->watch(KernelNotifications::SET_STORY_STEP, KernelNotifications::STORY_HIDDEN,
                        KernelNotifications::REDUCE_SPLASH, KernelNotifications::ENABLE_LOADER,
                        KernelNotifications::RELEASE_LOADER, KernelNotifications::REQUEST_TUTORIAL_STATES);
    }

    Ref<kernel::StoryVO> story(const std::string& trigger, const std::vector<Slide>& slides) {
        auto made = make<kernel::StoryVO>("Intro", trigger, 0, "");
        kernel::StoryVO::Slides built;
        for (const auto& [id, bkg, condition] : slides) {
            auto slide = make<kernel::StorySlideVO>("Intro", id);
            slide->bkg = bkg;
            slide->showOnlyConfig = condition;
            built.push_back(slide);
        }
        made->setup(built);
        return made;
    }

    // Returns null while the pictures' atlas is still loading; a test with pictures has to advance
    // the clock and find the screen again. The message carries a plain pointer, so the caller
    // keeps the story alive.
    StoryScreen* show(kernel::StoryVO& story) {
        messages->sendKernel(KernelNotifications::SHOW_STORY, &story);
        advance(0);
        return find<StoryScreen>();
    }

    // Holds the steps since the start of the test in the order sent, so a comparison also catches
    // a step that is reported twice.
    std::vector<int> steps() const {
        std::vector<int> found;
        for (const auto& step : messages->payloads(KernelNotifications::SET_STORY_STEP)) found.push_back(step.step);
        return found;
    }

    bool storyActive() const { return module_->proxy<ValueProxy>().storyActive; }

    // Members are initialised after the base class and before the constructor's body, so the
    // layers exist by now, and the module is in place when the body adds texts and watches
    // messages.
    Ref<StoryModule> module_ = make<StoryModule>(*layers);
};

TEST_F(StoryScreenTest, TheIntroFadesThroughItsPicturesOverAReducedSplashAndTakesTapsOnlyBetweenBlends) {
    const auto intro = story("SYSTEM_START", {{1, true}, {2, true}, {3, true}});
    auto* screen = show(*intro);
    // The splash is reduced and the story marked active at once, before the atlas has arrived and
    // a screen can be seen.
    EXPECT_EQ(messages->payloads(KernelNotifications::REDUCE_SPLASH), std::vector<bool>{true});
    EXPECT_TRUE(storyActive());
    advance(100);  // The pictures' atlas loads first.
    screen = find<StoryScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(messages->payloads(KernelNotifications::ENABLE_LOADER), std::vector<bool>{false});
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "story");
    EXPECT_EQ(steps(), std::vector<int>{1});

    // The first picture fades in through black; a tap meanwhile is lost.
    EXPECT_GT(screen->block(), 0);
    tapOn(*screen);
    advance(1000);
    // The block is above 0 during a blend and back at 0 when it ends, which is when taps count
    // again. The steps still read 1, so the early tap was dropped and not saved up.
    EXPECT_EQ(screen->block(), 0);
    EXPECT_EQ(screen->picture(), "story_Intro/slide_1");
    EXPECT_EQ(steps(), std::vector<int>{1});
    EXPECT_EQ(screen->bubble().description(), "Far out among the stars\ncircles a small world.");
    const Rect bubble = screen->bubble().boundsIn(screen);
    EXPECT_DOUBLE_EQ(bubble.x, 20);
    // The bubble's lower edge stands 10 above the stage's bottom of 270, and it has no arrow.
    EXPECT_DOUBLE_EQ(bubble.y + bubble.height, 260);
    EXPECT_EQ(screen->bubble().arrowDirection(), "");
    screenshot("story-intro");

    tapOn(*screen);
    advance(1000);
    EXPECT_EQ(screen->picture(), "story_Intro/slide_2");
    tapOn(*screen);
    advance(1000);
    tapOn(*screen);
    // The tap on the last slide reports the end, sends STORY_HIDDEN and clears the active flag
    // immediately, while the screen itself stays for its fade. Code that waits for STORY_HIDDEN
    // therefore runs with the screen still up.
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, SetStepVO::FINISHED}));
    EXPECT_EQ(messages->count(KernelNotifications::STORY_HIDDEN), 1);
    EXPECT_FALSE(storyActive());
    EXPECT_NE(find<StoryScreen>(), nullptr) << "the last picture fades out first";
    advance(1000);
    EXPECT_EQ(find<StoryScreen>(), nullptr);
    // Each message that holds something back needs its counterpart: the splash is reduced and
    // restored, the loader disabled and enabled.
    EXPECT_EQ(messages->payloads(KernelNotifications::REDUCE_SPLASH), (std::vector<bool>{true, false}));
    EXPECT_EQ(messages->payloads(KernelNotifications::ENABLE_LOADER), (std::vector<bool>{false, true}));
}

TEST_F(StoryScreenTest, AStoryWithoutPicturesTalksUnderTheTopEdgeAndEndsWithoutAFade) {
    const auto plain = story("MAP_STAGE_UNLOCKED", {{1}, {2}});
    auto* screen = show(*plain);
    ASSERT_NE(screen, nullptr) << "no atlas to wait for";
    EXPECT_EQ(messages->count(KernelNotifications::REDUCE_SPLASH), 0);
    EXPECT_EQ(screen->block(), 0);
    screen->validate();
    const Rect bubble = screen->bubble().boundsIn(screen);
    EXPECT_DOUBLE_EQ(bubble.x, 10);
    // Without a picture the bubble hangs near the top, at 10 and 30, with its arrow pointing up.
    EXPECT_DOUBLE_EQ(bubble.y, 30);
    EXPECT_EQ(screen->bubble().arrowDirection(), "up");
    EXPECT_EQ(screen->bubble().title(), std::optional<std::string>("Orbis"));

    tapOn(*screen);
    // No time passes between the taps, since a change without a picture blocks nothing.
    EXPECT_EQ(screen->bubble().title(), std::optional<std::string>("The Quorbits"));
    tapOn(*screen);
    EXPECT_EQ(find<StoryScreen>(), nullptr);
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, SetStepVO::FINISHED}));
}

TEST_F(StoryScreenTest, TwoSlidesWithOnePictureChangeOnlyTheBubble) {
    // Only slide 1 has a picture. Going to slide 2 changes "story_Intro/slide_1" to none and
    // blends; going to slide 3 compares none with none, so the text changes at once.
    const auto same = story("MAP_STAGE_UNLOCKED", {{1, true}, {2, false}, {3, false}});
    auto* screen = show(*same);
    advance(1000);
    screen = find<StoryScreen>();
    ASSERT_NE(screen, nullptr);
    tapOn(*screen);
    EXPECT_GT(screen->block(), 0) << "from a picture to none is a change";
    advance(1000);
    EXPECT_EQ(screen->picture(), "");
    tapOn(*screen);
    EXPECT_EQ(screen->block(), 0);
    EXPECT_EQ(screen->bubble().description(), "One night the sky tore open.");
    EXPECT_EQ(screen->bubble().title(), std::nullopt) << "slide 3 has no title";
}

TEST_F(StoryScreenTest, ASlideWhoseConditionFailsIsReportedAndSkipped) {
    // Slide 2 alone has a condition, so one request for the tutorial states is expected. Its step
    // is reported before the answer is known.
    const auto checked = story("MAP_STAGE_UNLOCKED", {{1}, {2, false, "stage:1_1_3|stars:3"}, {3}});
    auto* screen = show(*checked);
    ASSERT_NE(screen, nullptr);
    tapOn(*screen);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 1);
    tapOn(*screen);  // Nothing turns over while the answer is awaited.
    EXPECT_EQ(steps(), (std::vector<int>{1, 2}));

    // An empty list of states meets no condition, so the story goes on to slide 3 without another
    // tap.
    const auto none = make<kernel::TutorialStatesVO>(std::vector<Ref<kernel::TutorialStateVO>>{});
    messages->sendKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES, none.get());
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(screen->bubble().description(), "One night the sky tore open.");
}

TEST_F(StoryScreenTest, TheEndStaysDarkWhileATutorialPreparesItsLocation) {
    const auto intro = story("MAP_STAGE_UNLOCKED", {{1, true}});
    show(*intro);
    advance(1000);
    auto* screen = find<StoryScreen>();
    ASSERT_NE(screen, nullptr);
    // The tutorial that the story's end starts asks for its stage before the closing begins.
    messages->sendKernel(KernelNotifications::REQUEST_LOADER, kernel::LoaderRequest("tutorial-location", true));
    tapOn(*screen);
    // Five seconds are far more than the one second that a closing takes elsewhere. The screen
    // outlasts them because the request for "tutorial-location" is still open.
    advance(5000);
    ASSERT_EQ(find<StoryScreen>(), screen);
    EXPECT_TRUE(screen->waitForHide());

    messages->sendKernel(KernelNotifications::RELEASE_LOADER, std::string("tutorial-location"));
    // The release starts the closing but does not remove the screen; that takes the following
    // second.
    EXPECT_NE(find<StoryScreen>(), nullptr);
    advance(1000);
    EXPECT_EQ(find<StoryScreen>(), nullptr);
}

// A picture covers the screen, so each shape loses strips of it: the sides at 4:3, the top and bottom at 20:9. The
// wild creatures of the intro, drawn in the warm colours of fire and air among cool hills and sky, stand clear of them.
TEST(StoryArtTest, TheIntroCreaturesStandInsideWhatEveryShapeShows) {
    const gpu::Bitmap slide = support::builtTexture("story_Intro/slide_4");
    const int width = slide.width();
    const int height = slide.height();
    // Half of the width that a 4:3 screen cuts, and below it half of the height that a 20:9 screen
    // cuts. A picture of 1920 by 1080 would lose 240 on each side and 108 at the top and bottom.
    const int side = (width - height * 4 / 3) / 2;
    const int band = (height - width * 9 / 20) / 2;
    // Both strips must exist. With no strips the loop would skip every pixel and find nothing warm
    // whatever the picture shows.
    ASSERT_GT(side, 0);
    ASSERT_GT(band, 0);
    int warm = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Skips the middle that every shape shows, so the count covers just the strips that
            // some shape cuts.
            if (x >= side && x < width - side && y >= band && y < height - band) continue;
            const std::uint32_t argb = slide.pixel(x, y);
            const unsigned red = (argb >> 16) & 0xFFU;
            const unsigned green = (argb >> 8) & 0xFFU;
            const unsigned blue = argb & 0xFFU;
            // Strong red, some green and little blue make a warm pixel: 255, 140, 0 counts, while
            // white fails on its blue.
            if (red > 200 && green > 90 && blue < 110) ++warm;
        }
    }
    EXPECT_EQ(warm, 0) << "pixels of a creature where a shape cuts the picture";
}

}  // namespace
}  // namespace gui
