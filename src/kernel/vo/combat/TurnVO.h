#pragma once

#include "platform/core/core.h"

namespace kernel {

/// Whose turn it is to choose an action.
class TurnVO final : public virtual Object {
public:
    static constexpr std::string_view PLAYER = "player0";
    static constexpr std::string_view OPPONENT = "player1";

    /// Empty before the first turn.
    std::string turnOfTeam;
    int turnCount = 0;
    bool userCanSelect = true;
};

}  // namespace kernel
