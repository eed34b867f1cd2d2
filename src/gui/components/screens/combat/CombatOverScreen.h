#pragma once

#include <deque>
#include <functional>
#include <map>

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
class PrimaryDecorator;
class TutorialButton;
class UnlockOverlayAnimation;

/// Shown over the arena when a fight is over: what the fight brought, one line after the other (experience, the
/// stage's progress, the chest), and two ways on, the same location again or back to the map. A tap skips the reveal,
/// which lasts until the buttons have risen, the header and the stage have counted up what the lines brought and the
/// monster that a new star unlocks has been shown.
/// It owns the result once it is given one.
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
    bool done() const { return done_; }

    /// Puts everything at its end place at once.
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
    bool againHighlighted() const;
    bool progressRunning() const { return progressRunning_; }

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
    void countXp();
    void addProgress(int amount);
    void runProgress();
    void moveProgress(double to, double seconds, const Callback<>& then);
    void gainStar();
    /// The stage copy's progress as the tween sees it.
    double shownProgress() const;
    void setShownProgress(double progress);
    void addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon, int amount,
                 const kernel::TextParameters& parameters, display::DisplayObject* target, const std::string& sku = {});
    void chestTapped();
    void landed(int amount, const std::string& kind, display::DisplayObject* target);
    void showUnlock(kernel::StageVO& stage);
    display::Container* overlayLayer() const;
    void reveal();
    void arrive();
    /// Whether the header's experience or the stage's progress still counts up, or a star's unlock still shows.
    bool counting() const;
    /// Hands the buttons to the player once the bar has risen and nothing counts any more.
    void settle();
    void tapped(TouchEvent& event);
    void buttonTapped(Signal<>& signal);

    Ref<kernel::CombatResultVO> result_;
    Ref<kernel::ChamberSlotVO> slot_;
    std::string continentId_;
    bool tutorial_ = false;
    bool built_ = false;
    bool done_ = false;
    bool arrived_ = false;
    bool settled_ = false;
    Ref<LayoutGroup> body_;
    Ref<LayoutGroup> left_;
    Ref<LayoutGroup> linesPart_;
    std::vector<Ref<CombatOverRewardLine>> lines_;
    std::vector<Ref<tween::Tween>> lineStarts_;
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
    bool progressRunning_ = false;
    std::deque<int> pendingProgress_;
    /// What is left of the running amount after the star it gains.
    double progressRest_ = 0;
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
    Ref<ClockComponent> clock_;
    Ref<display::MovieClip> clockMovie_;
    Ref<kernel::TimerVO> timer_;
    Weak<UnlockOverlayAnimation> unlock_;
};

}  // namespace gui
