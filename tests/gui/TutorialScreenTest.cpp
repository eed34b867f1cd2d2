/*
 * Drives the tutorial screen with kernel messages and simulated touches, and checks what it shows
 * and which messages come back. The fixture's tutorial() builds the slides, button() puts a
 * control on the interaction layer and registers it under the name that the slides use, and show()
 * sends the tutorial off and looks for its screen. The constructor has the outgoing messages
 * watched, so steps() can give the reported step numbers in the order of sending. The last test
 * stands apart from that fixture: it compares built texts with the labels that they name, one
 * language after the other.
 */
#include "gui/GUINotifications.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/generic/combat/CombatEffectProvider.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/LayerMediators.h"
#include "gui/view/tutorial/TutorialMediator.h"
#include "gui/view/tutorial/tutorialCommands.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/messages/worldMessages.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/vo/quest/SetStepVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::SetStepVO;

// Holds what a tutorial needs to run: the shared kernel scope, a ValueProxy, the mediator of the
// screen and the tutorial commands. The fixture keeps it in module_ and reads the proxy through
// it.
class TutorialModule final : public mvc::Module {
public:
    explicit TutorialModule(DisplayLayers& layers) : Module("MODULE_TUTORIAL"), layers_(layers) {}

private:
    void onInit() override {
        // The tests talk to the tutorial by sendKernel and watch kernel notifications, so the
        // module joins that scope before it maps anything that listens or sends.
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        // The screen belongs to the tutorial layer, while button() places its controls on the
        // interaction layer. Places of a control and its copy are therefore compared on the stage,
        // not within a parent.
        mediate<TutorialScreenMediator>(layers_->tutorialLayer());
        mapTutorialCommands(*this);
    }

    Ref<DisplayLayers> layers_;
};

// One slide as a test writes it, naming just the fields that matter: {} talks and waits for a tap,
// {"TEST_BUTTON"} highlights a control, and {"TEST_BUTTON", "TEST_BUTTON"} demands a touch on it
// as well. The order of the fields counts for these positional lists and for the binding in
// tutorial().
struct Slide {
    std::string highlight;
    std::string forceTouch;
    // A condition such as "combat:running|onGoing:true", for which the tutorial asks for the
    // states first. Left empty, the slide shows without such a request.
    std::string showOnlyConfig;
    // Reports SetStepVO::FINISHED when this slide shows, in place of its number. The slides after
    // it then report no step.
    bool markAsDone = false;
    // The action run as the slide is left, with its argument in the next field. It runs for a
    // slide that is skipped too: FILL_UP_TEAM goes out with "offense" although the check of its
    // slide fails.
    std::string onNext;
    std::string onNextParam;
    // The action run as the slide comes up, before any tap: a first slide with STAGE_START_COMBAT
    // requests its stage as soon as the tutorial is shown.
    std::string onAhead;
    std::string onAheadParam;
};

class TutorialScreenTest : public support::GuiFixture {
protected:
    // The figures in the tests count on this stage of 480 by 270: a plain bubble ends at 260, ten
    // above the lower edge, and a tap at x 450 falls near the right one.
    TutorialScreenTest() : GuiFixture(480, 270) {
        // The keys end in the slide's number, and the bundle's name in that of the tutorial,
        // "Test". The second slide so reads "Well done!" and the third, which has no title, "And
        // on.".
        addTexts("tutorials_Test",
                 "title_1=First\ndescription_1=Tap the glowing button.\n"
                 "title_2=Second\ndescription_2=Well done!\ndescription_3=And on.");
        // A test that counts or reads a further notification has to add it to this list. The
        // watching begins before a test can send anything; module_ is already built by then, since
        // members come before the constructor's body.
        messages->watch(KernelNotifications::SET_TUTORIAL_STEP, KernelNotifications::TUTORIAL_HIDDEN,
                        KernelNotifications::RELEASE_LOADER, KernelNotifications::REQUEST_TUTORIAL_STATES,
                        KernelNotifications::FILL_UP_TEAM, KernelNotifications::REQUEST_LOADER,
                        KernelNotifications::REQUEST_STAGE, KernelNotifications::STORE_COMBAT_LOCATION,
                        KernelNotifications::INIT_COMBAT, KernelNotifications::COMBAT_VISIBLE);
    }

