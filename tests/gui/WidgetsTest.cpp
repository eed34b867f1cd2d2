/*
 * Puts the header's widgets, reward flights, cost buttons and clocks on a stage, changes the data
 * behind them and checks the texts, places and states that follow. The reward tests share one
 * path: a source and a target are registered with a RewardAnimator, animate() schedules a reward,
 * BATCH_DELAY_MS goes by, and then the flight runs and a counting target follows it. The animator
 * just shows a gain; the test sets the user's new amount itself. Time moves on through the
 * fixture's advance(), so the milliseconds in a test decide which phase of an animation its checks
 * see.
 */
#include <numbers>
#include <tuple>

#include "gui/GUINotifications.h"
#include "gui/components/common/BalanceComponent.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/common/RewardCounter.h"
#include "gui/components/core/Screen.h"
#include "gui/components/rewards/AnimationSourceGroup.h"
#include "gui/components/rewards/RewardAnimation.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Xml.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using kernel::AnimatedRewardE;
using kernel::CurrencyE;

// The experience that each level needs: 100, 200, 300, and 400 for the last. Other tests take
// their figures from here, as 150/200 at level 2. Levels outside the table, 0 as well as very high
// ones, are measured against the 400.
constexpr auto LEVELS = R"(<userlevel><level value="1" xp="100"/><level value="2" xp="200"/>
    <level value="3" xp="300"/><level value="4" xp="400" max="1"/></userlevel>)";

// Opens the header's parts to the tests and adds nothing else. The getters dereference at once, so
// call them on a screen that showScreen() has set up.
class PlainScreen final : public Screen {
public:
    BalanceComponent& freeBalance() const { return *free_; }
    BalanceComponent& premiumBalance() const { return *premium_; }
    LevelXpComponent& experience() const { return *xp_; }
};

class WidgetsTest : public support::GuiFixture {
protected:
    // The state that the tests count from: level 1 with 40 of its 100 experience, 100 free and 12
    // premium currency. `user` is declared further down but is already built when this body runs.
    WidgetsTest() {
        user->person().setLevel(1);
        user->person().setXp(40);
        user->person().setSide(kernel::UserSideE::PRIME);
        user->getBalance(CurrencyE::FREE).setAmount(100);
        user->getBalance(CurrencyE::PREMIUM).setAmount(12);
    }

    // Makes a new screen at each call. A test that calls it in a loop has to remove and dispose of
    // the last one first, or the screens would lie on top of each other. The settling lets the
    // header take over the user before anything is read.
    Ref<PlainScreen> showScreen() {
        auto screen = make<PlainScreen>();
        layers->interactionLayer().place(*screen, controls::fill());
        screen->setUser(user);
        settle();
        return screen;
    }

    /// A spot at the bottom of the stage from which rewards come.
    Ref<display::Quad> addSource() {
        // At 20 by 20 its centre lies at (210, 210) on the layer.
        auto source = make<display::Quad>(20, 20, 0x00FF00);
        source->setPosition(200, 200);
        layers->interactionLayer().addChild(*source);
        animator->registerSource(*source);
        return source;
    }

    // Flights are drawn on the same layer as the screen, so counting that layer's children tells
    // whether an aborted reward left anything behind.
    Ref<RewardAnimator> animator = make<RewardAnimator>(layers->interactionLayer());
    Ref<kernel::UserVO> user =
        make<kernel::UserVO>(*make<kernel::PersonVO>("1", "Ada", runtime::Xml::parse(LEVELS), true));
    Ref<kernel::TextureAtlasPresentation> coins = make<kernel::TextureAtlasPresentation>("icon_quorbite", "hud/icons");
};

TEST_F(WidgetsTest, TheHeaderShowsTheUserAndLeadsBackAndToTheShop) {
    const auto screen = showScreen();
    int backs = 0;
    std::vector<CurrencyE> shops;
    screen->onBack.add(unowned([&] { ++backs; }));
    screen->onBalance.add(unowned([&](CurrencyE currency) { shops.push_back(currency); }));
    screenshot("screen-header");

    const BalanceComponent& premium = screen->premiumBalance();
    EXPECT_EQ(premium.shownText(), "12");
    EXPECT_EQ(screen->freeBalance().shownText(), "100");
    // The point is 5 in from the balance's right end and half-way down, turned from the balance's
    // own coordinates into those of the stage, where taps are made.
    support::tap(premium.localToGlobal({premium.width() - 5, premium.height() / 2}));
    pressBackKey();
    // One tap gives one shop and one press of the key one step back, so neither sets off the
    // other.
    EXPECT_EQ(shops, std::vector<CurrencyE>{CurrencyE::PREMIUM});
    EXPECT_EQ(backs, 1);
}

