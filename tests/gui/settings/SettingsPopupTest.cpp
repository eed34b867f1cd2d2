/*
 * Opens the settings popup through its module and plays the kernel's part: the test sends the
 * records that the popup asks for and watches the messages it sends back. From there the tests
 * work the sliders, switches, page buttons and language list, and check which changes are sent,
 * when they are stored and which requests are released. Further fixtures repeat the popup on
 * narrower stages, to check that rows and texts fit in every supported language. settle() stands
 * between sending and reading, because the popup takes in messages and lays itself out over time.
 * The last test compares rendered pixels.
 */
#include "assets/Asset.h"
#include "assets/AtlasImageLoader.h"
#include "gui/components/minigames/BaseMiniGameScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/settings/SettingsPopup.h"
#include "gui/components/settings/SliderComponent.h"
#include "gui/view/settings/SettingsPopupMediator.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LanguageVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/core/numbers.h"
#include "platform/gpu/Bitmap.h"
#include "platform/runtime/Device.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using namespace kernel;
using K = KernelNotifications;

// The smallest module that can open the popup: it joins the kernel's scope, through which the
// records arrive and the changes leave, and maps the settings commands, which answer the request
// to show the popup.
class SettingsModule final : public mvc::Module {
public:
    SettingsModule() : Module("MODULE_SETTINGS") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapSettingsCommands(*this);
    }
};

class SettingsPopupTest : public support::GuiFixture {
protected:
    // The stage size is a parameter so that the derived fixtures can run the same popup on
    // narrower screens.
    explicit SettingsPopupTest(double stageWidth = 480, double stageHeight = 320)
        : GuiFixture(stageWidth, stageHeight) {
        // Set up before a popup opens, so that the requests made on opening are counted as well.
        messages->watch(K::REQUEST_LOADER, K::RELEASE_LOADER, K::SETTINGS_CHANGED, K::CHANGE_MINI_TUTORIAL_SEEN,
                        K::CHANGE_USER_LANGUAGE);
        settings->sound = true;
        // The current and the last stored value start out equal, so nothing waits to be stored.
        // The two volumes differ, which would reveal a slider bound to the wrong one.
        settings->ambientSound = settings->lastStoredAmbientSound = 40;
        settings->fxSound = settings->lastStoredFxSound = 60;
    }

    // Shows the popup and answers its requests by hand. The first settle() gives the popup time to
    // exist before the records are sent, and the second lets it take them in. Throws when no popup
    // is found, so callers can use the reference without a check, until they close the popup.
    SettingsPopup& open(const std::string& current = "en_US") {
        addTexts("languages", "title_en_US=English\ntitle_de_DE=Deutsch");
        module->send(GUINotifications::SHOW_SETTINGS_POPUP);
        settle();
        messages->sendKernel(K::RESPONSE_USER, user.get());
        messages->sendKernel(K::RESPONSE_LOGIN_STATE,
                             std::optional<LoginStateVO>(LoginStateVO{.connected = true, .affiliate = "android"}));
        std::vector<Ref<LanguageVO>> languages;
        for (const char* code : support::LANGUAGES) {
            auto language = make<LanguageVO>();
            // The record takes the bare language code, so "de_DE" becomes "de", while the list
            // entry itself keeps the whole locale.
            language->current = current.substr(0, 2);
            language->setAvailable(code);
            languages.push_back(language);
        }
        messages->sendKernel(K::RESPONSE_LANGUAGES, languages);
        messages->sendKernel(K::RESPONSE_SETTINGS, settings.get());
        // The flag tells whether the help was seen. A switch shows the opposite: "timing" is
        // unseen and starts on, "drawing" is seen and starts off.
        messages->sendKernel(K::RESPONSE_MINI_TUTORIALS,
                             std::vector<MiniTutorialVO>{{"timing", false, {}}, {"drawing", true, {}}});
        settle();
        auto* popup = find<SettingsPopup>();
        if (!popup) throw std::logic_error("no settings popup");
        return *popup;
    }

    /// Drags the slider's knob by these distances, one step each, and lifts the finger.
    void drag(SliderComponent& slider, const std::vector<double>& moves) {
        // The finger's position is carried along from move to move, so the distances are relative:
        // {step, -step} ends where it began.
        display::Point at = support::centerOf(*slider.knob());
        support::press(at);
        for (double move : moves) {
            at.x += move;
            support::moveFinger(at);
        }
        support::lift(at);
    }

