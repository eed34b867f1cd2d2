/*
 * Opens the system dialogs by message, answers them by button, overlay tap, back key or the end of
 * a fight, and checks which note goes out and what stays open. Most tests send a message, let the
 * stage settle, act on the dialog and settle again, because opening and closing take frames.
 * Alongside the dialogs they watch two pieces of shared state, the back key's handler and the
 * count of open popups, which must be clear again once a dialog is gone. Further fixtures cover
 * the logout dialog with its countdown and the look of the dialogs on a narrower stage.
 */
#include "gui/GUINotifications.h"
#include "gui/components/popups/AlertPopup.h"
#include "gui/components/popups/AutoLogoutPopup.h"
#include "gui/components/popups/ElementsPopup.h"
#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/components/popups/QuestionPopup.h"
#include "kernel/log/Screens.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/user/QuestionVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/PopUpManager.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::CurrencyE;
using kernel::DeviceBack;
using kernel::NoteVO;

// Two messages that exist for these tests alone. Given to a dialog as its notes, they show by
// their payload which way it was answered.
constexpr Message<std::string> PROCEED{"TEST_PROCEED"};
constexpr Message<std::string> ABORT{"TEST_ABORT"};

class SystemPopupsTest : public support::GuiFixture {
protected:
    SystemPopupsTest() {
        messages->watch(PROCEED, ABORT, KernelNotifications::REQUEST_LOADER, KernelNotifications::RELEASE_LOADER);
        // The request for the shop stays inside the module and is not a kernel message, so it
        // needs a watch of its own.
        messages->watchInside(*module, GUINotifications::SHOW_SHOP_SCREEN);
    }

    // Sets the two balances that decide between paying, shopping and having enough.
    Ref<kernel::UserVO> userWith(int free, int premium) {
        auto user = make<kernel::UserVO>(*make<kernel::PersonVO>("1", "Ada", runtime::Xml()));
        user->getBalance(CurrencyE::FREE).setAmount(free);
        user->getBalance(CurrencyE::PREMIUM).setAmount(premium);
        return user;
    }

    /// Opens the popup for a price, and lets the player's record arrive.
    NeedMoreCashPopup& askForCash(CurrencyE currency, int price, kernel::UserVO& user) {
        // The popup opens first and learns the balances from the RESPONSE_USER that follows, so
        // this order matters. The user travels as a plain pointer and must be kept by the caller.
        // The returned reference holds as long as the popup does.
        messages->sendKernel(
            KernelNotifications::SHOW_NEED_MORE_CASH,
            {make<kernel::BalanceVO>(currency, price), NoteVO::kernel(PROCEED, "go"), NoteVO::kernel(ABORT, "stop")});
        messages->sendKernel(KernelNotifications::RESPONSE_USER, &user);
        settle();
        return *find<NeedMoreCashPopup>();
    }

    // Throws when the label is missing or belongs to something other than a button, so the test
    // stops with the label's name instead of using a null pointer.
    controls::Button& button(const std::string& label) {
        auto* found = dynamic_cast<controls::Button*>(findText(label));
        if (!found) throw std::runtime_error("no button " + label);
        return *found;
    }
};

TEST_F(SystemPopupsTest, ShortBalanceOffersToPayTheRestWithPremiumCurrency) {
    // The player has 490 of 500 coins. The missing 10 cost 1 premium, exactly what the balance
    // holds, so paying the rest is offered.
    const auto user = userWith(490, 1);
    auto& popup = askForCash(CurrencyE::FREE, 500, *user);

    // The loader is asked for and released under the same holder while the popup waits for the
    // player's record.
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_LOADER).holder, "popup-user");
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "popup-user");
    EXPECT_TRUE(popup.proceed());
    EXPECT_EQ(popup.title(), "500 coins needed");
    EXPECT_FALSE(DeviceBack::canUseBack()) << "the popup has no close button, so it blocks the back key";
    screenshot("need-more-cash-proceed");

    tapOn(button("Pay 1"));
    settle();
    EXPECT_EQ(messages->payloads(PROCEED), std::vector<std::string>{"go"});
    EXPECT_EQ(messages->count(ABORT), 0);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(kernel::Popups::amount(), 0);
}

