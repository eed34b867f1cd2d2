#pragma once

#include <map>

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/enums/CombatEnums.h"
#include "platform/runtime/EventLoop.h"

namespace kernel {
class TimerVO;
}  // namespace kernel

namespace gui {

class ClockComponent;
class MiniGameTapGuard;

/// What the four mini-games share: a screen that takes every touch, a countdown at its top, the anchor over the
/// player's monster, and the hand-over of a checked result. A game builds its content, plays it once started, and
/// turns what the player achieved into a share from 0 to 1.
///
/// A game's time stands still while the application is in the background: the countdown and the game's own delays
/// go on where they stopped once it is back, so that a call or a glance at another app does not cost the game.
class BaseMiniGameScreen : public LayoutGroupLocaled, public IWithUser {
public:
    /// A player who has lifted every finger from the game for this long has stopped tapping.
    static constexpr double TAPPING_REST_MS = 500;

    void dispose() override;

    /// The id by which the combat rules name the game.
    virtual std::string gameId() const;

    // Copied from the request before the screen is shown.
    int time = 0;
    kernel::DifficultyE difficulty;
    Ref<kernel::CombatMonsterVO> combatMonster;
    Ref<kernel::TurnActionResultVO> turnActionResult;
    /// The tutorial popup came before this game.
    bool tutorial = false;

    /// In stage coordinates: the monster's x, and half the stage's height.
    const std::optional<Point>& position() const { return position_; }
    void setPosition(Point position);
    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;

    /// The whole seconds left on the countdown, 0 without one.
    int timeLeft() const;
    /// Shown by the clock once the countdown has ended.
    void displayResult(const std::string& text);
    /// Runs the countdown; each game then opens its play.
    virtual void start();

    const std::vector<std::string>& history() const { return history_; }

    /// What takes the game's place on its layer while the player still taps on it: a finger is down, or one came down
    /// or lifted less than `TAPPING_REST_MS` ago. None once the player has stopped.
    Ref<MiniGameTapGuard> tapGuard() const;

    /// Both the screen and the game's content are ready.
    Signal<> onInitialized;
    /// The checked result, from 0 to 1.
    Signal<double> onResult;
    /// The game cannot be played at all; the fight goes on with the score of an unknown game.
    Signal<> onUnplayable;

protected:
    BaseMiniGameScreen();
    void constructed() override;
    void initialize() final;

    virtual void initializeGameContent();
    virtual void updatePosition();
    virtual void updateUser();
    /// Each game turns its own measure into the result, then calls the base.
    virtual void publishResult(double result);

    /// The game's content is ready.
    void setInitialized();
    /// Calls back once after `delayMs` of playing time. Returns a handle for `cancelDelayed`; the screen's disposal
    /// cancels whatever is still due.
    int delayed(const Callback<>& callback, double delayMs);
    /// Harmless for a call that has run or was cancelled.
    void cancelDelayed(int handle);
    /// Adds a line to the history that goes with a warning about the result.
    void debug(const std::string& message);
    /// The clock's texts depend on the side; "e" for the evolution side, "p" for any other.
    std::string sideLetter() const;

private:
    /// A call of `delayed`, with what is left of its wait.
    struct Delayed {
        Callback<> callback;
        double leftMs = 0;
        /// When the wait last went on, in milliseconds since the application's start.
        double since = 0;
        runtime::Timer timer;
    };

    void timeOver();
    void dropCountdown();
    void runCountdown(int seconds);
    void initializedOnce();
    void toBackground();
    void toForeground();
    void goOn();
    void wait(int handle);
    void runDelayed(int handle);
    void followFingers(TouchEvent& event);
    void showClock();

    Ref<ClockComponent> clock_;
    Ref<kernel::TimerVO> countdown_;
    /// From the start until a result is published.
    bool playing_ = false;
    /// From the start on.
    bool started_ = false;
    /// The game is in the background, or not yet back at its next turn.
    bool paused_ = false;
    /// The countdown's seconds when the game went to the background, while it is away.
    std::optional<int> pausedWith_;
    runtime::Timer goingOn_;
    std::map<int, Delayed> delayed_;
    int lastDelayed_ = 0;
    Ref<kernel::UserVO> user_;
    std::optional<Point> position_;
    bool gameInitialized_ = false;
    bool contentInitialized_ = false;
    double constructedAt_ = 0;
    std::vector<std::string> history_;
    /// The fingers down on the game, and when one last came down or lifted.
    std::vector<int> fingersDown_;
    std::optional<double> lastFingerAt_;
};

/// Stands in for a mini-game that goes while the player still taps, as a fast tapper does for a moment after the end:
/// it takes every touch over the whole screen, so that the taps meant for the game do not land on the fight beneath,
/// and goes once no finger is down and none has come down or lifted for `TAPPING_REST_MS`.
class MiniGameTapGuard final : public LayoutGroupLocaled {
public:
    /// `restLeftMs` is what the player's rest still lacks when no finger is down.
    MiniGameTapGuard(std::vector<int> fingersDown, double restLeftMs);
    void dispose() override;

protected:
    void initialize() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void listenToStage(bool listen);
    void followFingers(TouchEvent& event);
    void waitForRest(double ms);
    void rested();

    std::vector<int> fingersDown_;
    double restLeftMs_;
    runtime::Timer resting_;
    Weak<display::Stage> listened_;
};

/// The title of a game in the "miniGames" bundle: side-specific first, or generic first.
std::string miniGameTitle(const std::string& gameId, const std::string& side, bool sideFirst);

}  // namespace gui
