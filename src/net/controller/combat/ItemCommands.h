#pragma once

#include <optional>

#include "kernel/vo/combat/MiniGameVO.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"
#include "net/controller/combat/FightCommand.h"

// The player's items and the skills' mini-games inside a fight.

namespace net {

/// Makes the use of an item the player's action for the round, once its precondition holds and its effect and
/// animation have loaded.
class UseFunctionalItemCommand final : public FightCommand<kernel::UseFunctionalItemVO> {
public:
    void execute(const kernel::UseFunctionalItemVO& request) override;

private:
    /// Returns whether the item may be used.
    bool checkPrecondition(const kernel::UseFunctionalItemVO& request);
    static void countUse(const std::string& itemId);
    Ref<kernel::ActionVO> buildAction(const kernel::FunctionalItemVO& item) const;
    void onLoaded();

    Ref<kernel::FunctionalItemVO> item_;
    Ref<kernel::ActionVO> action_;
    Ref<kernel::PreconditionVO> unfulfilled_;
    Weak<kernel::CombatDataVO> fight_;
};

/// Lets the combat screen run the mini-game of a skill, or answers at once for a game that is not configured.
class RequestMiniGameCommand final : public FightCommand<kernel::StartMiniGameVO> {
public:
    void execute(const kernel::StartMiniGameVO& request) override;

private:
    void onConfigLoaded();

    std::optional<kernel::StartMiniGameVO> request_;
};

/// The player has seen a mini-game's explanation.
class MarkMiniTutorialCommand final : public FightCommand<std::string> {
public:
    void execute(const std::string& gameId) override;
};

}  // namespace net
