/*
 * Walks the impact module through the kernel messages that end, replay, leave and start a fight,
 * and asks after the main steps which message rows it still has mapped. The rows fall into two
 * lists: those that go at COMBAT_OVER, and those that stay until the exit phase. Order matters
 * within a test, as each message acts on the mappings the one before it left. Each test ends with
 * a real hit, because a mapped row alone does not show that effects resolve.
 */
#include <gtest/gtest.h>

#include "TurnFixture.h"
#include "impact/ImpactModule.h"
#include "kernel/combatEffects/manager/EffectManager.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/phases/PhaseCommands.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

// The impact module's rows over a fight's end, a rematch, the exit and the next fight.

namespace impact::test {
namespace {

using kernel::KernelNotifications;
using K = KernelNotifications;

class CombatExitOver final : public kernel::DisposePhaseCommand {};
class CombatExitBegins final : public kernel::BuildPhaseCommand<CombatExitOver> {
    kernel::NoteVO createExecutionNote() override { return kernel::NoteVO::kernel(K::PHASE_COMBAT_EXIT); }
};
class NextCombatInitOver final : public kernel::DisposePhaseCommand {};
class NextCombatInitBegins final : public kernel::BuildPhaseCommand<NextCombatInitOver> {
    kernel::NoteVO createExecutionNote() override { return kernel::NoteVO::kernel(K::PHASE_COMBAT_INIT); }
};

const std::vector<mvc::MessageName> TURN_ROWS{
    K::APPLY_EFFECTS,
    K::RESPONSE_ATTACK,
    K::TURN_START,
    K::TURN_OVER,
    K::MINI_GAME_RESULT,
    K::ADD_PASSIVE_EFFECTS,
    K::REMOVE_PASSIVE_EFFECTS,
    K::SET_COMBAT_TEAMS,
    K::SORTED_TURNS,
    K::PROCESS_TURN_COMMAND,
    K::SET_COMBAT_MONSTER_INACTIVE,
};
const std::vector<mvc::MessageName> FIGHT_ROWS{K::PHASE_COMBAT_EXIT, K::REPLAY_COMBAT_POST, K::COMBAT_OVER,
                                               K::RESPONSE_COMBAT_DATA};

class ModulePhasesTest : public TurnFixture {
protected:
    /// Which of the rows the module has mapped on the kernel scope.
    std::vector<bool> mapped(const std::vector<mvc::MessageName>& rows) const {
        // One answer per row, in list order, so a failed comparison shows by position which row
        // differs.
        std::vector<bool> found;
        for (const auto row : rows) found.push_back(module->isKernelMapped(row));
        return found;
    }

    /// Ozz's health after Pip's 20-point hit in a new fight.
    double health() {
        // The 60 that the tests expect is 80 health less one plain hit of 20. A critical hit would
        // leave 40, and a hit that never resolved 80.
        build({}, {});
        describe("sting", effect("per", "TARGET_OTHER_SINGLE", R"(id="hit" type="direct")",
                                 R"(<formular name="DamagePoints"/>)"));
        kernel::ActionVO& sting = skill(*player, "sting", {.damage = 20});
        start();
        play(*player, &sting, 1);
        return opponent->getCurrentHP();
    }

    // The lengths come from the lists, so a row added there is checked without a change here,
    // though the names would then be out of date.
    const std::vector<bool> all11 = std::vector<bool>(TURN_ROWS.size(), true);
    const std::vector<bool> none11 = std::vector<bool>(TURN_ROWS.size(), false);
    const std::vector<bool> all4 = std::vector<bool>(FIGHT_ROWS.size(), true);
};

TEST_F(ModulePhasesTest, TheTurnRowsLeaveAtCombatOverAndComeBackForARematch) {
    EXPECT_EQ(mapped(TURN_ROWS), all11);
    EXPECT_EQ(mapped(FIGHT_ROWS), all4);

    messages->sendKernel(K::COMBAT_OVER, std::string("won"));
    EXPECT_EQ(mapped(TURN_ROWS), none11);
    EXPECT_EQ(mapped(FIGHT_ROWS), all4) << "the rematch and the exit stay possible";
    // This second end finds the turn rows already gone; the replay must still bring all of them
    // back.
    messages->sendKernel(K::COMBAT_OVER, std::string("won"));

    messages->sendKernel(K::REPLAY_COMBAT_POST);
    EXPECT_EQ(mapped(TURN_ROWS), all11);
    EXPECT_EQ(health(), 60) << "the rematch resolves effects";
}

TEST_F(ModulePhasesTest, TheNextFightMapsEveryRowAgainAndKeepsTheSession) {
    const auto* session = kernel::EffectManager::instance().combatProxy();
    // Without this check, null before and null after would pass as the same session.
    ASSERT_NE(session, nullptr);
    messages->sendKernel(K::COMBAT_OVER, std::string("lost"));
    messages->run<CombatExitBegins>();
    EXPECT_EQ(mapped(TURN_ROWS), none11);
    EXPECT_EQ(mapped(FIGHT_ROWS), std::vector<bool>(FIGHT_ROWS.size(), false));
    // In neither list, this row has to outlive the exit, since the next fight's start maps the
    // others again through it.
    EXPECT_TRUE(module->isKernelMapped(K::PHASE_COMBAT_INIT));

    messages->run<NextCombatInitBegins>();
    EXPECT_EQ(mapped(TURN_ROWS), all11);
    EXPECT_EQ(mapped(FIGHT_ROWS), all4);
    // Compared before health() builds a fight of its own, so only the end, the exit and the new
    // start lie between the two readings.
    EXPECT_EQ(kernel::EffectManager::instance().combatProxy(), session);
    EXPECT_EQ(health(), 60);
}

}  // namespace
}  // namespace impact::test