    // Copies the slides into value objects with the ids 1, 2, 3 and so on in list order, the
    // numbers that steps() returns later. Nothing starts here; show() does that.
    Ref<kernel::TutorialVO> tutorial(const std::vector<Slide>& slides) {
        auto made = make<kernel::TutorialVO>("Test");
        kernel::TutorialVO::Slides built;
        int id = 0;
        // The binding goes by position, so `condition` is showOnlyConfig under another name. It
        // must name every field: one added to Slide stops this line from compiling until it stands
        // here as well.
        for (const auto& [highlight, forceTouch, condition, markAsDone, onNext, onNextParam, onAhead, onAheadParam] :
             slides) {
            auto slide = make<kernel::TutorialSlideVO>("Test", ++id);
            slide->highlight = highlight;
            slide->forceTouch = forceTouch;
            slide->showOnlyConfig = condition;
            slide->markAsDone = markAsDone;
            slide->onNext = onNext;
            slide->onNextParam = onNextParam;
            slide->onAhead = onAhead;
            slide->onAheadParam = onAheadParam;
            built.push_back(slide);
        }
        made->setup(built);
        return made;
    }

    /// A button that tutorials know as "TEST_BUTTON", at the given place of the screen layer.
    Ref<TutorialButton> button(const LayoutData& place) {
        auto made = make<TutorialButton>("TEST_BUTTON", "", "Fight");
        made->setWidth(80);
        made->setHeight(30);
        // Counts the triggers of the real control, those by a tap on its copy included, so a test
        // can tell that a touch got through to the button and did not just move the tutorial on.
        made->on(TRIGGERED).add(core::unowned([this](Control&) { ++triggered; }));
        // Made on first use and kept, so a second button in the same test goes into the same
        // group. The group fills the layer, so a place reads as stage coordinates: top 180 and
        // left 200 with a size of 80 by 30 put the centre at (240, 195).
        if (!holder_) {
            holder_ = make<LayoutGroup>(AnchorLayout{});
            layers->interactionLayer().place(*holder_, fill());
        }
        holder_->place(*made, place);
        // Laid out before it is registered, so that the control has its place and size when a
        // tutorial finds it.
        layers->validate();
        TutorialComponents::instance().addComponent(*made);
        return made;
    }

    // Returns the running screen, or null if none came up, hence the assertion after each call.
    // The pointer is borrowed: once the tutorial closes it must not be used, and a second run
    // needs the result of a new call.
    TutorialScreen* show(kernel::TutorialVO& running) {
        messages->sendKernel(KernelNotifications::SHOW_TUTORIAL, &running);
        frames(2);
        return find<TutorialScreen>();
    }

    // Holds the steps of earlier runs too: a tutorial broken off at its second slide and shown
    // again gives {1, 2, 1}. A finish appears as an entry of its own, so a full run of three
    // slides gives {1, 2, 3, FINISHED}.
    std::vector<int> steps() const {
        std::vector<int> found;
        for (const auto& step : messages->payloads(KernelNotifications::SET_TUTORIAL_STEP)) found.push_back(step.step);
        return found;
    }

    // Read from the proxy rather than from the screen, so it can still be asked when the screen
    // has gone.
    bool tutorialActive() const { return module_->proxy<ValueProxy>().tutorialActive; }

    Ref<TutorialModule> module_ = make<TutorialModule>(*layers);
    int triggered = 0;

private:
    // Null until button() is called for the first time.
    Ref<LayoutGroup> holder_;
};

TEST_F(TutorialScreenTest, SlidesWithoutControlsTalkAtTheBottomAndATapAnywhereGoesOn) {
    const auto running = tutorial({{}, {}, {}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(tutorialActive());
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "tutorial");
    // The step is reported when its slide comes up, not when the player leaves it.
    EXPECT_EQ(steps(), std::vector<int>{1});
    const Rect bubble = screen->bubble().boundsIn(nullptr);
    EXPECT_DOUBLE_EQ(bubble.x, 20);
    EXPECT_DOUBLE_EQ(bubble.y + bubble.height, 260);
    EXPECT_TRUE(screen->bubble().visible());
    EXPECT_TRUE(screen->bubble().showTouchHint());
    screenshot("tutorial-plain");

    support::tap({30, 30});
    frames();
    EXPECT_EQ(screen->bubble().description(), "Well done!");
    // Two taps without a frame between them: the first leaves slide 2 and the second ends slide 3.
    // Neither may be lost or merged with the other, or FINISHED would be missing below.
    support::tap({450, 30});
    support::tap({450, 30});
    frames();
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, SetStepVO::FINISHED}));
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIAL_HIDDEN), 1);
    EXPECT_FALSE(tutorialActive());
    // Looked up anew instead of asked through `screen`, which is not to be relied on after the
    // close.
    EXPECT_EQ(find<TutorialScreen>(), nullptr);
}

