/*
 * Tests the shell's commands through two fixtures: one runs them from a bare module on the kernel
 * scope, the other drives the real ShellModule. In both, a recorder sends the notifications that
 * trigger commands and keeps those it was told to watch, so a test compares names, payloads or
 * counts. The resource manager, battle log and logger are reached through static accessors, so
 * state set in one step carries over to the next, and the recorder is cleared wherever only the
 * latest step's messages matter.
 */
#include "kernel/combat/BattleLog.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/time/TimerVO.h"
#include "platform/mvc/Module.h"
#include "shell/ShellModule.h"
#include "shell/controller/combat/CombatPhaseCommands.h"
#include "shell/controller/startup/StartupCommands.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace {

using kernel::KernelNotifications;

// Each language appears once, so a bare code such as "de" has a single match, and a foreign region
// such as pt_BR can fall back to pt_PT.
const std::vector<std::string> LOCALES{"en_US", "de_DE", "fr_FR", "it_IT", "es_ES",
                                       "pl_PL", "tr_TR", "pt_PT", "el_GR", "lt_LT"};

/// The shell's commands, on the kernel scope, without the rest of the client.
class ShellCommandsModule final : public mvc::Module {
public:
    ShellCommandsModule() : Module("MODULE_SHELL") {}

private:
    void onInit() override { joinScope(kernel::ScopeNames::SCOPE_KERNEL); }
};

class ShellCommandsTest : public support::KernelFixture {
protected:
    ShellCommandsTest() { kernel::ResourceManager::getInstance().setLocales(LOCALES); }
    ~ShellCommandsTest() override {
        // Both are disposed in the destructor's body, while the two members still exist, with the
        // recorder going before the module.
        messages->dispose();
        shell->dispose();
    }

    Ref<ShellCommandsModule> shell = make<ShellCommandsModule>();
    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
};

TEST_F(ShellCommandsTest, TheLanguageChainPutsTheBestLocaleBeforeEnglish) {
    // "de" and "de_AT" both resolve to de_DE, with English behind it. "en_GB" resolves to en_US,
    // which is then not listed a second time. Japanese and the empty string match nothing, which
    // leaves English alone.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"de_DE", {"de_DE", "en_US"}}, {"de", {"de_DE", "en_US"}},
        {"de_AT", {"de_DE", "en_US"}}, {"pt_BR", {"pt_PT", "en_US"}},
        {"en_GB", {"en_US"}},          {"en_US", {"en_US"}},
        {"ja_JP", {"en_US"}},          {"", {"en_US"}},
    };
    for (const auto& [locale, chain] : cases) {
        shell->run<shell::SetAppLanguageCommand>(locale);
        EXPECT_EQ(kernel::ResourceManager::getInstance().localeChain(), chain) << locale;
    }
}

TEST_F(ShellCommandsTest, TheSameLanguageAgainSignalsNothing) {
    shell->run<shell::SetAppLanguageCommand>("de_DE");
    int changes = 0;
    const auto count = unowned([&changes] { ++changes; });
    kernel::ResourceManager::getInstance().onChange.add(count);
    // "de" resolves to de_DE, which already heads the chain, so listeners hear nothing; only the
    // move to fr_FR below counts as a change.
    shell->run<shell::SetAppLanguageCommand>("de");
    EXPECT_EQ(changes, 0);
    shell->run<shell::SetAppLanguageCommand>("fr_FR");
    EXPECT_EQ(changes, 1);
    // The callback refers to the local counter, so it has to leave the signal before the test
    // returns.
    kernel::ResourceManager::getInstance().onChange.remove(count);
}