    /// What a tap on a switch does; those below the fold would need the popup scrolled first.
    static void flip(OnOffButton& button) {
        // The state changes before the signal, so a handler that reads the switch finds its new
        // position.
        button.setOn(!button.on());
        button.onChange.execute();
    }

    // Returns a snapshot. Call it again after a further action to see the new changes.
    std::vector<SettingsChange> changes() const { return messages->payloads(K::SETTINGS_CHANGED); }

    // Must stay above user, which is built from it: members are initialised in the order of their
    // declaration.
    Ref<PersonVO> person = make<PersonVO>("123456", "Kira", runtime::Xml{}, true);
    Ref<UserVO> user = make<UserVO>(*person);
    Ref<SettingsVO> settings = make<SettingsVO>();
    Ref<SettingsModule> module = make<SettingsModule>();
};

TEST_F(SettingsPopupTest, AsksForItsFiveRecordsAndGivesEveryHolderBackAtClose) {
    SettingsPopup& popup = open();
    std::vector<std::string> holders;
    for (const auto& request : messages->payloads(K::REQUEST_LOADER)) holders.push_back(request.holder);
    // Compares the whole list, so the order of the requests counts as well as their names.
    EXPECT_EQ(holders, (std::vector<std::string>{"settings-user", "settings-login", "settings-languages", "settings",
                                                 "settings-tutorials"}));
    // Five releases are already counted once the answers have arrived. Closing adds five more,
    // which makes the 10 below.
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 5);
    EXPECT_FALSE(popup.staffControlsShown());
    EXPECT_EQ(popup.languageList().button().label(), "English");
    EXPECT_EQ(popup.languageList().list().data().size(), 9u);
    // Nine entries need a grid of two by five. Two by four would hold only eight, and here one
    // cell stays empty.
    EXPECT_EQ(SettingsPopup::languageGrid(9), std::make_pair(2, 5));
    screenshot("settings");
    pressBackKey();
    settle();
    EXPECT_EQ(messages->count(K::RELEASE_LOADER), 10);
    EXPECT_EQ(find<SettingsPopup>(), nullptr);
}

TEST_F(SettingsPopupTest, ADragStoresOnceOnReleaseAndOneThatComesBackToTheStoredValueRestoresIt) {
    SettingsPopup& popup = open();
    SliderComponent& ambient = popup.ambientSlider();
    // The knob can travel the slider's width less its own. One step is a tenth of that, so the
    // first drag covers a fifth of the way.
    const double step = (ambient.width() - ambient.knob()->width()) / 10;
    drag(ambient, {step, step});
    ASSERT_FALSE(changes().empty());
    EXPECT_TRUE(changes().back().storeNow);
    // Changes sent during the drag must not ask for storing; that is left to the last one. Writing
    // i + 1 < size() avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < changes().size(); ++i) EXPECT_FALSE(changes()[i].storeNow);
    EXPECT_EQ(settings->ambientSound, ambient.value());
    EXPECT_NE(settings->ambientSound, 40);

    // The store writes and moves the stored value; then a drag out and back must not leave the record out there.
    settings->lastStoredAmbientSound = settings->ambientSound;
    const int stored = settings->ambientSound;
    // Forgets the first drag, so that the two changes counted below come from the second one
    // alone.
    messages->clear();
    drag(ambient, {step, -step});
    EXPECT_EQ(ambient.value(), stored);
    EXPECT_EQ(settings->ambientSound, stored) << "the step back is applied, so the channel plays the stored volume";
    ASSERT_EQ(changes().size(), 2u);
}

TEST_F(SettingsPopupTest, SoundOffDisablesTheSlidersAndKeepsTheirValues) {
    SettingsPopup& popup = open();
    // A real tap, unlike flip(). A switch has no drag to wait for, so its single change asks to be
    // stored at once.
    tapOn(popup.soundSwitch());
    settle();
    EXPECT_FALSE(settings->sound);
    EXPECT_FALSE(popup.ambientSlider().isEnabled());
    EXPECT_EQ(popup.fxSlider().value(), 60);
    ASSERT_EQ(messages->count(K::SETTINGS_CHANGED), 1);
    EXPECT_TRUE(changes().back().storeNow);
    // A second switch must be reported by a message of its own, which brings the count to 2.
    flip(popup.notificationsSwitch());
    EXPECT_EQ(messages->count(K::SETTINGS_CHANGED), 2);
}

