#pragma once

#include "gui/components/minigames/BaseMiniGameScreen.h"
#include "gui/view/core/MediatorWithUser.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "platform/runtime/EventLoop.h"
#include "platform/tween/Tween.h"

namespace gui {

class DrawingScreen;
class RapidClickingScreen;
class TimingScreen;
class WhackAMoleScreen;

/// Places a mini-game over the player's monster, gives the go, grades the result, shows it and writes it to the battle
/// log, and a second later hands it to the combat rules and takes the game away.
class BaseMiniGameScreenMediator : public MediatorWithUser<BaseMiniGameScreen> {
public:
    /// The time between the grade showing and the result going back.
    static constexpr double REPORT_DELAY_MS = 1000;
    /// The grade (1 to 5) of a result from 0.1 to 1.
    static int grade(double result);

protected:
    void onRegister() override;
    void onRemove() override;

    virtual std::string gameId() const;

private:
    void onGo();
    void onPosition(const kernel::MonsterScreenPositionVO& position);
    void goNow();
    void onResult(double result);
    void report(double result);
    void giveUp();
    std::string monsterLink() const;

    bool startRequested_ = false;
    Ref<tween::Tween> startCall_;
    runtime::Timer reportTimer_;
};

template <class Screen, const char* ID>
class MiniGameMediator final : public MediatorFor<Screen, BaseMiniGameScreenMediator> {
protected:
    std::string gameId() const override { return ID; }
};

inline constexpr char WHACK_A_MOLE[] = "whackamole";
inline constexpr char TIMING[] = "timing";
inline constexpr char RAPID_CLICKING[] = "rapidclicking";
inline constexpr char DRAWING[] = "drawing";

using WhackAMoleMediator = MiniGameMediator<WhackAMoleScreen, WHACK_A_MOLE>;
using TimingMediator = MiniGameMediator<TimingScreen, TIMING>;
using RapidClickingMediator = MiniGameMediator<RapidClickingScreen, RAPID_CLICKING>;
using DrawingMediator = MiniGameMediator<DrawingScreen, DRAWING>;

}  // namespace gui