TEST_F(TutorialScreenTest, AControlToTouchGlowsPulsesWithTheHandAndOnlyATapOnItGoesOn) {
    const auto target = button({.top = 180, .left = 200});
    // Disabled before the start: the slide is up and reports its step, but the copy and the bubble
    // hold back until the control can be touched.
    target->setIsEnabled(false);
    const auto running = tutorial({{"TEST_BUTTON", "TEST_BUTTON"}, {}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->clone(), nullptr) << "a disabled control gets no clone";
    EXPECT_FALSE(screen->bubble().visible());

    // The running slide notices this by itself within a frame; no message is sent.
    target->setIsEnabled(true);
    frames();
    ASSERT_NE(screen->clone(), nullptr);
    // The decorator marks a control that must be touched; one that is just highlighted goes
    // without it. The hand stands beside the decorator, under the same parent, not inside it.
    EXPECT_NE(dynamic_cast<PrimaryDecorator*>(screen->clone()->parent()), nullptr);
    EXPECT_EQ(screen->hand().parent(), screen->clone()->parent()->parent());
    EXPECT_FALSE(target->visible()) << "the clone stands in for it";
    EXPECT_TRUE(screen->bubble().visible());
    EXPECT_FALSE(screen->bubble().showTouchHint());
    const Rect bubble = screen->bubble().boundsIn(nullptr);
    // The button reaches from 180 to 210 on a stage 270 high, which leaves 180 above it and 60
    // below. The bubble goes above, so its arrow points down.
    EXPECT_LT(bubble.y + bubble.height, 180) << "more room above than below";
    EXPECT_EQ(screen->bubble().arrowDirection(), "down");
    advance(200);
    screenshot("tutorial-force-touch");

    // A touch that begins outside and ends on the control does nothing.
    support::press({30, 30});
    support::lift(support::centerOf(*screen->clone()));
    frames();
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(steps(), std::vector<int>{1});

    // The middle of the button, 200 + 40 and 180 + 15. The copy takes the tap, as the control
    // itself is hidden, and the control still triggers exactly once.
    support::tap({240, 195});
    frames();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(steps(), (std::vector<int>{1, 2}));
    // The second slide highlights nothing, so the control has to be shown again when its copy
    // goes.
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(screen->clone(), nullptr);
}

/// A slide that waits for a touch on a control whose screen goes away would swallow every touch and the back key for
/// good. A control that comes straight back, as in a list built again, keeps the slide.
struct BackCounter final : kernel::IDeviceBackReceiver {
    void goBack() override { ++presses; }
    // Stays at 0 while the tip takes the back key for itself.
    int presses = 0;
};

TEST_F(TutorialScreenTest, ATipWhoseControlLeavesWithItsScreenGoesUnfinishedAndStartsAgainFromItsFirstSlide) {
    const auto beneath = make<BackCounter>();
    // Added before the tutorial starts, so that it lies beneath the tip when the back key is
    // pressed.
    kernel::DeviceBack::addScreen(*beneath);
    auto target = button({.top = 180, .left = 200});
    const auto running = tutorial({{}, {"TEST_BUTTON", "TEST_BUTTON"}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    // The first slide has no control; this tap leads to the second, which waits for the button.
    support::tap({30, 30});
    frames();
    ASSERT_NE(screen->forceTouch(), nullptr);

    // Taken out and put back with no time between. Waiting 100 ms beyond the limit then shows that
    // the return called the closing off, and did not merely come before it.
    TutorialComponents::instance().removeComponent(*target);
    TutorialComponents::instance().addComponent(*target);
    advance(TutorialMediator::CONTROL_RETURN_MS + 100);
    EXPECT_NE(find<TutorialScreen>(), nullptr) << "the control came back at once";
    EXPECT_EQ(screen->forceTouch(), target.get());

    // removeComponent is not called this time: that the control leaves the stage is enough for the
    // tutorial to notice. No time has passed at the next two checks, so the closing is still
    // pending and the back key still held.
    target->removeFromParent(/*andDispose=*/true);
    EXPECT_NE(find<TutorialScreen>(), nullptr) << "a moment for it to come back";
    kernel::DeviceBack::goBack();
    EXPECT_EQ(beneath->presses, 0) << "the tip holds the back key";
    advance(TutorialMediator::CONTROL_RETURN_MS + 100);
    EXPECT_EQ(find<TutorialScreen>(), nullptr);
    EXPECT_FALSE(tutorialActive());
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIAL_HIDDEN), 1);
    EXPECT_EQ(steps(), (std::vector<int>{1, 2})) << "not reported as finished";
    kernel::DeviceBack::goBack();
    EXPECT_EQ(beneath->presses, 1) << "the back key reaches the screen beneath again";
    // The tutorial's data outlives its screen and has gone back from slide 2 to slide 1, which is
    // why the next run starts at the beginning.
    ASSERT_NE(running->currentSlide(), nullptr);
    EXPECT_EQ(running->currentSlide()->id, 1);

    // Shown again, it begins anew and points at the control of the screen that has come back.
    target = button({.top = 180, .left = 200});
    // A new screen, as the earlier one has closed. It must find the new button under the same
    // name, not the one disposed of.
    screen = show(*running);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 1}));
    support::tap({30, 30});
    frames();
    EXPECT_EQ(screen->forceTouch(), target.get());
}