TEST_F(ShellCommandsTest, TwoFightsInARowEachOpenAndCloseTheirPhases) {
    messages->watch(KernelNotifications::COMBAT_START, KernelNotifications::COMBAT_FINISHED,
                    KernelNotifications::RELEASE_LOADER);
    // The tear-down brings the shell to its state between fights, in which INIT_COMBAT is mapped;
    // the first pass of the loop depends on that.
    shell->run<shell::GeneralTearDownPhaseCommand>();

    // The second pass succeeds only if the first left the mappings and the phase state ready for
    // another fight.
    for (int fight = 0; fight < 2; ++fight) {
        messages->clear();
        messages->sendKernel(KernelNotifications::INIT_COMBAT);
        EXPECT_EQ(messages->names(), std::vector<std::string>{"COMBAT_START"});
        // The two mappings swap: during a fight only EXIT_COMBAT is mapped, after it only
        // INIT_COMBAT, so a fight can't be opened twice or closed twice.
        EXPECT_FALSE(shell->isKernelMapped(KernelNotifications::INIT_COMBAT));
        EXPECT_TRUE(shell->isKernelMapped(KernelNotifications::EXIT_COMBAT));

        // Gives the log some content, so that the empty text after the exit shows that the exit
        // cleared it.
        kernel::BattleLog::instance().addToLog("a line of the fight", -1);
        messages->clear();
        messages->sendKernel(KernelNotifications::EXIT_COMBAT);
        EXPECT_EQ(messages->names(), (std::vector<std::string>{"COMBAT_FINISHED", "RELEASE_LOADER"}));
        EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), "back-to-continent");
        EXPECT_EQ(kernel::BattleLog::instance().wholeText(), "");
        EXPECT_TRUE(shell->isKernelMapped(KernelNotifications::INIT_COMBAT));
        EXPECT_FALSE(shell->isKernelMapped(KernelNotifications::EXIT_COMBAT));
    }
}

TEST_F(ShellCommandsTest, AFightCannotStartWhileAnotherPhaseWaitsForItsMembers) {
    // A phase whose only other member never completes.
    class LateMember final : public kernel::PhaseCommand<> {
        std::string_view memberKey() const override { return "SCOPE_LATE"; }
        // False reports the member as not yet complete, which keeps the phase open.
        bool executePhase() override { return false; }
    };
    messages->mapKernel<LateMember>(KernelNotifications::PHASE_COMBAT_INIT);
    shell->run<shell::GeneralTearDownPhaseCommand>();
    messages->sendKernel(KernelNotifications::INIT_COMBAT);

    // The phase opened by INIT_COMBAT still waits for LateMember, so starting the next one throws,
    // and the waiting phase's state stays in place instead of being replaced.
    EXPECT_THROW(messages->sendKernel(KernelNotifications::EXIT_COMBAT), std::logic_error);
    EXPECT_NE(kernel::BasePhaseCommand::state(), nullptr);
}

}  // namespace

namespace {

class ShellModuleTest : public support::KernelFixture {
protected:
    ~ShellModuleTest() override {
        messages->dispose();
        core->dispose();
    }

    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
    Ref<shell::ShellModule> core = make<shell::ShellModule>();
};

TEST_F(ShellModuleTest, AFatalReportCarriesTheClientsStateAndIsTheLastRecordSent) {
    messages->watch(KernelNotifications::LOG);
    log.expect("before");
    log.expect("Uncaught Error!");
    // This record still reaches the log, although it is no longer sent as a notification.
    log.expect("after");
    kernel::Logger::addScreen("home");
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "Test", "before");
    core->logError("Uncaught Error!", "the trace");
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "Test", "after");

    const auto records = messages->payloads(KernelNotifications::LOG);
    // Three records are logged but two are sent: "before" at index 0 and the fatal one at index 1.
    // Nothing follows the fatal report.
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1].level, kernel::LogLevelE::FATAL);
    EXPECT_EQ(records[1].message, "Uncaught Error!");
    // The report appends the client's state to the given trace, after a blank line, and closes
    // with the history, where the screen added above appears. The current screen's name is left
    // unchecked.
    EXPECT_THAT(records[1].stackTrace, testing::StartsWith("the trace\n\ncurrent:\napp: foreground; screen: "));
    EXPECT_THAT(records[1].stackTrace, testing::EndsWith("\nhistory:\nscreen:home"));
}

TEST_F(ShellModuleTest, AForcedLogoutEndsTheLogAndEveryTimer) {
    messages->watch(KernelNotifications::LOG);
    log.expect("dropped");
    core->mapKernel<shell::AutoLogoutCommand>(KernelNotifications::AUTO_LOGOUT);
    const auto timer = kernel::TimerVO::countdown(10);
    messages->sendKernel(KernelNotifications::AUTO_LOGOUT, kernel::AutoLogOutVO{});
    core->autoLogout();
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "Test", "dropped");
    skip(3000);

    // The record was logged after the logout, so a count of 0 means it was not sent on; the timer
    // still at 10 after the skipped time means it no longer runs.
    EXPECT_EQ(messages->count(KernelNotifications::LOG), 0);
    EXPECT_EQ(timer->count(), 10);
}

}  // namespace