/// The header's count and the sentence of its callout write the number as the language does; the callout once read
/// "Du hast 12345 Münzen" in German, and the count "12345" in every language.
TEST_F(WidgetsTest, ABalancesCalloutWritesItsNumberInTheFormOfTheLanguage) {
    user->getBalance(CurrencyE::FREE).setAmount(12345);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"de_DE", "12.345", "Du hast 12.345 Münzen."},
        {"fr_FR", "12\u202F345", "Tu as 12\u202F345 pièces."},
        {"en_US", "12,345", "You have 12,345 coins."},
    };
    for (const auto& [locale, shown, sentence] : cases) {
        SCOPED_TRACE(locale);
        // The texts and the locale are set before the screen is made, so that the new screen
        // writes everything in that language from the start.
        support::addBuiltTexts(locale, "callouts");
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        const auto screen = showScreen();
        EXPECT_EQ(screen->freeBalance().shownText(), shown);
        // Compares the beginning alone, so the callout may go on after this sentence.
        EXPECT_TRUE(screen->freeBalance().callout().starts_with(sentence)) << screen->freeBalance().callout();
        screen->removeFromParent();
        screen->dispose();
    }
}

/// The widest count that the header writes whole, grouped as each language groups it, stays inside its frame.
TEST_F(WidgetsTest, TheWidestGroupedBalanceFitsItsFrame) {
    user->getBalance(CurrencyE::FREE).setAmount(999999);
    user->getBalance(CurrencyE::PREMIUM).setAmount(999999);
    for (const char* locale : {"de_DE", "el_GR", "fr_FR", "lt_LT", "en_US"}) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        const auto screen = showScreen();
        // Measured against the formatter's own result, which brings each language's separator with
        // it. A shortened number would fail here, and then the layout check below would prove
        // nothing about the widest one.
        EXPECT_EQ(screen->freeBalance().shownText(), kernel::StringUtils::formatNumber(999999));
        const auto faults = support::findLayoutFaults(*stage, support::BundleKeys());
        EXPECT_TRUE(faults.empty()) << support::describe(faults);
        screenshot(std::string("widest-balance-") + locale);
        screen->removeFromParent();
        screen->dispose();
    }
}

/// A callout that names several things joins them with the language's words; without them it read "ab" for "a and b".
TEST_F(WidgetsTest, AListInACalloutTakesTheWordsOfTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "a, b and c"}, {"de_DE", "a, b und c"}, {"el_GR", "a, b και c"}};
    for (const auto& [locale, list] : cases) {
        support::addBuiltTexts(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        EXPECT_EQ(kernel::StringUtils::buildList({"a", "b", "c"}), list) << locale;
    }
}

TEST_F(WidgetsTest, CoinsFlyFromTheirSourceIntoTheBalanceWhichCountsUp) {
    const auto screen = showScreen();
    // Makes the header's parts targets for rewards. Without this call the reward would end once
    // the batch delay is over, as a test below shows.
    screen->registerRewardAnimationParticipants();
    const auto source = addSource();
    const BalanceComponent& free = screen->freeBalance();

    animator->animate(AnimatedRewardE::FREE, 50, coins);
    // The reward is announced first and the amount raised after it, from 100 to 150. The balance
    // knows by then that coins are coming and keeps its old number.
    user->getBalance(CurrencyE::FREE).setAmount(150);
    EXPECT_EQ(free.shownText(), "100") << "the balance waits for the coins";
    // 400 ms after the start the count has begun but not ended, so it lies strictly between the
    // two amounts and the reward is still scheduled.
    advance(RewardAnimator::BATCH_DELAY_MS + 400);
    EXPECT_EQ(animator->scheduled(), 1);
    // stoi stops at the first character that is not a digit. Numbers below 1,000 have no
    // separator, so the whole count is read.
    const int counted = std::stoi(free.shownText());
    EXPECT_GT(counted, 100);
    EXPECT_LT(counted, 150);
    screenshot("reward-flight");

    advance(1000);
    EXPECT_EQ(animator->scheduled(), 0);
    EXPECT_EQ(free.shownText(), "150");
}

TEST_F(WidgetsTest, HidingTheScreenAbortsRewardsAndShowsTheRealAmounts) {
    const auto screen = showScreen();
    screen->registerRewardAnimationParticipants();
    const auto source = addSource();
    animator->animate(AnimatedRewardE::PREMIUM, 8, coins);
    user->getBalance(CurrencyE::PREMIUM).setAmount(20);
    // A second reward on top of the first, so that abort() has more than one to clear away.
    animator->animate(AnimatedRewardE::USER_PROGRESS, 0, coins);
    advance(RewardAnimator::BATCH_DELAY_MS + 300);

    animator->abort();
    EXPECT_EQ(animator->scheduled(), 0);
    // The user's real amount, 12 + 8, and not whatever number the count had reached when it was
    // stopped.
    EXPECT_EQ(screen->premiumBalance().shownText(), "20");
    EXPECT_EQ(layers->interactionLayer().numChildren(), 2) << "only the screen and the source stay";
}