TEST_F(TutorialScreenTest, AControlNearTheTopGetsTheBubbleBelowIt) {
    button({.top = 5, .left = 10});
    // With `highlight` alone the button is copied and pointed at, but no touch on it is demanded.
    const auto running = tutorial({{"TEST_BUTTON"}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->clone(), nullptr);
    EXPECT_EQ(dynamic_cast<PrimaryDecorator*>(screen->clone()->parent()), nullptr) << "only looked at";
    EXPECT_EQ(screen->bubble().arrowDirection(), "up");
    // The button ends at 5 + 30 = 35, so the bubble starts 5 below it. There are 235 free beneath
    // the button and 5 above.
    EXPECT_DOUBLE_EQ(screen->bubble().boundsIn(nullptr).y, 40);
    EXPECT_TRUE(screen->bubble().showTouchHint()) << "a tap anywhere goes on";
}

TEST_F(TutorialScreenTest, TheCopyFollowsItsControlWhenTheControlIsMovedAfterwards) {
    const auto target = button({.top = 5, .left = 10});
    const auto running = tutorial({{"TEST_BUTTON", "TEST_BUTTON"}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    // Kept for its address, to tell the same copy from one made anew.
    const Control* first = screen->clone();
    ASSERT_NE(first, nullptr);
    frames(3);
    EXPECT_EQ(screen->clone(), first) << "a control that stays put keeps its copy";

    // As a screen that slides in carries its controls along without changing them.
    target->parent()->setPosition(290, 145);
    // The holder moved and the button's own x and y did not change, so watching the control alone
    // would miss it. On the stage it went from (10, 5) to (300, 150), with its centre at (340,
    // 165), the point tapped below.
    frames();
    ASSERT_NE(screen->clone(), nullptr);
    const Point copy = support::centerOf(*screen->clone());
    const Point original = support::centerOf(*target);
    EXPECT_NEAR(copy.x, original.x, 1);
    EXPECT_NEAR(copy.y, original.y, 1);
    // The button now reaches from 150 to 180, with 150 free above and 90 below, so the arrow turns
    // from up to down.
    EXPECT_EQ(screen->bubble().arrowDirection(), "down") << "the bubble points at the new place";
    support::tap({340, 165});
    frames();
    EXPECT_EQ(triggered, 1);
}

TEST_F(TutorialScreenTest, TheBubbleOfAnEntryInAColumnStandsBesideTheColumnRatherThanOverTheOtherEntries) {
    // The orbs' list of a fight opens upwards from its button at the right edge; the first orb is the slide's.
    auto column = make<LayerList>(&LayerList::provide<CombatEffectProvider>, 1);
    // The column covers x 390 to 470 and y 20 to 220, while its one entry takes the top 30. The
    // space under the entry belongs to the column, so the bubble has to go to the left of it.
    column->setSize(80, 200);
    layers->interactionLayer().place(*column, {.top = 20, .right = 10});
    auto entry = make<TutorialButton>("TEST_BUTTON", "", "Orb");
    entry->setSize(80, 30);
    column->place(*entry, {.top = 0, .left = 0});
    layers->validate();
    // This entry does not come from button(), so the test lays it out and registers it itself, in
    // the same order.
    TutorialComponents::instance().addComponent(*entry);
    const auto running = tutorial({{"TEST_BUTTON", "TEST_BUTTON"}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->clone(), nullptr);
    EXPECT_EQ(screen->bubble().arrowDirection(), "right");
    const Rect bubble = screen->bubble().boundsIn(nullptr);
    // The column begins at 390, so the bubble may reach 395; the 5 leave room for the arrow.
    EXPECT_LE(bubble.x + bubble.width, column->boundsIn(nullptr).x + 5) << "only its arrow reaches the entry";
    screenshot("tutorial-beside-column");
}

TEST_F(TutorialScreenTest, AMarkedSlideEndsTheTutorialEarlyAndAFailedCheckSkipsItsSlide) {
    const auto running =
        tutorial({{.markAsDone = true},
                  {.showOnlyConfig = "combat:running|onGoing:true", .onNext = "FILL_UP_TEAM", .onNextParam = "offense"},
                  {}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    // The tutorial counts as finished with its first slide, yet its screen stays up for the two
    // that follow.
    EXPECT_EQ(steps(), std::vector<int>{SetStepVO::FINISHED});

    // The next slide has a condition, so this tap sends a request for the states, and the tutorial
    // waits for the answer before it goes on.
    support::tap({30, 30});
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 1);
    // With no states at all the condition cannot hold, so slide 2 is passed over and slide 3 comes
    // up after the answer.
    const auto none = make<kernel::TutorialStatesVO>(std::vector<Ref<kernel::TutorialStateVO>>{});
    messages->sendKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES, none.get());
    EXPECT_EQ(messages->payloads(KernelNotifications::FILL_UP_TEAM), std::vector<std::string>{"offense"});
    frames();
    EXPECT_EQ(screen->bubble().description(), "And on.");

    // A change of a kind that the slide does not check asks for nothing.
    messages->sendKernel(KernelNotifications::CHECK_TUTORIAL_STATES_CHANGED, kernel::TutorialStateTypeE::COMBAT);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TUTORIAL_STATES), 1);

    support::tap({30, 30});
    EXPECT_EQ(steps(), std::vector<int>{SetStepVO::FINISHED}) << "no step after the tutorial is done";
    // Leaving the last slide closes the screen as usual, although the finish was reported long
    // before.
    EXPECT_EQ(messages->count(KernelNotifications::TUTORIAL_HIDDEN), 1);
}

TEST_F(TutorialScreenTest, AFightThatASlideStartsLoadsBehindTheSplashAndShowsOnceLoaded) {
    // The first slide starts a fight at stage "1_1_1". The second holds the tutorial until the
    // notification named in its parameter, COMBAT_OVER, is sent.
    const auto running = tutorial({{.onAhead = "STAGE_START_COMBAT", .onAheadParam = "1_1_1"},
                                   {.onAhead = "BLOCK_TILL_KERNEL_NOTIFICATION", .onAheadParam = "COMBAT_OVER"},
                                   {}});
    auto* screen = show(*running);
    ASSERT_NE(screen, nullptr);
    const auto request = messages->last(KernelNotifications::REQUEST_LOADER);
    // A holder of its own, apart from the "tutorial" that is released when the screen shows, so
    // that the two can be released separately.
    EXPECT_EQ(request.holder, "tutorial-location");
    EXPECT_TRUE(request.dark);
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_STAGE).id, "1_1_1");

    const auto world = make<kernel::WorldVO>("1");
    const auto continent = make<kernel::ContinentVO>(world, "1_1");
    const auto stage = make<kernel::StageVO>(*continent, "1_1_1");
    // An answer carries the name of the action that asked for the stage. This one names another,
    // so the fight must not start, though the stage is the right one.
    messages->sendKernel(KernelNotifications::RESPONSE_STAGE, kernel::StageResponse{stage, "STAGE_GROUPING_SCREEN"});
    EXPECT_EQ(messages->count(KernelNotifications::INIT_COMBAT), 0) << "an answer to another action";
    messages->sendKernel(KernelNotifications::RESPONSE_STAGE, kernel::StageResponse{stage, "STAGE_START_COMBAT"});
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "tutorial-location");
    const auto stored = messages->last(KernelNotifications::STORE_COMBAT_LOCATION);
    EXPECT_EQ(stored.location.get(), stage.get());
    // The flag is optional, and comparing it with a set value makes an unset one fail too.
    EXPECT_EQ(stored.tutorial, std::optional(true));
    EXPECT_EQ(messages->count(KernelNotifications::INIT_COMBAT), 1);

    // The fight shows once its loading has filled its share of the splash.
    for (int step = 0; step < 6; ++step) messages->sendKernel(KernelNotifications::COMBAT_PROGRESS, 1.1);
    // Six reports of 1.1 come to 6.6, which does not fill the share of 7. The rounding message
    // lifts the sum to 7, and then the fight shows.
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_VISIBLE), 0);
    messages->sendKernel(KernelNotifications::ROUND_COMBAT_PROGRESS);
    EXPECT_EQ(messages->count(KernelNotifications::COMBAT_VISIBLE), 1) << "6.6 rounds to 7";

    // A slide that waits for a message goes on by itself, and no tap ends it.
    support::tap({30, 30});
    frames();
    EXPECT_TRUE(screen->blocked());
    EXPECT_TRUE(screen->bubble().showWaitHint());
    support::tap({30, 30});
    frames();
    EXPECT_EQ(steps(), (std::vector<int>{1, 2}));
    // The message is made from the plain string in the slide's parameter, so the name is what
    // matches. Step 3 follows at once, without a tap or a frame.
    messages->sendKernel(mvc::Message<>("COMBAT_OVER"));
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3}));
}

