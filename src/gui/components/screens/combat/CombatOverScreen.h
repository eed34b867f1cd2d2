#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "gui/components/core/Screen.h"
#include "kernel/enums/MonsterEnums.h"

namespace display {
class MovieClip;
}
namespace tween {
class Tween;
}

namespace gui {

class ChamberSlotComponent;
class ClockComponent;
class CombatOverRewardLine;
class MonsterCardComponent;
class MultiLineLabel;
class PrimaryDecorator;
class TutorialButton;
class UnlockOverlayAnimation;

/// Shown over the arena when a fight is over: what the fight brought, one line after the other (experience, the
/// stage's progress, the chest), and two ways on, the same location again or back to the map. A tap skips the reveal,
/// which lasts until the buttons have risen, the header and the stage have counted up what the lines brought and the
/// monster that a new star unlocks has been shown.
/// The reveal is a sequence of steps made when the content is built: the fade of the parts, one step for each line
/// (its slide and flight, and what its target then does: the header's count, the stage's progress with the monster a
/// new star unlocks, a card's training), and the rise of the button bar. Each step has one function that puts what it
/// shows at its end; the reveal runs a step's animation and then that function, a skip runs it for every step that has
/// not ended, in order, so that a skip at any moment leaves the screen as the whole reveal would, but for the few
/// things that a skip sets its own way once every step has ended (see `skip`). It owns the result once it is given one.
class CombatOverScreen final : public Screen {
public:
    static constexpr double LINE_SECONDS = 0.375;
    /// Marked whenever the result, the slot or the user comes; the content is built in the redraw that follows.
    static constexpr Invalid INVALIDATION_FLAG_RESULT = ownFlag(0);

    CombatOverScreen();
    void dispose() override;

    kernel::CombatResultVO* result() const { return result_; }
    void setResult(kernel::CombatResultVO* result);
    kernel::ChamberSlotVO* slot() const { return slot_; }
    void setSlot(kernel::ChamberSlotVO* slot);
    const std::string& continentId() const { return continentId_; }
    void setContinentId(std::string id) { continentId_ = std::move(id); }
    void setTutorial(bool tutorial) { tutorial_ = tutorial; }
    std::vector<std::string> listAtlasInterest() const override;
    /// Whether the lines and buttons are all in place and the counts are over: the buttons take taps.
    bool done() const;

    /// Puts everything at its end place at once: ends every step of the reveal that has not ended.
    void abortAnimations();
    void reenableTouch();
    /// Ends the display of the location's cooldown.
    void killTimer();
    /// Leaves the chest as a plain picture that takes no more taps.
    void disableChest();

    /// The cards of the opponents, by sku; empty without cards.
    const std::vector<Ref<MonsterCardComponent>>& cards() const { return cards_; }
    ChamberSlotComponent* chest() const { return chest_; }
    /// The reward lines, in their order.
    const std::vector<Ref<CombatOverRewardLine>>& lines() const { return lines_; }
    /// The location's icon; null before the content is built.
    Control* locationIcon() const { return locationIcon_; }
    /// Whether touches still skip the reveal, or are kept from the buttons.
    bool skipLayerShown() const { return skipLayer_ && skipLayer_->parent(); }
    bool cooldownShown() const { return cooldown_ && cooldown_->parent(); }
    /// The location's rest, its clock over its hint; null where the location does not rest.
    LayoutGroup* cooldown() const { return cooldown_; }
    bool againHighlighted() const;
    /// Whether the chest pulses, asking to be tapped.
    bool chestHighlighted() const;
    /// Whether the stage's progress is moving by one line's amount.
    bool progressRunning() const { return moving_.has_value(); }

    Signal<> onChest;
    Signal<> onAgain;
    Signal<> onMap;

protected:
    void initialize() override;
    void draw() override;
    void updateUser() override;

private:
    bool canBuild() const;
    void fitLines();
    void fitCooldownHint();
    void fitRewardRow();
    void build();
    void showLocation();
    void showCards(const std::vector<std::string>& fresh, const std::vector<std::string>& owned);
    void showCooldown();
    void showChest();
    std::function<Ref<Control>()> chestDrawing();
    Ref<Control> drawChest();
    void highlightButtons();
    MonsterCardComponent* cardOf(const std::string& sku) const;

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
    void planSteps();
    /// The parts of the left half that fade in: the location, the cards, the chest and the cooldown.
    std::vector<DisplayObject*> fadingParts() const;
    void addLineStep(const Ref<CombatOverRewardLine>& line, double start);
    /// Ends the step at `index` once: runs its end, and settles the screen when it was the last one running.
    void stepOver(std::size_t index);
    /// Ends the step at `index` unless it has ended; whether it did.
    bool endStep(std::size_t index);
    /// Ends every step that runs or waits, sets the few things that a skip leaves otherwise than the whole reveal,
    /// and settles the screen.
    void skip();
    bool allStepsOver() const;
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
    void addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon, int amount,
                 const kernel::TextParameters& parameters, display::DisplayObject* target, const std::string& sku = {});
    void chestTapped();
    void showUnlock(kernel::StageVO& stage, std::size_t step);
    display::Container* overlayLayer() const;
    void reveal();
    /// Hands the buttons to the player once every step of the reveal is over.
    void settle();
    void tapped(TouchEvent& event);
    void buttonTapped(Signal<>& signal);

    Ref<kernel::CombatResultVO> result_;
    Ref<kernel::ChamberSlotVO> slot_;
    std::string continentId_;
    bool tutorial_ = false;
    /// Whether the content is built, or a skip came before it could be.
    enum class Content { Waiting, Skipped, Built };
    Content content_ = Content::Waiting;
    Ref<LayoutGroup> body_;
    Ref<LayoutGroup> left_;
    Ref<LayoutGroup> linesPart_;
    std::vector<Ref<CombatOverRewardLine>> lines_;
    std::vector<Step> steps_;
    Ref<LayoutGroup> skipLayer_;
    Ref<LayoutGroup> buttonBar_;
    Ref<TutorialButton> again_;
    Ref<TutorialButton> map_;
    Ref<PrimaryDecorator> againDecorator_;
    Ref<PrimaryDecorator> mapDecorator_;
    Ref<DisplayObject> backdrop_;
    Ref<LayoutGroup> staffColumn_;
    Ref<kernel::PersonVO> shownPerson_;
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
    /// The cards and the chest side by side, when there are cards.
    Ref<LayoutGroup> rewardRow_;
    Ref<LayoutGroup> cardRow_;
    std::vector<Ref<MonsterCardComponent>> cards_;
    Ref<LayoutGroup> chestHolder_;
    Ref<LayoutGroup> locationPart_;
    Ref<Control> locationIcon_;
    Ref<ChamberSlotComponent> chest_;
    Ref<PrimaryDecorator> chestDecorator_;
    Ref<LayoutGroup> cooldown_;
    Ref<MultiLineLabel> cooldownHint_;
    Ref<ClockComponent> clock_;
    Ref<display::MovieClip> clockMovie_;
    Ref<kernel::TimerVO> timer_;
};

}  // namespace gui
