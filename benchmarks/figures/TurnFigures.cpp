// How many turns the rules play in a second without any view: the impact module answering the turns that the combat
// flow sends it, with the battle log written as in a fight.

#include <gtest/gtest.h>

#include <chrono>

#include "impact/TurnFixture.h"
#include "impact/rows.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "measures.h"

namespace {

constexpr int ROUNDS = 20'000;
/// A long fight's worth; the battle log is forgotten after each, as the end of a fight does.
constexpr int ROUNDS_PER_FIGHT = 20;
/// Enough health that no monster falls within the rounds played.
constexpr double HEALTH = 1'000'000;

class TurnFigures : public impact::test::TurnFixture {};

TEST_F(TurnFigures, TurnsPerSecond) {
    build({.health = HEALTH}, {.health = HEALTH});
    describe("fx", impact::test::hit());
    kernel::ActionVO& playerHit = skill(*player, "fx", {.damage = 20});
    kernel::ActionVO& opponentHit = skill(*opponent, "fx", {.damage = 20});
    start();

    long lines = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < ROUNDS; ++round) {
        play(*player, &playerHit, round, true);
        lines += static_cast<long>(this->lines().size());
        play(*opponent, &opponentHit, round, false);
        lines += static_cast<long>(this->lines().size());
        // The fixture's record of messages is for tests to read; kept whole it would cost more than the turns.
        messages->clear();
        if (round % ROUNDS_PER_FIGHT == ROUNDS_PER_FIGHT - 1) kernel::BattleLog::instance().clean();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    ASSERT_GT(opponent->getCurrentHP(), 0) << "a monster fell before the rounds were over";
    ASSERT_GT(lines, 0) << "the battle log was not written";
    figures::report("turns_per_second", 2 * ROUNDS / seconds, "turns/s");
    figures::report("turn_log_lines", static_cast<double>(lines) / (2 * ROUNDS), "lines/turn");
}

}  // namespace