TEST_F(WidgetsTest, ARewardWithoutAnyTargetOnTheStageEndsAtOnce) {
    const auto screen = showScreen();
    const auto source = addSource();
    user->getBalance(CurrencyE::FREE).setAmount(130);
    // The source is registered but the screen's parts are not, so nothing on the stage takes FREE.
    // The reward must not stay scheduled, nor may the balance wait for coins that never come.
    animator->animate(AnimatedRewardE::FREE, 30, coins);
    advance(RewardAnimator::BATCH_DELAY_MS);
    EXPECT_EQ(animator->scheduled(), 0);
    EXPECT_EQ(screen->freeBalance().shownText(), "130");
}

TEST_F(WidgetsTest, ExperienceFillsLevelByLevelAndTheHighlightStopsAtTheEnd) {
    const auto screen = showScreen();
    screen->registerRewardAnimationParticipants();
    const auto source = addSource();
    LevelXpComponent& experience = screen->experience();
    // From level 1 with 40 the bar has to fill the rest of level 1 and the whole of level 2 before
    // it stops at 150 of level 3. The level shown runs behind the user's until then.
    user->person().setLevel(3);
    user->person().setXp(150);
    animator->animate(AnimatedRewardE::USER_PROGRESS, 460, coins);
    // Shortly after the filling has begun: the picture is lit and turning, but the first level is
    // not full yet.
    advance(RewardAnimator::BATCH_DELAY_MS + 500 + 50);
    EXPECT_TRUE(experience.picture()->isRotating());
    EXPECT_EQ(experience.level()->level(), 1);

    advance(1100);
    EXPECT_EQ(experience.level()->level(), 2) << "the first level's bar took a little under a second";
    screenshot("experience-fill");
    // Time enough for level 2 and the part of level 3. The bar stops at the user's 150, and the
    // highlight has to end with it.
    advance(3000);
    EXPECT_EQ(experience.level()->level(), 3);
    EXPECT_EQ(experience.bar()->current(), 150);
    EXPECT_FALSE(experience.picture()->isRotating());
}

/// The header's picture stands at the screen's edge; the banner of a new level, wider than the picture in any
/// language, is centred under it only as far as the screen reaches.
TEST_F(WidgetsTest, TheLevelUpBannerStaysOnTheScreenBesideEitherEdge) {
    const std::string banner = kernel::localized("ui", "levelup");
    for (const bool atTheLeft : {true, false}) {
        SCOPED_TRACE(atTheLeft ? "at the left" : "at the right");
        auto picture = make<ProfileImageComponent>();
        layers->interactionLayer().addChild(*picture);
        // Gives the picture its width, which the right-hand case needs in the next line to end
        // flush with the stage.
        picture->validate();
        picture->setPosition(atTheLeft ? 0 : stage->stageWidth() - picture->width(), 10);
        picture->levelUp();
        advance(600);
        const auto* text = findText(banner);
        ASSERT_TRUE(text);
        const auto ink = support::inkOf(*text);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->x, 0);
        EXPECT_LE(ink->right(), stage->stageWidth());
        // Disposes of the picture as well, so that the second round cannot find the banner of the
        // first.
        picture->removeFromParent(true);
    }
}

TEST_F(WidgetsTest, ACompletionWithoutAFillShowsTheStateThatChangedMeanwhile) {
    const auto screen = showScreen();
    LevelXpComponent& experience = screen->experience();
    // Called directly, with no animator. From here the component keeps the level it shows until it
    // is told that the reward is complete; as startRewardAnimation() is never called, no fill has
    // run by then.
    experience.initRewardAnimation(AnimatedRewardE::USER_PROGRESS);
    user->person().setLevel(2);
    user->person().setXp(10);
    advance(200);
    EXPECT_EQ(experience.level()->level(), 1) << "frozen";

    experience.completeRewardAnimation(true);
    EXPECT_FALSE(experience.picture()->isRotating());
    EXPECT_EQ(experience.level()->level(), 2);
    EXPECT_EQ(experience.bar()->current(), 10);
}