TEST_F(SystemPopupsTest, YesLeadsToTheShopWhenPremiumCurrencyCannotMakeUpTheDifference) {
    struct Case {
        CurrencyE currency;
        int price;
        int free;
        int premium;
        const char* section;
    };
    for (const auto& [currency, price, free, premium, section] : {
             // With 450 of 500 coins, 4 premium do not cover the missing 50, and the shop opens at
             // "currency". In the second case premium itself is short, 10 of 30, which leads to
             // "payment".
             Case{CurrencyE::FREE, 500, 450, 4, "currency"},
             Case{CurrencyE::PREMIUM, 30, 0, 10, "payment"},
         }) {
        const auto user = userWith(free, premium);
        auto& popup = askForCash(currency, price, *user);
        EXPECT_FALSE(popup.proceed());
        if (currency == CurrencyE::PREMIUM) screenshot("need-more-cash-shop");
        tapOn(button("Yes"));
        settle();
        EXPECT_EQ(messages->last(GUINotifications::SHOW_SHOP_SCREEN), section);
        EXPECT_EQ(messages->count(PROCEED) + messages->count(ABORT), 0);
        // Cleared so that the next case is judged by its own messages and not by those of this
        // one.
        messages->clear();
    }
}

TEST_F(SystemPopupsTest, ArenaCurrencyCannotBeBoughtAndAnOverlayTapGivesUp) {
    const auto user = userWith(0, 1000);
    // Held, so that it can still be asked for its parent once it has closed and been let go.
    const Ref<NeedMoreCashPopup> popup = askForCash(CurrencyE::PVP, 20, *user);
    auto* yes = dynamic_cast<controls::Button*>(findText(""));
    ASSERT_TRUE(yes);
    // The player's 1000 premium rule out a lack of money as the reason: it is the currency that
    // disables the button.
    EXPECT_FALSE(yes->isEnabled());
    screenshot("need-more-cash-pvp");

    // The corner lies outside the dialog, so the tap lands on the overlay. It counts as a refusal
    // and sends the second note.
    support::tap({2, 2});
    settle();
    EXPECT_EQ(messages->payloads(ABORT), std::vector<std::string>{"stop"});
    EXPECT_EQ(messages->count(PROCEED), 0);
    EXPECT_FALSE(popup->parent());
}

TEST_F(SystemPopupsTest, ABalanceThatHasCaughtUpMissesNothingAndProceeds) {
    const auto user = userWith(600, 0);
    auto& popup = askForCash(CurrencyE::FREE, 500, *user);
    // A balance of 600 against a price of 500 gives 0 missing, not -100.
    EXPECT_EQ(popup.missing(), 0);
    EXPECT_TRUE(popup.proceed()) << "a premium price of 0 is covered by any balance";
}

TEST_F(SystemPopupsTest, QuestionSendsOneOfItsNotes) {
    // Opens the same question each time, with the end of the fight as the note for yes and ABORT
    // for no.
    const auto ask = [this] {
        module->send(GUINotifications::SHOW_QUESTION_POPUP,
                     {"Give up the fight?", NoteVO::kernel(KernelNotifications::COMBAT_OVER, "surrender"),
                      NoteVO::kernel(ABORT, "no"), "The monsters keep their health."});
        settle();
    };
    messages->watch(KernelNotifications::COMBAT_OVER);

    ask();
    screenshot("question");
    // The note for yes is itself a message that ends the fight, and the end of a fight closes this
    // dialog. The dialog hears its own answer and must not take it for a refusal as well.
    tapOn(button("OK"));
    settle();
    EXPECT_EQ(messages->payloads(KernelNotifications::COMBAT_OVER), std::vector<std::string>{"surrender"});
    EXPECT_EQ(messages->count(ABORT), 0) << "confirming by ending the fight is no refusal";

    ask();
    // Here the fight ends without an answer from the player, so the dialog closes and sends its
    // refusal.
    messages->sendKernel(KernelNotifications::COMBAT_ENDS);
    settle();
    EXPECT_EQ(messages->payloads(ABORT), std::vector<std::string>{"no"});
    EXPECT_TRUE(popUps().empty());

    ask();
    pressBackKey();
    settle();
    // The messages are not cleared in between: one refusal comes from the end of the fight and the
    // second from the back key.
    EXPECT_EQ(messages->count(ABORT), 2);
    EXPECT_TRUE(popUps().empty());
}