/// A tip names what the player sees beside it: the button of the frame by its own label ("Train", once "the upgrade
/// button"), and the spot by the currency that it pays (once "Stardust", where the spot pays coins).
/// The text with A to Z in lower case, and every other letter as it is.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        // Goes byte by byte, which is right for UTF-8 as well: the bytes of other letters are 0x80
        // or higher, never between 'A' and 'Z', so no letter is torn.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

/// The first letters of a UTF-8 text (a letter's continuation bytes are 10xxxxxx).
std::string firstLetters(const std::string& text, int letters) {
    // `end` steps over one leading byte and then its continuation bytes, so it stops between
    // letters: 4 letters of "Münzen" are the 5 bytes of "Münz". A shorter text comes back whole.
    std::size_t end = 0;
    for (int letter = 0; letter < letters && end < text.size(); ++letter) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) ++end;
    }
    return text.substr(0, end);
}

using TutorialWordingTest = support::Fixture;

TEST_F(TutorialWordingTest, TipsNameTheButtonAndTheCurrencyThatThePlayerSeesInEveryLanguage) {
    auto& resources = kernel::ResourceManager::getInstance();
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        for (const char* bundle : {"ui", "tutorials/Training", "tutorials/Harvest"})
            support::addBuiltTexts(locale, bundle);
        resources.setLocaleChain({locale, "en_US"});
        // The whole label has to appear, in its own case, for the tip quotes the button. The
        // currency below is looser: four letters, without regard to the case of A to Z.
        EXPECT_THAT(kernel::localized("tutorials/Training", "description_3"),
                    ::testing::HasSubstr(kernel::localized("ui", "buttonLabelUpgrade")));
        // The word may be declined or open the sentence, so its first letters stand for it.
        EXPECT_THAT(asciiLower(kernel::localized("tutorials/Harvest", "description_1")),
                    ::testing::HasSubstr(asciiLower(firstLetters(kernel::localized("ui", "currencyLabel_0"), 4))));
    }
}

}  // namespace
}  // namespace gui