TEST_F(SettingsPopupTest, OnlyMiniGameSwitchesTappedAnOddNumberOfTimesAreSentAtClose) {
    SettingsPopup& popup = open();
    OnOffButton* timing = popup.tutorialSwitch("timing");
    OnOffButton* drawing = popup.tutorialSwitch("drawing");
    ASSERT_TRUE(timing && drawing);
    EXPECT_TRUE(timing->on()) << "unseen, so its help will show";
    EXPECT_FALSE(drawing->on());
    // Three taps take "timing" from on to off, on and off again, so it ends up changed. Two taps
    // bring "drawing" back to where it began, and nothing is sent for it.
    for (int tap = 0; tap < 3; ++tap) flip(*timing);
    for (int tap = 0; tap < 2; ++tap) flip(*drawing);
    EXPECT_EQ(messages->count(K::CHANGE_MINI_TUTORIAL_SEEN), 0) << "nothing before the close";
    pressBackKey();
    settle();
    ASSERT_EQ(messages->count(K::CHANGE_MINI_TUTORIAL_SEEN), 1);
    EXPECT_EQ(messages->last(K::CHANGE_MINI_TUTORIAL_SEEN).id, "timing");
    EXPECT_FALSE(messages->last(K::CHANGE_MINI_TUTORIAL_SEEN).seen) << "the record as received";
}

/// The switch shows its game's icon at about a third of its size: drawn as small as a badge, it was a speck.
TEST_F(SettingsPopupTest, AMiniGameSwitchShowsItsIconLargeEnoughToRead) {
    // The atlas is registered before the popup opens, so that the switch has an icon to show and
    // measure.
    support::installBuiltAtlases(*this, {"monsterdetails"});
    assets::Asset::atlasInterest({}, {"assets/{X}/monsterdetails"});
    advance(0);
    SettingsPopup& popup = open();
    OnOffButton* timing = popup.tutorialSwitch("timing");
    ASSERT_NE(timing, nullptr);
    const AtlasImageLoader* icon = nullptr;
    // Searches the switch's display tree level by level. The vector is the queue: children are
    // appended while next moves on, and an index stays valid when the vector grows, where an
    // iterator would not. From here on the name hides the fixture's open(), which has already been
    // called.
    std::vector<display::DisplayObject*> open{timing};
    for (std::size_t next = 0; next < open.size() && !icon; ++next) {
        if (auto* image = dynamic_cast<AtlasImageLoader*>(open[next]);
            image && image->textureName() == "monsterdetails/icons/timing")
            icon = image;
        if (auto* container = dynamic_cast<display::Container*>(open[next])) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
    }
    ASSERT_NE(icon, nullptr);
    // Both heights are measured in the same outer space, so any scaling within the switch is part
    // of the comparison.
    EXPECT_GE(icon->boundsIn(nullptr).height, timing->boundsIn(nullptr).height / 2);
}

TEST_F(SettingsPopupTest, ThePageButtonsOpenThePrivacyPolicyAndTheTermsOnTheWebsite) {
    SettingsPopup& popup = open();
    std::vector<std::string> opened;
    // Collects the addresses instead of letting the device open them. The handler refers to the
    // local vector, so it may be called only while this test runs.
    runtime::device().openUrl = bind(&popup, [&opened](const std::string& url) { opened.push_back(url); });
    for (const char* page : {"privacy_policy", "tac"}) {
        Button* button = popup.linkButton(page);
        ASSERT_TRUE(button) << page;
        button->trigger();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.quorbits.example/privacy_policy.html",
                                                "https://www.quorbits.example/tac.html"}));
}

/// On the stage of a wide phone, where the popup is narrowest.
class SettingsPopupOnAPhoneTest : public SettingsPopupTest {
protected:
    SettingsPopupOnAPhoneTest() : SettingsPopupTest(446, 250) {}
};