TEST_F(SystemPopupsTest, OpenDialogsSpeakTheNewLanguageAtOnce) {
    const auto user = userWith(100, 0);
    askForCash(CurrencyE::FREE, 150, *user);
    // The alert's message arrives as finished text, so it is given in German from the start; its
    // title and the other dialog's texts have to change with the language.
    messages->sendKernel(KernelNotifications::SHOW_ALERT, {.message = "Die Truhe ist schon offen."});
    settle();
    ASSERT_TRUE(findText("No"));

    auto& resources = kernel::ResourceManager::getInstance();
    resources.addBundle(*make<kernel::ResourceBundle>("de_DE", "ui",
                                                      "alertPopupTitle=Achtung!\nbuttonLabelOk=OK\n"
                                                      "buttonLabelNo=Nein\nbuttonLabelYes=Ja\n"
                                                      "needMoreCashTitle_0={0} Münzen nötig\n"
                                                      "wantMoreCashQuestion_0=Dir fehlen {0} Münzen."));
    resources.setLocales({"en_US", "de_DE"});
    // German comes first in the chain with English behind it. Both dialogs are already open, so
    // they must fetch their texts again on this change.
    resources.setLocaleChain({"de_DE", "en_US"});
    settle();
    EXPECT_EQ(find<AlertPopup>()->title(), "Achtung!");
    const auto* cash = find<NeedMoreCashPopup>();
    EXPECT_EQ(cash->title(), "150 Münzen nötig");
    EXPECT_TRUE(findText("Nein"));
    EXPECT_TRUE(findText("Ja"));
    // The number has to survive the translation: 150 coins are needed, 100 are there and 50 are
    // missing.
    EXPECT_TRUE(findText("Dir fehlen 50 Münzen."));
}

TEST_F(SystemPopupsTest, AlertRunsItsActionOnceAndLeavesTheErrorLayer) {
    int runs = 0;
    // The action refers to a local counter, so it must not run after this test has returned.
    messages->sendKernel(KernelNotifications::SHOW_ALERT,
                         {.message = "The chest is already open.", .action = unowned([&runs] { ++runs; })});
    settle();
    ASSERT_TRUE(find<AlertPopup>());
    EXPECT_TRUE(layers->errorLayer().visible());
    EXPECT_FALSE(DeviceBack::canUseBack());
    screenshot("alert");

    // The point is taken before the first tap, because the button may be on its way out by the
    // second. Both taps come without a frame between them, and the action must still run once.
    const display::Point ok = support::centerOf(button("OK"));
    support::tap(ok);
    support::tap(ok);
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(layers->errorLayer().numChildren(), 0);
    // The error layer is visible as long as it holds a view and hides again when the last one
    // leaves.
    EXPECT_FALSE(layers->errorLayer().visible());
}

TEST_F(SystemPopupsTest, ElementsExplanationClosesWhenTheFightEnds) {
    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    settle();
    ASSERT_TRUE(find<ElementsPopup>());
    screenshot("elements");

    messages->sendKernel(KernelNotifications::COMBAT_OVER, "won");
    settle();
    EXPECT_FALSE(find<ElementsPopup>());
    // Closing through a message has to give up the back key just as closing by hand does.
    EXPECT_FALSE(DeviceBack::canUseBack());
}

