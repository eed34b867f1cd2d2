/*
 * Checks which command class answers which message after the GUI module has been set up. The
 * fixture supplies one new module per test. The first test fills it through the two mapping
 * functions, the second by running the mobile start on it and the web start on a module of its
 * own. The expectations are rows of scope, message and command class, handed one by one to a
 * shared helper together with the module to look in.
 */
#include "gui/controller/GUICommandTable.h"
#include "gui/controller/startup/StartupCommands.h"
#include "kernel/vo/common/StartupVO.h"
#include "platform/mvc/Module.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/commandRows.h"

namespace {

using support::CommandRow;
using enum CommandRow::Scope;

class GuiCommandTableTest : public support::KernelFixture {
protected:
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // one argument, and not the helper that takes the module too.
    void expectMapped(const CommandRow& row) const { support::expectMapped(*module, row); }

    // Runs before the members and the kernel fixture below it are destroyed, so the module is
    // disposed of while both still exist, also after a test that failed early.
    ~GuiCommandTableTest() override { module->dispose(); }

    Ref<mvc::Module> module = make<mvc::Module>("MODULE_UI");
};

// Both functions fill the same module before the first row is looked up, so a row may come from
// either of them.
TEST_F(GuiCommandTableTest, TheModuleAndItsStartMapEveryMessageToItsOwnCommand) {
    gui::mapModuleCommands(*module);
    gui::mapCommandTable(*module);

    // Only the listed rows are looked up, so a new mapping needs a new row here to be covered. The
    // scope is part of the expectation: SHOW_LOADER belongs to the module, REQUEST_LOADER to the
    // kernel. Command names do not always follow from the message, as with STORY_HIDDEN and
    // HideStoryCommand.
    for (const CommandRow& row : {
             CommandRow{MODULE, "MODULE_PREPARED", "ModulePreparedCommand"},
             CommandRow{KERNEL, "PHASE_STARTUP", "StartupPhaseCommand"},
             CommandRow{KERNEL, "SHOW_SPLASH", "ShowSplashScreenCommand"},
             CommandRow{KERNEL, "SHOW_NET_STATUS_POPUP", "ShowNetStatusPopupCommand"},
             CommandRow{KERNEL, "SYSTEM_STARTUP_DONE", "SystemStartupDoneCommand"},
             CommandRow{MODULE, "SPLASH_REMOVED", "SplashRemovedCommand"},
             CommandRow{KERNEL, "AUTO_LOGOUT", "AutoLogoutCommand"},
             CommandRow{KERNEL, "SHOW_ALERT", "ShowAlertPopupCommand"},
             CommandRow{MODULE, "SHOW_LOADER", "ShowLoaderCommand"},
             CommandRow{MODULE, "LOADER_COMPLETE", "LoaderCompleteCommand"},
             CommandRow{KERNEL, "REQUEST_LOADER", "RequestLoaderCommand"},
             CommandRow{KERNEL, "RELEASE_LOADER", "ReleaseLoaderCommand"},
             CommandRow{KERNEL, "LOADER_INFO", "LoaderInfoCommand"},
             CommandRow{KERNEL, "ENABLE_LOADER", "EnableLoaderCommand"},
             CommandRow{MODULE, "SHOW_QUESTION_POPUP", "ShowQuestionPopupCommand"},
             CommandRow{KERNEL, "SHOW_NEED_MORE_CASH", "ShowNeedMoreCashCommand"},
             CommandRow{MODULE, "SHOW_ELEMENTS_POPUP", "ShowElementsPopupCommand"},
             CommandRow{MODULE, "SHOW_DOWNLOAD_POPUP", "ShowDownLoadPopupCommand"},
             CommandRow{MODULE, "SHOW_HOME_SCREEN", "ShowHomeScreenCommand"},
             CommandRow{MODULE, "SHOW_LEADERBOARD_POPUP", "ShowLeaderboardPopupCommand"},
             CommandRow{MODULE, "SHOW_SETTINGS_POPUP", "ShowSettingsPopupCommand"},
             CommandRow{MODULE, "SHOW_CHANGE_NAME_POPUP", "ShowChangeNamePopupCommand"},
             CommandRow{MODULE, "CHECK_NOTIFICATION_HANDLING", "CheckNotificationHandlingCommand"},
             CommandRow{MODULE, "SHOW_CHAMBER_SCREEN", "ShowChamberScreenCommand"},
             CommandRow{MODULE, "SHOW_CHEST_POPUP", "ShowChestPopupCommand"},
             CommandRow{MODULE, "SHOW_CHEST_OPENING_SCREEN", "ShowChestOpeningScreenCommand"},
             CommandRow{MODULE, "SHORTEN_CHEST_OPENING", "ShortenChestOpeningCommand"},
             CommandRow{MODULE, "SHOW_DAILY_BONUS_POPUP", "ShowDailyBonusPopupCommand"},
             CommandRow{MODULE, "HIDE_DAILY_BONUS_POPUP", "HideDailyBonusPopupCommand"},
             CommandRow{MODULE, "SHOW_BONUS_CHEST_POPUP", "ShowBonusChestPopupCommand"},
             CommandRow{MODULE, "SHOW_BONUS_CHEST_OPENING_SCREEN", "ShowBonusChestOpeningScreenCommand"},
             CommandRow{KERNEL, "RESPONSE_DAILY_BONUS", "ResponseDailyBonusCommand"},
             CommandRow{MODULE, "SHOW_MONSTER_COLLECTION_SCREEN", "ShowMonsterCollectionScreenCommand"},
             CommandRow{MODULE, "SHOW_MONSTER_DETAILS_SCREEN", "ShowMonsterDetailsScreenCommand"},
             CommandRow{KERNEL, "INITIALIZE_MONSTER_PREVIEW", "MonsterDetailsScreenCommand"},
             CommandRow{MODULE, "SHOW_SKILL_POPUP", "ShowMonsterSkillPopupCommand"},
             CommandRow{MODULE, "SHOW_MONSTER_POPUP", "ShowMonsterPopupCommand"},
             CommandRow{KERNEL, "SHOW_STORY", "ShowStoryCommand"},
             CommandRow{KERNEL, "STORY_HIDDEN", "HideStoryCommand"},
             CommandRow{KERNEL, "SHOW_TUTORIAL", "ShowTutorialCommand"},
             CommandRow{KERNEL, "TUTORIAL_HIDDEN", "HideTutorialCommand"},
             CommandRow{KERNEL, "TUTORIAL=SYSTEM_START", "TutorialReleaseCommand"},
             CommandRow{KERNEL, "STORY=SYSTEM_START", "StoryReleaseCommand"},
             CommandRow{KERNEL, "TUTORIALS_ALL_DONE", "TutorialsDoneCommand"},
             CommandRow{KERNEL, "STORE_COMBAT_LOCATION", "StoreCombatLocationCommand"},
             CommandRow{MODULE, "SHOW_GROUPING_SCREEN", "ShowGroupingScreenCommand"},
             CommandRow{MODULE, "SHOW_BUY_PRODUCT_POPUP", "ShowBuyProductPopupCommand"},
             CommandRow{KERNEL, "PHASE_COMBAT_INIT", "CombatInitPhaseCommand"},
         })
        expectMapped(row);
}

TEST_F(GuiCommandTableTest, OnlyAMobileStartMapsTheShopAndEachStartItsOwnLogOut) {
    // One object serves both starts. Its three null arguments mean that the start commands have to
    // do their mapping without what would be passed there.
    const auto startup = make<kernel::StartupVO>(nullptr, kernel::StartParameters{}, nullptr, nullptr);
    // LOG_OUT is mapped by both starts, each to a different command, so they need separate modules
    // for both results to be checked.
    const Ref<mvc::Module> web = make<mvc::Module>("MODULE_UI_WEB");
    module->run<gui::StartupMobileCommand>(startup.get());
    web->run<gui::StartupWebCommand>(startup.get());

    for (const CommandRow& row : {
             CommandRow{KERNEL, "LOG_OUT", "LogOutMobileCommand"},
             CommandRow{MODULE, "SHOW_SHOP_SCREEN", "ShowShopScreenCommand"},
             CommandRow{MODULE, "HIDE_SHOP_SCREEN", "HideShopScreenCommand"},
         })
        expectMapped(row);
    // Goes to the shared helper directly, because the fixture's own method looks only in the
    // fixture's module.
    support::expectMapped(*web, {KERNEL, "LOG_OUT", "LogOutWebCommand"});
    EXPECT_FALSE(web->isMapped(mvc::Message<>(std::string("SHOW_SHOP_SCREEN"))));
    // The fixture's destructor disposes only of its own module. The expectations above do not end
    // the test when they fail, so this line is still reached.
    web->dispose();
}

}  // namespace