// Every language has its texts, down to the longer of the two sign-in states; the screenshots show that they fit.
TEST_F(SettingsPopupOnAPhoneTest, EveryLanguageFitsInsideThePopup) {
    for (const char* locale : support::LANGUAGES) {
        auto& resources = kernel::ResourceManager::getInstance();
        // English stands second in the chain, as the fallback for a key that the language itself
        // does not have.
        resources.setLocales({locale, "en_US"});
        for (const auto* bundle : {"ui", "generic"}) {
            resources.addBundle(*make<kernel::ResourceBundle>(
                locale, bundle,
                support::builtContentFile(std::string("locale/") + locale + "/" + bundle + ".properties")));
        }
        SettingsPopup& popup = open(locale);
        // Opening loads English texts of its own; the language then changes as it does at the player's choice.
        resources.setLocaleChain({locale, "en_US"});
        // The longer of the two sign-in states.
        messages->sendKernel(K::RESPONSE_LOGIN_STATE,
                             std::optional<LoginStateVO>(LoginStateVO{.connected = false, .affiliate = "android"}));
        // Lets the new language and sign-in state reach the labels before their texts are read.
        settle();
        // A text that is found nowhere shows as its key, so seeing the key here means that the
        // title is missing. The sign-in label is checked the same way, by a part of its keys.
        EXPECT_NE(popup.title(), "settingsPopupTitle") << locale;
        EXPECT_EQ(popup.loginLabel().text().find("settingsCenter"), std::string::npos) << locale;
        screenshot(std::string("settings-") + locale);
        // Closes the popup before the next language, so that find() in open() cannot return this
        // one again.
        pressBackKey();
        settle();
    }
}

/// A tablet's view, 4:3: narrower still.
class SettingsPopupOnATabletTest : public SettingsPopupTest {
protected:
    // 334 / 250 is about 1.34, close to 4:3, at the same height as the phone's stage.
    SettingsPopupOnATabletTest() : SettingsPopupTest(334, 250) {}

    /// Every row stands inside the frame and its side padding, where the popup cuts off what reaches further.
    static void expectEveryRowInside(SettingsPopup& popup) {
        // A negative inflation shrinks the box by 7 on the left and on the right: a popup 300 wide
        // leaves 286 for its rows. The height stays as it is.
        const Rect box = popup.boundsIn(nullptr).inflated(-7, 0);
        for (const auto& row : popup.children()) {
            const Rect shown = row->boundsIn(nullptr);
            // The small tolerance absorbs rounding in the coordinates, so that a row exactly on
            // the edge passes.
            EXPECT_GE(shown.x, box.x - 1e-9) << row->name() << " " << shown.width << " in " << box.width;
            EXPECT_LE(shown.x + shown.width, box.x + box.width + 1e-9) << row->name() << " " << shown.width;
        }
    }
};

/// The Greek sign-in state once made its row wider than the popup, which cut it off at both sides.
TEST_F(SettingsPopupOnATabletTest, EveryLanguagesSignInStateFitsBetweenThePopupsSides) {
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        // The texts must be there before the popup opens and the language is switched to them.
        support::addBuiltTexts(locale);
        SettingsPopup& popup = open(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        // Replaces the signed-in state that open() has sent, because the signed-out text is the
        // longer one.
        messages->sendKernel(K::RESPONSE_LOGIN_STATE,
                             std::optional<LoginStateVO>(LoginStateVO{.connected = false, .affiliate = "android"}));
        settle();
        expectEveryRowInside(popup);
        screenshot(std::string("settings-4x3-") + locale);
        pressBackKey();
        settle();
    }
}