TEST_F(SystemPopupsTest, PopupsStackAndTheBackKeyClosesTheNewestFirst) {
    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    module->send(GUINotifications::SHOW_QUESTION_POPUP, {"Really?"});
    settle();
    ASSERT_EQ(popUps().size(), 2U);
    EXPECT_EQ(kernel::Popups::amount(), 2);

    pressBackKey();
    settle();
    ASSERT_EQ(popUps().size(), 1U);
    // The older dialog is the one left, so the back key went to the newest.
    EXPECT_TRUE(dynamic_cast<ElementsPopup*>(popUps()[0].get()));
    pressBackKey();
    settle();
    EXPECT_TRUE(popUps().empty());
    EXPECT_FALSE(DeviceBack::canUseBack());
}

// A second quick tap can close a popup before its first frame has laid it out and started its opening.
TEST_F(SystemPopupsTest, APopupClosedBeforeItsFirstFrameStaysClosed) {
    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    ASSERT_TRUE(find<ElementsPopup>());
    ASSERT_TRUE(DeviceBack::canUseBack());
    // There is deliberately no settling since the popup was sent: frames in between would open it
    // and the case would be lost. The handler is already registered at this point, which is what
    // makes so early a closing possible.
    DeviceBack::goBack();
    settle();
    EXPECT_TRUE(popUps().empty()) << "the popup has not opened after all, without the back key";
}

