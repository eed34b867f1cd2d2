#include "kernel/combat/BattleLog.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/resources/ResourceManager.h"
#include "platform/mvc/Module.h"
#include "shell/controller/combat/CombatPhaseCommands.h"
#include "shell/controller/startup/StartupCommands.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace {

using kernel::KernelNotifications;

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
        messages->dispose();
        shell->dispose();
    }

    Ref<ShellCommandsModule> shell = make<ShellCommandsModule>();
    Ref<support::MessageRecorder> messages = make<support::MessageRecorder>();
};

TEST_F(ShellCommandsTest, TheLanguageChainPutsTheBestLocaleBeforeEnglish) {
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
    shell->run<shell::SetAppLanguageCommand>("de");
    EXPECT_EQ(changes, 0);
    shell->run<shell::SetAppLanguageCommand>("fr_FR");
    EXPECT_EQ(changes, 1);
    kernel::ResourceManager::getInstance().onChange.remove(count);
}

TEST_F(ShellCommandsTest, TwoFightsInARowEachOpenAndCloseTheirPhases) {
    messages->watch(KernelNotifications::COMBAT_START, KernelNotifications::COMBAT_FINISHED,
                    KernelNotifications::RELEASE_LOADER);
    shell->run<shell::GeneralTearDownPhaseCommand>();

    for (int fight = 0; fight < 2; ++fight) {
        messages->clear();
        messages->sendKernel(KernelNotifications::INIT_COMBAT);
        EXPECT_EQ(messages->names(), std::vector<std::string>{"COMBAT_START"});
        EXPECT_FALSE(shell->isKernelMapped(KernelNotifications::INIT_COMBAT));
        EXPECT_TRUE(shell->isKernelMapped(KernelNotifications::EXIT_COMBAT));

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
        bool executePhase() override { return false; }
    };
    messages->mapKernel<LateMember>(KernelNotifications::PHASE_COMBAT_INIT);
    shell->run<shell::GeneralTearDownPhaseCommand>();
    messages->sendKernel(KernelNotifications::INIT_COMBAT);

    EXPECT_THROW(messages->sendKernel(KernelNotifications::EXIT_COMBAT), std::logic_error);
    EXPECT_NE(kernel::BasePhaseCommand::state(), nullptr);
}

}  // namespace