/// The help switches of the four games were bare icons, which left a newcomer to guess which game each one stood for:
/// each carries the game's name beside it, in every language, within the popup.
TEST_F(SettingsPopupOnATabletTest, EveryMiniGameSwitchBearsItsGamesNameBesideIt) {
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        // The games' names come from a bundle of their own, beside the texts that the popup itself
        // uses.
        support::addBuiltTexts(locale, "miniGames");
        SettingsPopup& popup = open(locale);
        kernel::ResourceManager::getInstance().setLocaleChain({locale, "en_US"});
        settle();
        for (const char* id : {"timing", "drawing"}) {
            SCOPED_TRACE(id);
            const std::string name = miniGameTitle(id, "p", false);
            // An empty name or a bare key would make the search below look for the wrong text, so
            // the test stops here first.
            ASSERT_FALSE(name.empty() || name.starts_with("title_")) << "a text for the game's name";
            const OnOffButton* toggle = popup.tutorialSwitch(id);
            ASSERT_TRUE(toggle && toggle->parent());
            const Label* label = nullptr;
            // The name is looked for among the switch's siblings and must match the whole text,
            // not just a part of it.
            for (const auto& beside : toggle->parent()->children()) {
                if (const auto* text = dynamic_cast<const Label*>(beside.get()); text && text->text() == name)
                    label = text;
            }
            ASSERT_TRUE(label) << "no " << name << " beside the switch";
            const Rect button = toggle->boundsIn(nullptr);
            const Rect shown = label->boundsIn(nullptr);
            // Starting at or beyond the switch's right edge means that the name does not overlap
            // it.
            EXPECT_GE(shown.x, button.right()) << "the name stands beside its switch";
            // Only the middle of the label has to lie between the switch's top and bottom, so a
            // label of another height still counts as on its line.
            EXPECT_GT(shown.center().y, button.y);
            EXPECT_LT(shown.center().y, button.bottom()) << "on the switch's line";
        }
        expectEveryRowInside(popup);
        // Scrolled down to the switches, for the screenshot.
        for (auto* above = popup.tutorialSwitch("timing")->parent(); above; above = above->parent()) {
            // Climbs from the switches to the nearest scroller around them and moves it to its
            // end, then stops, so that scrollers further out stay where they are.
            if (auto* scroller = dynamic_cast<controls::Scroller*>(above)) {
                scroller->scrollToPosition(0, scroller->maxVerticalScrollPosition());
                break;
            }
        }
        settle();
        screenshot(std::string("settings-games-") + locale);
        pressBackKey();
        settle();
    }
}

TEST_F(SettingsPopupOnATabletTest, EveryRowFitsBetweenThePopupsSides) {
    SettingsPopup& popup = open();
    // The longer, signed-out text makes this the tightest case for the rows.
    messages->sendKernel(K::RESPONSE_LOGIN_STATE,
                         std::optional<LoginStateVO>(LoginStateVO{.connected = false, .affiliate = "android"}));
    settle();
    expectEveryRowInside(popup);
    screenshot("settings-4x3");
}

// The opened list lies over the sound section, whose texts showed through the list and between its two halves.
TEST_F(SettingsPopupTest, TheOpenedLanguageListHidesWhatLiesBelowIt) {
    SettingsPopup& popup = open();
    DropDownLayerList& dropDown = popup.languageList();
    tapOn(dropDown.button());
    settle();
    // The list must stand still and be fully open, or its bounds and the two renderings below
    // would not belong to the same moment.
    ASSERT_TRUE(dropDown.opened() && !dropDown.animating());
    const Rect list = dropDown.list().boundsIn(nullptr);
    const DisplayObject& languageRow = *dropDown.parent();
    // Without rows beneath the list there would be nothing to shine through, and the pixel
    // comparison would prove nothing.
    ASSERT_GT(list.y + list.height, languageRow.boundsIn(nullptr).y + languageRow.boundsIn(nullptr).height)
        << "the list reaches over the rows below its own";

    // Renders the stage twice, as it is and with the other rows made transparent. Setting alpha
    // leaves the layout alone, so the list stays in the same place and a differing pixel can only
    // come from what lies under it.
    const gpu::Bitmap shown = stage.render();
    for (const auto& row : languageRow.parent()->children()) {
        if (row.get() != &languageRow) row->setAlpha(0);
    }
    const gpu::Bitmap alone = stage.render();
    // Bitmap pixels for one stage unit. A bitmap 960 wide for a stage of 480 gives 2, so a list at
    // x = 30 starts at pixel 60.
    const double pixels = shown.width() / stage->stageWidth();
    // Each comparison adds 0 or 1, so a failure reports how many pixels show something through the
    // list.
    int differing = 0;
    for (int y = numbers::toInt32(list.y * pixels); y < (list.y + list.height) * pixels; ++y) {
        for (int x = numbers::toInt32(list.x * pixels); x < (list.x + list.width) * pixels; ++x)
            differing += shown.pixel(x, y) != alone.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels of the list that change with what lies below it";
}

}  // namespace
}  // namespace gui