TEST_F(SystemPopupsTest, RemovingAllPopupsAtOnceFreesTheBackKey) {
    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    const auto user = userWith(0, 0);
    askForCash(CurrencyE::FREE, 100, *user);
    ASSERT_EQ(popUps().size(), 2U);

    // The manager takes the popups away from outside, without an answer or a closing of their own.
    // One of them had taken the back key and the other blocks it, and both must let go on removal
    // and leave the count at 0.
    controls::PopUpManager::instance().removeAllPopUps(true);
    settle();
    EXPECT_FALSE(DeviceBack::canUseBack()) << "no disposed popup may keep or take the back key";
    EXPECT_EQ(kernel::Popups::amount(), 0);
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

class AutoLogoutTest : public support::GuiFixture {
protected:
    // The four values are whether details may be shown, the title, the message and the seconds to
    // wait, with NOT_SET for no countdown.
    AutoLogoutPopup& logOut(kernel::AutoLogOutVO vo) {
        messages->sendKernel(KernelNotifications::AUTO_LOGOUT, vo);
        settle();
        return *find<AutoLogoutPopup>();
    }
};

TEST_F(AutoLogoutTest, ARestingPlayerSeesTheTimeCountDown) {
    auto& popup = logOut({true, "Automatic Logout!", "Your Quorbits need to rest! Come back in {0}!", 300});
    EXPECT_EQ(popup.title(), "Automatic Logout!");
    // The 300 seconds have become 299 while the stage settled, hence 4 min 59 s. The spaces inside
    // the time are non-breaking, which keeps number and unit on one line.
    EXPECT_EQ(popup.text(), "Your Quorbits need to rest! Come back in 4\u00a0min 59\u00a0s!") << "a second has passed";
    EXPECT_FALSE(DeviceBack::canUseBack());
    screenshot("auto-logout");
    advance(1000);
    EXPECT_EQ(popup.text(), "Your Quorbits need to rest! Come back in 4\u00a0min 58\u00a0s!");
    // These 400 seconds run well past the 298 that are left, so the countdown has to stop at zero
    // and not go below it.
    advance(400'000);
    EXPECT_EQ(popup.text(), "Your Quorbits need to rest! Come back in 0\u00a0min 00\u00a0s!");
}

TEST_F(AutoLogoutTest, WithoutDetailsThePlayerSeesTheGeneralTextsAndTapsCopyNothing) {
    // With the first value false, the given title, message and 300 seconds are all passed over for
    // the general texts.
    auto& popup = logOut({false, "Automatic Logout!", "Come back in {0}!", 300});
    EXPECT_EQ(popup.title(), "Oh no!");
    EXPECT_EQ(popup.text(), "The Quorbits are causing problems in our server rooms...");
    EXPECT_TRUE(popup.hasStyleName("small"));
    // A second later the text is unchanged, so no countdown runs behind the general message.
    advance(1000);
    EXPECT_EQ(popup.text(), "The Quorbits are causing problems in our server rooms...");
}

TEST_F(AutoLogoutTest, DetailsNameTheDeviceAndKeepTheRawMessageForTheClipboard) {
    auto& popup = logOut({true, "Unexpected reply", "No answer in {0}", numbers::NOT_SET});
    EXPECT_EQ(popup.title(), "Unexpected reply");
    // Without a time the {0} stays in the message as it is. The shown text goes on with data about
    // the device after a blank line, while the details also begin with the title.
    EXPECT_THAT(popup.text(), testing::StartsWith("No answer in {0}\n\n"));
    EXPECT_THAT(popup.text(), testing::HasSubstr(" dpi; scale factor "));
    EXPECT_THAT(popup.details(), testing::StartsWith("Unexpected reply\n\nNo answer in {0}\n\ndpi "));
    EXPECT_EQ(layers->errorLayer().numChildren(), 1);
    messages->sendKernel(KernelNotifications::SHOW_ALERT, {.message = "too late"});
    settle();
    // The one view is the logout dialog itself; the alert sent after it is not added.
    EXPECT_EQ(layers->errorLayer().numChildren(), 1) << "after a logout the layers take no more views";
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

/// The dialogs on a tablet's 4:3 stage.
class TabletPopupsTest : public support::GuiFixture {
protected:
    // 333 by 250 comes to 1.332, the nearest to 4:3 at this height in whole numbers.
    TabletPopupsTest() : GuiFixture(333, 250) {}
};

TEST_F(TabletPopupsTest, TheDialogsFitAFourByThreeStage) {
    auto user = make<kernel::UserVO>(*make<kernel::PersonVO>("1", "Ada", runtime::Xml()));
    user->getBalance(CurrencyE::PREMIUM).setAmount(3);
    messages->sendKernel(KernelNotifications::SHOW_NEED_MORE_CASH,
                         {make<kernel::BalanceVO>(CurrencyE::FREE, 1200), NoteVO::kernel(PROCEED, "go")});
    messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
    settle();
    screenshot("need-more-cash-4x3");
    // Each dialog is removed before the next one opens, so a picture shows one dialog without
    // another behind it.
    controls::PopUpManager::instance().removeAllPopUps(true);

    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    settle();
    screenshot("elements-4x3");
    controls::PopUpManager::instance().removeAllPopUps(true);

    module->send(GUINotifications::SHOW_QUESTION_POPUP,
                 {"Do you really want to leave the fight? Your monsters keep the damage."});
    settle();
    screenshot("question-4x3");
    // Confirms that the removals above worked: the question is the one popup left open.
    EXPECT_EQ(popUps().size(), 1U);
    controls::PopUpManager::instance().removeAllPopUps(true);

    module->send(GUINotifications::SHOW_DOWNLOAD_POPUP, kernel::RarityE::RARE);
    settle();
    screenshot("download-popup-4x3");
    controls::PopUpManager::instance().removeAllPopUps(true);

    messages->sendKernel(KernelNotifications::SHOW_ALERT,
                         {.message = "The chest is already open. Its monsters wait for you in the collection."});
    settle();
    screenshot("alert-4x3");

    // The logout ends every other dialog's chance, so it comes last.
    messages->sendKernel(KernelNotifications::AUTO_LOGOUT,
                         {true, "Unexpected reply", "The server answered what nobody asked for.", numbers::NOT_SET});
    settle();
    ASSERT_TRUE(find<AutoLogoutPopup>());
    screenshot("auto-logout-details-4x3");
}

}  // namespace
}  // namespace gui
