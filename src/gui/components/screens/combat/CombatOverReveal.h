#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "gui/toolkit.h"

namespace display {
class Container;
}
namespace tween {
class Tween;
}

namespace gui {

class CombatOverRewardLine;
class CombatOverScreen;
class LevelXpComponent;
class MonsterCardComponent;
class UnlockOverlayAnimation;

/// Whether the fight added the monster of that sku to the player's or trained it.
bool fightBrought(const kernel::CombatResultVO& result, const std::string& sku);

/// The reveal of a fight's result: the order and timing in which the result screen shows what the fight brought,
/// once the screen has built its content.
/// The reveal is a sequence of steps: the fade of the parts, one step for each line (its slide and flight, and what its
/// target then does: the header's count, the stage's progress with the monster a new star unlocks, a card's training),
/// and the rise of the button bar. Each step has one function that puts what it shows at its end; the reveal runs a
/// step's animation and then that function, a skip runs it for every step that has not ended, in order, so that a skip
/// at any moment leaves the screen as the whole reveal would, but for the few things that a skip sets its own way once
/// every step has ended (see `skip`). `onOver` tells the screen when every step has ended.
class CombatOverReveal final : public virtual Object {
public:
    /// The time between the starts of two lines of the column.
    static constexpr double LINE_SECONDS = 0.375;

    /// What the reveal moves of the screen beside what the screen shows to everyone (its result, slot, cards, chest
    /// and location icon, which the reveal reads from the screen as they stand).
    struct Parts {
        /// The column of reward lines, with the cooldown among them when it stands there.
        Ref<LayoutGroup> lines;
        /// What fades in first, of the location, the cards, the chest and the cooldown.
        std::vector<Ref<DisplayObject>> fading;
        Ref<LayoutGroup> buttonBar;
        /// The header, and the copy of the player that it shows as before the fight; null without them.
        Ref<LevelXpComponent> xp;
        Ref<kernel::PersonVO> person;
        /// Holds the chest, or its place without one; it takes taps once the chest's line has landed.
        Ref<LayoutGroup> chestHolder;
        bool tutorial = false;
    };

    CombatOverReveal(CombatOverScreen& screen, Parts parts);
    /// Cancels whatever of the reveal still runs or waits.
    void dispose();

    /// Makes the steps from the content that the screen has built.
    void plan();
    /// Starts every step at its time.
    void run();
    /// Ends every step that runs or waits, sets the few things that a skip leaves otherwise than the whole reveal,
    /// and tells that the reveal is over.
    void skip();
    bool over() const;
    /// Whether the stage's progress is moving by one line's amount.
    bool progressRunning() const { return moving_.has_value(); }

    /// Every step has ended.
    Signal<> onOver;

private:
    /// One step of the reveal. `animate` starts what the step shows after `delay` seconds (its start) and calls
    /// `stepOver` when that is over; `end` cancels whatever of it still runs and puts it where it ends. A step that
    /// another one starts, such as the monster of a star gained on the way, animates nothing of its own. No sound and
    /// no glow belong to an end: they mark what the player watched land.
    struct Step {
        double start = 0;
        std::function<void(double delay)> animate;
        std::function<void()> end;
        /// The line whose step it is; null for the steps that are no line.
        Ref<CombatOverRewardLine> line;
        /// The call that starts a line when its time comes.
        Ref<tween::Tween> starts;
        bool over = false;
    };
    /// Where one line's amount takes the stage: to `stars` and `progress`, past `border` and on a star of its own
    /// when `star` is set.
    struct ProgressMove {
        int border = 0;
        bool star = false;
        int stars = 0;
        int progress = 0;
        /// The step that shows the monster the star unlocks, when there is one to show.
        std::optional<std::size_t> unlockStep;
    };

    /// The screen's result as it stands; null once the screen has gone.
    kernel::CombatResultVO* result() const;
    /// The stage copy that the result shows; null for another kind of location.
    kernel::StageVO* stage() const;
    void addLineStep(const Ref<CombatOverRewardLine>& line, double start);
    /// Ends the step at `index` once: runs its end, and tells that the reveal is over when it was the last one
    /// running.
    void stepOver(std::size_t index);
    /// Ends the step at `index` unless it has ended; whether it did.
    bool endStep(std::size_t index);
    void lineLanded(std::size_t index);
    void endLine(std::size_t index);
    /// The end of a line's landing on its target, without sound or glow.
    void reward(const CombatOverRewardLine& line);
    void countXp(std::size_t index);
    void endXp();
    void trainCard(std::size_t index, MonsterCardComponent& card);
    void endTraining(MonsterCardComponent& card);
    /// Puts the card's monster at the training that the fight brought it, when the card has a training record.
    void showTrained(MonsterCardComponent& card);
    /// The moves of the stage's progress, by the place in the column of each line that brings some, worked out from
    /// the stage before the fight in the lines' order.
    std::vector<std::optional<ProgressMove>> planProgress() const;
    void runProgress();
    void progressMoved(std::size_t index);
    void moveProgress(double to, double seconds, const Callback<>& then);
    void gainStar(std::size_t index);
    void endProgress(std::size_t index);
    /// The stage copy's progress as the tween sees it.
    double shownProgress() const;
    void setShownProgress(double progress);
    void showUnlock(kernel::StageVO& stage, std::size_t step);
    display::Container* overlayLayer() const;

    /// The reveal ends with its screen: what the steps call back once the screen has gone does nothing.
    Weak<CombatOverScreen> screen_;
    Parts parts_;
    std::vector<Step> steps_;
    Ref<tween::Tween> xpCompletion_;
    /// The step of the experience line, whose count ends when the header has filled.
    std::optional<std::size_t> xpStep_;
    /// The stage's move for each step whose line brings progress to it.
    std::map<std::size_t, ProgressMove> progressMoves_;
    /// The steps whose amounts wait for the stage, in landing order, and the one whose amount moves it.
    std::deque<std::size_t> waitingProgress_;
    std::optional<std::size_t> moving_;
    /// The monster shown for a star, by the step that shows it.
    std::map<std::size_t, Weak<UnlockOverlayAnimation>> unlocks_;
};

}  // namespace gui
