#pragma once

#include "kernel/vo/combat/MiniGameVO.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the mini-game that a skill asks for, over the player's monster, after its tutorial popup when one is due. An
/// unknown game is answered at once with the score of a game that cannot be played.
class StartMiniGameCommand final : public mvc::Command<kernel::StartMiniGameVO> {
public:
    void execute(const kernel::StartMiniGameVO& request) override;

private:
    void onInitialized();

    std::string gameId_;
    bool withTutorial_ = false;
};

/// While a fight runs, the combat rules' requests for a mini-game open one.
void mapMiniGameCommands(const mvc::Actor& module);
/// The fight is over: requests open nothing any more.
void unmapMiniGameCommands(const mvc::Actor& module);

}  // namespace gui
