#include "gui/components/settings/ChangeNamePopup.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/settings/ChangeNamePopupMediator.h"
#include "gui/view/settings/SettingsPopupMediator.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/input.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using namespace kernel;
using K = KernelNotifications;

class NameModule final : public mvc::Module {
public:
    NameModule() : Module("MODULE_NAME") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mapSettingsCommands(*this);
    }
};

class ChangeNamePopupTest : public support::GuiFixture {
protected:
    ChangeNamePopupTest() : GuiFixture(480, 320) {
        messages->watch(K::REQUEST_LOADER, K::CHANGE_NAME, K::TUTORIAL_PREVENTION_POPUP_OPENED,
                        K::TUTORIAL_PREVENTION_POPUP_CLOSED);
    }

    ChangeNamePopup& open(bool tutorial) {
        module->send(GUINotifications::SHOW_CHANGE_NAME_POPUP, tutorial);
        settle();
        messages->sendKernel(K::RESPONSE_USER, user.get());
        settle();
        auto* popup = find<ChangeNamePopup>();
        if (!popup) throw std::logic_error("no change-name popup");
        return *popup;
    }

    void type(ChangeNamePopup& popup, const std::string& text) {
        if (!popup.field().hasFocus()) tapOn(popup.field());
        runtime::input().text.emit(text);
    }

    static void pressEnter() { runtime::input().pressKey({.key = runtime::Key::Enter}); }

    bool closed() const { return find<ChangeNamePopup>() == nullptr; }

    Ref<PersonVO> person = make<PersonVO>("123456", "Kira", runtime::Xml{}, true);
    Ref<UserVO> user = make<UserVO>(*person);
    Ref<NameModule> module = make<NameModule>();
};

TEST_F(ChangeNamePopupTest, InTheTutorialTheFieldStartsEmptyAndANameOfTwoCharactersBesideItsSpacesIsSentAsTyped) {
    ChangeNamePopup& popup = open(true);
    EXPECT_EQ(messages->last(K::TUTORIAL_PREVENTION_POPUP_OPENED), "change-name");
    EXPECT_EQ(messages->last(K::REQUEST_LOADER).holder, "popup-user");
    EXPECT_EQ(popup.nameInput(), "");
    EXPECT_FALSE(popup.actionEnabled());
    EXPECT_TRUE(popup.hint().visible());
    screenshot("change-name");

    type(popup, " ");
    EXPECT_FALSE(popup.actionEnabled());
    pressEnter();
    EXPECT_EQ(messages->count(K::CHANGE_NAME), 0) << "enter does nothing below two characters";

    const std::string tooShort = popup.hint().text();
    // The server trims a name, so spaces alone, or one character among them, would be refused without a word.
    for (const char* more : {" ", "K"}) {
        type(popup, more);
        EXPECT_FALSE(popup.actionEnabled()) << "after '" << popup.nameInput() << "'";
        EXPECT_TRUE(popup.hint().visible());
        EXPECT_NE(popup.hint().text(), tooShort) << "the hint says that spaces do not count";
        pressEnter();
    }
    EXPECT_EQ(messages->count(K::CHANGE_NAME), 0);

    type(popup, "i ");
    EXPECT_TRUE(popup.actionEnabled());
    EXPECT_FALSE(popup.hint().visible());
    pressEnter();
    ASSERT_EQ(messages->count(K::CHANGE_NAME), 1);
    EXPECT_EQ(messages->last(K::CHANGE_NAME), "  Ki ") << "sent without trimming";

    // The back key and a tap beside the popup leave it open; the server's acceptance closes it.
    pressBackKey();
    support::press({2, 318});
    support::lift({2, 318});
    settle();
    EXPECT_FALSE(closed());
    messages->sendKernel(K::CLOSE_CHANGE_NAME_POPUP);
    settle();
    EXPECT_TRUE(closed());
    EXPECT_EQ(messages->last(K::TUTORIAL_PREVENTION_POPUP_CLOSED), "change-name");
}

// The server counts code points, so a character outside the basic plane, two 16-bit units, counts once here too.
TEST_F(ChangeNamePopupTest, TheFieldTakesAtMostThirtyTwoCharactersAndCountsEachOnceWhateverItsSize) {
    ChangeNamePopup& popup = open(true);
    type(popup, std::string(40, 'x'));
    EXPECT_EQ(popup.nameInput(), std::string(32, 'x'));

    const std::string dragon = "\xF0\x9F\x90\x89";
    popup.field().setText("");

    std::string many;
    for (int i = 0; i < 40; ++i) many += dragon;
    type(popup, many);
    EXPECT_EQ(text::length(popup.nameInput()), ChangeNamePopup::MAXIMUM);
}

// Everyone sees the name in the game's fonts, and it cannot be changed after the tutorial: a sign that they cannot draw
// would show as a box for good, so the name is refused while it is typed, and says why.
TEST_F(ChangeNamePopupTest, ANameWithASignThatTheFontsCannotDrawIsRefusedWithItsOwnHint) {
    ChangeNamePopup& popup = open(true);
    const std::string tooShort = popup.hint().text();
    type(popup, "Παίκτης");
    EXPECT_TRUE(popup.actionEnabled());
    EXPECT_FALSE(popup.hint().visible());

    type(popup, " \xF0\x9F\x98\x80");
    EXPECT_FALSE(popup.actionEnabled());
    EXPECT_TRUE(popup.hint().visible());
    const std::string undrawable = popup.hint().text();
    EXPECT_NE(undrawable, tooShort);
    pressEnter();
    EXPECT_EQ(messages->count(K::CHANGE_NAME), 0);

    // The same hint for a sign too few, which no second sign would mend.
    popup.field().setText("\xE4\xB8\xAD");
    EXPECT_FALSE(popup.actionEnabled());
    EXPECT_EQ(popup.hint().text(), undrawable);

    popup.field().setText("Kai");
    EXPECT_TRUE(popup.actionEnabled());
    popup.field().setText("K");
    EXPECT_EQ(popup.hint().text(), tooShort);
}

TEST_F(ChangeNamePopupTest, AnUnchangedNameClosesWithoutACallAndARefusedOneComesBackIntoTheField) {
    ChangeNamePopup& popup = open(false);
    EXPECT_EQ(popup.nameInput(), "Kira");
    EXPECT_TRUE(popup.actionEnabled());

    popup.field().setText("Kiran");
    popup.onAction.execute();
    EXPECT_EQ(messages->last(K::CHANGE_NAME), "Kiran");
    // A refusal sets the current name again, which the person announces a moment later.
    person->setName(person->name());
    settle();
    EXPECT_EQ(popup.nameInput(), "Kira");
    EXPECT_FALSE(closed());

    popup.onAction.execute();
    settle();
    EXPECT_TRUE(closed());
    EXPECT_EQ(messages->count(K::CHANGE_NAME), 1);
    EXPECT_EQ(messages->count(K::TUTORIAL_PREVENTION_POPUP_CLOSED), 1);
}

}  // namespace
}  // namespace gui