// The server sends level and experience unsigned; the largest of them must not read as a negative number.
TEST_F(WidgetsTest, TheLevelAndItsCalloutShowTheNumbersAsTheServerSentThem) {
    // Texts that just lay out their parameters: level, experience, experience needed, what is
    // missing and the next level. The first two keys hold the same line, so the result does not
    // depend on which of them is chosen.
    addTexts("callouts",
             "experiencePoints_own={1} {2}/{3} rest {4} next {5}\nexperiencePoint_own={1} {2}/{3} rest {4} next {5}\n"
             "experiencePointsMax_own=max {1} {2}/{3} next {5}");
    struct Case {
        std::uint32_t level;
        std::uint32_t xp;
        // Null for level 0, where no number is looked for.
        const char* shownLevel;
        const char* callout;
    };
    // The sums must be done in more than 32 bits: 300 - 4294967295 gives -4294966995, and the
    // level after 4294967295 is 4294967296, not 0. The highest level takes the "max" text, which
    // has no rest.
    const Case cases[] = {
        {0, 0, nullptr, "0 0/400 rest 400 next 1"},
        {2, 150, "2", "2 150/200 rest 50 next 3"},
        {3, 4'294'967'295, "3", "3 4294967295/300 rest -4294966995 next 4"},
        {4'294'967'295, 4'294'967'295, "4294967295", "max 4294967295 4294967295/400 next 4294967296"},
    };
    const auto screen = showScreen();
    for (const auto& [level, xp, shownLevel, callout] : cases) {
        SCOPED_TRACE(callout);
        user->person().setLevel(level);
        user->person().setXp(xp);
        settle();
        if (shownLevel) EXPECT_TRUE(findText(shownLevel));
        EXPECT_EQ(screen->experience().callout(), callout);
    }
    screenshot("level-at-the-limit");
}

TEST_F(WidgetsTest, ProgressBarTextsFollowTheProportionText) {
    struct Case {
        double current;
        double max;
        const char* pre;
        const char* post;
        bool displayMax;
        const char* text;
        double fill;
    };
    // Means that there is no maximum: the text is then the current number alone, and the bar stays
    // empty.
    const double none = numbers::NOT_SET;
    // The fill is cut to two decimals, not rounded: 999 of 1000 gives 0.99, and 12345 of 20000,
    // which is 0.617, gives 0.61. It stops at 1 for 30 of 20, and a maximum of 0 gives 0 instead
    // of a division by it. With displayMax off, the maximum still sets the fill but leaves the
    // text, and 12,345 is then written in full.
    for (const auto& [current, max, pre, post, displayMax, text, fill] : {
             Case{7, none, "", "", true, "7", 0},
             Case{7, none, "A", "", true, "A 7", 0},
             Case{999, 1000, "", "", true, "999/1,000", 0.99},
             Case{5, 0, "", "", true, "5/0", 0},
             Case{30, 20, "", "", true, "30/20", 1},
             Case{45, 100, "", "%", false, "45%", 0.45},
             Case{45, 100, "", "%", true, "45/100%", 0.45},
             Case{12345, 20000, "", "", true, "12.3k/20.0k", 0.61},
             Case{12345, 20000, "", "", false, "12,345", 0.61},
             Case{1500000, none, "", "", true, "1.5M", 0},
         }) {
        // The bar is on no stage and is not validated: its text and fill can be read as soon as
        // the values are set.
        auto bar = make<ProgressBarComponent>(false, displayMax);
        bar->setCurrent(current);
        bar->setMax(max);
        bar->setPreText(pre);
        bar->setPostText(post);
        EXPECT_EQ(bar->labelText(), text);
        EXPECT_DOUBLE_EQ(bar->fill(), fill) << text;
    }
}

TEST_F(WidgetsTest, TheLoadingLooksTileTheirFillWithinTheFramesMask) {
    auto bar = layers->interactionLayer().add<ProgressBarComponent>(controls::LayoutData{.top = 100, .left = 40});
    bar->setSize(200, 14);
    bar->setStyle("loading");
    bar->setCurrent(60);
    bar->setMax(100);
    bar->validate();
    // The fill is the bar's second child, and the test depends on that order. The reference is
    // used again after the change of style, so the bar has to keep the same object and alter its
    // mask.
    const display::DisplayObject& fill = bar->childAt(1);
    ASSERT_TRUE(fill.mask());
    // 200 - 2.5 = 197.5, and the x of -1.25 below is half of that difference. These fractions are
    // exact in binary, so they can be compared for equality.
    EXPECT_EQ(fill.mask()->width(), 197.5) << "the frame, as wide as the bar less 2.5";
    EXPECT_EQ(fill.mask()->x(), -1.25);
    EXPECT_EQ(fill.mask()->y(), -0.25);
    screenshot("progress-bar-loading");

    bar->setStyle("green");
    bar->validate();
    EXPECT_FALSE(fill.mask()) << "the other looks stretch their fill unmasked";
}

// The splash's bar and the download rows take their width from their holder: the frame's mask follows that width,
// else the fill stays masked away and the bar reads a figure over an empty frame.
TEST_F(WidgetsTest, AMaskedFillFollowsTheWidthThatTheLayoutGivesTheBar) {
    auto holder = layers->interactionLayer().add<LayoutGroup>(controls::LayoutData{.top = 100, .left = 40});
    holder->setLayout(controls::AnchorLayout{});
    holder->setSize(200, 14);
    // The bar gets no size of its own: fill() ties it to the holder's 200 by 14. That is the
    // difference from the test before, where setSize is called on the bar.
    auto bar = holder->add<ProgressBarComponent>(controls::fill());
    bar->setStyle("splash");
    bar->setCurrent(92);
    bar->setMax(100);
    holder->validate();
    const display::DisplayObject& fill = bar->childAt(1);
    ASSERT_TRUE(fill.mask());
    EXPECT_EQ(fill.mask()->width(), 197.5) << "the frame, as wide as the bar less 2.5";
    EXPECT_TRUE(fill.visible());

    holder->setWidth(300);
    // Only the holder is resized and validated; the new width has to reach the bar and then its
    // mask, 300 - 2.5.
    holder->validate();
    EXPECT_EQ(fill.mask()->width(), 297.5) << "a bar made wider keeps its frame's mask as wide";
}

TEST_F(WidgetsTest, WithoutAProportionTextTheBarJoinsTheNumbersItself) {
    // This "ui" bundle has no proportion text, so the bar falls back on its own joining. That puts
    // a space before the "%", where the proportion text in the table above gives "45/100%".
    addTexts("ui", "buttonLabelOk=OK");
    auto bar = make<ProgressBarComponent>();
    bar->setCurrent(45);
    bar->setMax(100);
    bar->setPostText("%");
    EXPECT_EQ(bar->labelText(), "45/100 %");
}

TEST_F(WidgetsTest, ACounterEndsOnTheCountedAmount) {
    auto counter = layers->interactionLayer().add<RewardCounter>(controls::LayoutData{}, "bold");
    // The count goes into both places, so the two must change together.
    counter->setText("{0}/{0}");
    counter->setAmount(3);
    counter->validate();
    EXPECT_EQ(counter->shownText(), "3/3");
    // The calls that a reward makes on its target, in their order: prepare, start with the gain,
    // complete. setAmount is not called again, so the 7 at the end comes from 3 plus the gain of
    // 4.
    counter->initRewardAnimation(AnimatedRewardE::MONSTER_LUCK);
    counter->startRewardAnimation(4);
    advance(1100);
    counter->completeRewardAnimation(false);
    counter->validate();
    EXPECT_EQ(counter->shownText(), "7/7");
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class CostButtonTest : public support::GuiFixture {
protected:
    // Writes each tag as "resource:text" in the button's own order, so that one comparison covers
    // the kinds, the amounts and the order.
    std::vector<std::string> tagTexts() const {
        std::vector<std::string> texts;
        for (auto* tag : button->tags()) texts.push_back(tag->resource() + ":" + tag->text());
        return texts;
    }

    // The lambda runs at once as the member is initialised. It may use `layers`, which belongs to
    // the base class and is therefore built before it.
    Ref<ResourceButton> button = [this] {
        auto made = make<ResourceButton>();
        made->setStyleNames({"primary_green"});
        made->setLabel("Heal");
        layers->interactionLayer().place(*made, controls::centered());
        return made;
    }();
};

TEST_F(CostButtonTest, TagsComeAndGoWithTheirAmounts) {
    // An amount of 0 makes no tag at all, rather than one that reads 0.
    button->resource("free", 0);
    button->validate();
    EXPECT_TRUE(button->tags().empty());

    button->resource("premium", 50);
    button->resource("xp_p", 120);
    button->validate();
    EXPECT_EQ(tagTexts(), (std::vector<std::string>{"premium:50", "xp_p:120 XP"}));
    screenshot("cost-button");

    // The 0 takes the tag away, and the validate() before the next amount lets that happen first.
    // The 80 then makes a new tag, which goes behind xp_p.
    button->resource("premium", 0);
    button->validate();
    button->resource("premium", 80);
    button->validate();
    EXPECT_EQ(tagTexts(), (std::vector<std::string>{"xp_p:120 XP", "premium:80"})) << "a new tag goes to the end";
}

TEST_F(CostButtonTest, ADisabledButtonHidesItsPricesUnlessToldOtherwise) {
    // Comes before there is a tag for "free". The button has to remember it and apply it when the
    // 300 brings the tag.
    button->enable("free", false);
    button->resource("free", 300);
    button->setIsEnabled(false);
    button->validate();
    EXPECT_FALSE(button->tagsShown());
    EXPECT_FALSE(button->lockShown());

    // Both settings are off by default, as the checks above show. The first setter returns the
    // button, so the calls can be chained.
    button->setShowLock(true).setShowResourcesWhenDisabled(true);
    button->validate();
    EXPECT_TRUE(button->tagsShown());
    EXPECT_TRUE(button->lockShown());
    EXPECT_FALSE(button->tags()[0]->isEnabled()) << "greyed before its first amount came";
    screenshot("cost-button-locked");
}

// In Greek the training button's label is longer than the share of the row that the details screen gives it, and it
// ran over the heal button beside it.
TEST_F(CostButtonTest, ALabelLongerThanTheGivenWidthShrinksIntoIt) {
    button->setLabel("Εκπαίδευση");
    // The width that the label takes by itself, read before any is set. The factors 0.6 and 2 go
    // by it, so the test does not depend on the size of the font.
    const double natural = button->button().width();
    button->setWidth(natural * 0.6);
    button->validate();
    settle();
    EXPECT_EQ(button->button().width(), natural * 0.6);
    const auto faults = support::findLayoutFaults(*stage, support::BundleKeys());
    EXPECT_TRUE(faults.empty()) << support::describe(faults);

    // Shrinking the label once must not leave the smaller width behind as a limit.
    button->setWidth(natural * 2);
    button->validate();
    EXPECT_EQ(button->button().width(), natural * 2) << "a wider one still stretches the button";
}

TEST_F(CostButtonTest, ATapOnTheButtonReachesItsListeners) {
    int taps = 0;
    button->on(controls::TRIGGERED).add(unowned([&](controls::Control&) { ++taps; }));
    button->validate();
    // The tap goes to the inner button while the listener hangs on the ResourceButton around it,
    // so the trigger has to be passed outwards, and once only.
    tapOn(button->button());
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class ClockTest : public support::GuiFixture {};

TEST_F(ClockTest, CountsDownAndThenShowsItsEmptyText) {
    auto clock = layers->interactionLayer().add<ClockComponent>(controls::centered());
    clock->setEntities(2);
    const auto timer = kernel::TimerVO::countdown(65);
    clock->setTimer(timer);
    clock->validate();
    EXPECT_EQ(clock->text(), "1\u00a0min 05\u00a0s");
    screenshot("clock");
    // One second more than the countdown has, so the clock has to stop at zero and not run below
    // it.
    advance(66'000);
    clock->validate();
    EXPECT_EQ(clock->text(), "0\u00a0min 00\u00a0s");

    // Set when the timer has already run out: the text replaces the zeros at the next validation.
    clock->setEmptyText("Ready!");
    clock->validate();
    EXPECT_EQ(clock->text(), "Ready!");
    clock->setTimer(kernel::TimerVO::countdown(0));
    clock->validate();
    EXPECT_EQ(clock->text(), "Ready!") << "a timer that has run out never counts";
    // The clock has been given another timer by now, so the test can dispose of the first one
    // itself.
    timer->dispose();
}

TEST_F(ClockTest, ALockSpringsOpenOnceAndEndsUnlocked) {
    auto lock = layers->interactionLayer().add<LockComponent>(controls::centered());
    lock->validate();
    // Two calls in a row must lead to a single opening, which is over 520 ms later. Were the
    // second to start another, the lock would still be moving then.
    lock->unlock(0.1);
    lock->unlock();
    EXPECT_TRUE(lock->animating());
    advance(520);
    EXPECT_FALSE(lock->animating());
    EXPECT_FALSE(lock->locked());
    lock->unlock();
    EXPECT_FALSE(lock->animating()) << "an open lock stays as it is";
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class RewardKindsTest : public support::GuiFixture {
protected:
    // The figures in these tests come from here. The source's centre is (60, 210); the target is
    // 40 by 20, with its centre at (370, 30) and its left edge at 350. Targets are registered in
    // the tests, since the kind differs.
    RewardKindsTest() {
        source->setPosition(50, 200);
        target->setPosition(350, 20);
        layers->interactionLayer().addChild(*source);
        layers->interactionLayer().addChild(*target);
        animator->registerSource(*source);
    }

    // Finds an animation of any kind, as the kinds derive from this class, and gives null when
    // none is on the stage.
    RewardAnimation* playing() const { return find<RewardAnimation>(); }

    Ref<RewardAnimator> animator = make<RewardAnimator>(layers->interactionLayer());
    Ref<display::Quad> source = make<display::Quad>(20, 20, 0x00FF00);
    Ref<display::Quad> target = make<display::Quad>(40, 20, 0xFF0000);
    Ref<kernel::TextureAtlasPresentation> picture = make<kernel::TextureAtlasPresentation>("icon_gold", "hud/icons");
};

TEST_F(RewardKindsTest, ANewThingTravelsOnACurveWithoutACount) {
    animator->registerTarget(*target, AnimatedRewardE::MONSTER);
    animator->animate(AnimatedRewardE::MONSTER, 1, picture);
    advance(RewardAnimator::BATCH_DELAY_MS + 500 + 500);
    ASSERT_TRUE(find<TextureRewardAnimation>());
    EXPECT_FALSE(findText("+1")) << "only counted rewards show their number";
    EXPECT_EQ(playing()->numChildren(), 1) << "the picture alone";
    // Held here, since the last checks look at it after it has landed and left the screen.
    const Ref<RewardAnimation> held = playing();
    const RewardAnimation& traveller = *held;
    // On its way from (60, 210) to (370, 30), the traveller has left the one x and not yet reached
    // the other.
    EXPECT_GT(traveller.x(), 60);
    EXPECT_LT(traveller.x(), 370);
    EXPECT_GT(traveller.y(), 30) << "below the straight line, through the lower of the two heights";
    screenshot("reward-travel");
    advance(600);
    EXPECT_NEAR(traveller.x(), 370, 0.5) << "it ends on the target's centre";
    EXPECT_NEAR(traveller.y(), 30, 0.5);
}

TEST_F(RewardKindsTest, ASpendSinksItsCountAndLightsNoRings) {
    animator->registerTarget(*target, AnimatedRewardE::PREMIUM);
    // A negative amount is a spend, and it turns the flight round: the pictures start at the
    // target and end at the source.
    animator->animate(AnimatedRewardE::PREMIUM, -40, picture);
    advance(RewardAnimator::BATCH_DELAY_MS);
    ASSERT_TRUE(playing());
    EXPECT_TRUE(findText("-40"));
    // Forty are spent, but the pictures stop at MAX_IMAGES. A spend has no ring holder either,
    // which would be one more child.
    EXPECT_EQ(playing()->numChildren(), 1 + CountTexturesRewardAnimation::MAX_IMAGES) << "the label and seven pictures";
    const auto& firstPicture = playing()->childAt(1);
    // A picture's place is relative to the animation, so the two are added to compare it with
    // places on the layer. The target's left edge is at 350.
    EXPECT_GT(playing()->x() + firstPicture.x(), 330) << "a spend leaves from the target's left end";
    advance(500);
    // The source's centre, 50 + 10 and 200 + 10.
    EXPECT_NEAR(playing()->x() + firstPicture.x(), 60, 1) << "and flies to the source";
    EXPECT_NEAR(playing()->y() + firstPicture.y(), 210, 1);
}

TEST_F(RewardKindsTest, ACountPopsFromItsCornerAtTheTargetsCentreAndRises) {
    animator->registerTarget(*target, AnimatedRewardE::MONSTER_LEVEL);
    // This kind shows its count alone, so it needs no picture.
    animator->animate(AnimatedRewardE::MONSTER_LEVEL, 2, nullptr);
    advance(RewardAnimator::BATCH_DELAY_MS);
    ASSERT_TRUE(playing());
    // Held by a Ref, so that the label can still be read if the animation leaves the stage during
    // the time that passes below.
    const Ref<display::DisplayObject> label = &playing()->childAt(0);
    const display::Point centre{370, 30};
    ASSERT_GT(label->scaleX(), 0);
    ASSERT_LT(label->scaleX(), 1) << "still growing";
    EXPECT_EQ(label->pivotX(), 0) << "placed by its top-left corner";
    EXPECT_EQ(label->pivotY(), 0);
    EXPECT_EQ(playing()->position(), centre) << "the animation's origin is the target's centre";
    // A label scaled about its top-left corner grows to the right and downwards. To keep its
    // middle on the origin, x has to be minus half of its present width all the while it grows,
    // and y likewise for the height.
    EXPECT_NEAR(label->x() + label->width() / 2, 0, 0.5) << "the label moves out as it grows";
    EXPECT_NEAR(label->y() + label->height() / 2, 0, 0.5);

    advance(200);
    EXPECT_NEAR(label->scaleX(), 1, 0.01);
    EXPECT_NEAR(label->x() + label->width() / 2, 0, 0.5) << "centred once it has grown";
    advance(700);
    // Minus half the height is the centred place from which it started; the 30 is the way it rose.
    EXPECT_NEAR(label->y(), -label->height() / 2 - 30, 1) << "and 30 higher at the end";
}

TEST_F(RewardKindsTest, EachKindGetsItsOwnAnimation) {
    struct Case {
        AnimatedRewardE kind;
        // What is expected of the kind: a number, flying pictures beside the number, and rings
        // that light up at the target.
        bool counts, pictures, rings;
    };
    // The three build on each other: rings come with pictures, and pictures with a count. A kind
    // without a count sends one travelling picture instead, which is why the loop expects
    // TextureRewardAnimation exactly where `counts` is false.
    const Case cases[] = {
        {AnimatedRewardE::FREE, true, true, true},
        {AnimatedRewardE::PVP_CREDITS, true, true, true},
        {AnimatedRewardE::TRAINING_POINTS, true, true, false},
        {AnimatedRewardE::USER_PROGRESS, true, true, false},
        {AnimatedRewardE::MONSTER_LUCK, true, false, false},
        {AnimatedRewardE::MONSTER_HP_MAXHP, true, false, false},
        {AnimatedRewardE::FUNCTIONAL_ITEM, false, false, false},
        {AnimatedRewardE::CHEST, false, false, false},
    };
    for (const auto& [kind, counts, pictures, rings] : cases) {
        SCOPED_TRACE(kind.value());
        animator->registerTarget(*target, kind);
        animator->animate(kind, 2, picture);
        // A kind may wait for a gap of its own before it begins, so the gap is added to the batch
        // delay.
        advance(RewardAnimator::BATCH_DELAY_MS + kind.gapBefore());
        ASSERT_TRUE(playing());
        EXPECT_EQ(find<CountRewardAnimation>() != nullptr, counts);
        const auto* textures = find<CountTexturesRewardAnimation>();
        EXPECT_EQ(textures != nullptr, pictures);
        // For a kind without pictures `textures` is null; the check before the call then yields
        // false, as its row expects.
        EXPECT_EQ(textures && textures->withRings(), rings);
        EXPECT_EQ(find<TextureRewardAnimation>() != nullptr, !counts);
        // Clears the stage and the target for the next row, whose lookups would otherwise meet the
        // animation of this one.
        animator->abort();
        animator->unregisterTarget(*target);
    }
}

TEST_F(RewardKindsTest, GainedCoinsLeaveTheSourceInTurnAndLightRingsAtTheTargetsLeftEnd) {
    animator->registerTarget(*target, AnimatedRewardE::FREE);
    animator->animate(AnimatedRewardE::FREE, 3, picture);
    advance(RewardAnimator::BATCH_DELAY_MS);
    ASSERT_TRUE(playing());
    const RewardAnimation& animation = *playing();
    ASSERT_EQ(animation.numChildren(), 1 + 1 + 3) << "the label, the ring holder and three pictures";
    // The order of the children matters here: the label is 0, the ring holder 1, and the pictures
    // follow from 2 on, so childAt(3) below is the second picture. The cast throws if child 1 is
    // no container, which fails the test.
    const auto& rings = dynamic_cast<const display::Container&>(animation.childAt(1));
    ASSERT_EQ(rings.numChildren(), 3);
    // The origin is the centre of the 40 by 20 target, so its corner lies at (-20, -10), and the
    // rings stand 1 further out on both axes.
    EXPECT_EQ(rings.position(), (display::Point{-20 - 1, -10 - 1})) << "at the target's top-left corner";
    const auto& second = animation.childAt(3);
    // Seen from the target's centre, the source's centre is at (-310, 180).
    const display::Point sourceCentre{60 - 370, 210 - 30};
    EXPECT_EQ(second.position(), sourceCentre);
    EXPECT_EQ(second.alpha(), 0) << "the second waits a quarter of a second";

    // The second picture waits 250 ms and flies for 500, so it has just landed. The third is still
    // on its way, and its ring is dark.
    advance(250 + 500);
    // The target's left edge is at -20, and the picture's centre comes to rest 7 inside it.
    EXPECT_NEAR(second.x(), -20 + 7, 1) << "and lands flush with the target's left edge";
    EXPECT_NEAR(second.y(), 0, 1);
    EXPECT_NEAR(second.rotation(), 2 * std::numbers::pi, 0.01) << "having turned once";
    EXPECT_GT(rings.childAt(1).alpha(), 0) << "its ring lights up as it lands";
    EXPECT_EQ(rings.childAt(2).alpha(), 0);
    screenshot("reward-rings");
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class SourcesTest : public support::GuiFixture {};

TEST_F(SourcesTest, ASourceGroupPausesItsOwnerWhileRewardsFlyOutOfIt) {
    auto animator = make<RewardAnimator>(layers->interactionLayer());
    auto group = make<AnimationSourceGroup>();
    group->setBackgroundSkin(make<display::Quad>(30, 30));
    layers->interactionLayer().place(*group, {.top = 200, .left = 40});
    auto target = make<display::Quad>(30, 30);
    target->setPosition(300, 10);
    layers->interactionLayer().addChild(*target);
    std::vector<bool> updates;
    group->onUpdateEnabled.add(unowned([&](bool enabled) { updates.push_back(enabled); }));
    // Registered twice on purpose: a group entered twice would send its updates twice.
    animator->registerSource(*group);
    animator->registerSource(*group);
    animator->registerTarget(*target, AnimatedRewardE::CHEST);
    group->validate();

    // The pause comes at once with animate(), before the batch delay is over.
    animator->animate(AnimatedRewardE::CHEST, 1, make<kernel::TextureAtlasPresentation>("icon_gold", "hud/icons"));
    EXPECT_EQ(updates, std::vector<bool>{false}) << "registered twice, it counts once";
    // Long enough for the delay and the flight. The one `false` is then followed by one `true`, so
    // the owner is not left paused.
    advance(3000);
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));

    // One call undoes both registrations: the next reward no longer reaches the group, and the
    // list stays at its two entries.
    animator->unregisterSource(*group);
    animator->animate(AnimatedRewardE::CHEST, 1, nullptr);
    EXPECT_EQ(updates.size(), 2U);
}

}  // namespace
}  // namespace gui
