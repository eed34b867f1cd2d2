#pragma once

#include "kernel/enums/CombatEnums.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// Asks for the mini-game of a skill, on which a turn waits.
struct StartMiniGameVO {
    std::string gameId;
    DifficultyE difficulty;
    Ref<CombatMonsterVO> combatMonster;
    Ref<TurnActionResultVO> turnActionResult;
    /// The player has not seen this game yet.
    bool withTutorial = false;
    /// In seconds.
    int time = 0;
};

/// The score of a mini-game, from 0.1 to 1, with which the waiting turn goes on.
struct MiniGameResultVO {
    /// The score of a game that cannot be played, because it is unknown.
    static constexpr double FALLBACK = 0.8;

    double result = FALLBACK;
    Ref<CombatMonsterVO> combatMonster;
    Ref<TurnActionResultVO> turnActionResult;
};

}  // namespace kernel
