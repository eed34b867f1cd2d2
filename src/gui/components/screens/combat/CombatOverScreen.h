#pragma once

#include <functional>

#include "gui/components/core/Screen.h"
#include "kernel/enums/MonsterEnums.h"

namespace display {
class MovieClip;
}

namespace gui {

class ChamberSlotComponent;
class ClockComponent;
class CombatOverReveal;
class CombatOverRewardLine;
class MonsterCardComponent;
class MultiLineLabel;
class PrimaryDecorator;
class TutorialButton;

/// Shown over the arena when a fight is over: what the fight brought, one line after the other (experience, the
/// stage's progress, the chest), and two ways on, the same location again or back to the map. A tap skips the reveal,
/// which lasts until the buttons have risen, the header and the stage have counted up what the lines brought and the
/// monster that a new star unlocks has been shown.
/// The screen builds its content once it has the result and the user, and hands it to a `CombatOverReveal`, which
/// shows it in order and tells when it is over; until then the buttons take no taps. It owns the result once it is
/// given one.
class CombatOverScreen final : public Screen {
public:
    /// The height of the button bar, which waits below the bottom edge until the reveal lets it rise.
    static constexpr double BAR_HEIGHT = 30;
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
    /// Lets the chest pulse or stop; a chest left as a plain picture does neither.
    void setChestHighlighted(bool highlighted);
    /// Whether the stage's progress is moving by one line's amount.
    bool progressRunning() const;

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

    void addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon, int amount,
                 const kernel::TextParameters& parameters, display::DisplayObject* target, const std::string& sku = {});
    void chestTapped();
    /// The parts that fade in first: the location, the cards, the chest and the cooldown.
    std::vector<Ref<DisplayObject>> fadingParts() const;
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
    Ref<CombatOverReveal> reveal_;
    Ref<LayoutGroup> skipLayer_;
    Ref<LayoutGroup> buttonBar_;
    Ref<TutorialButton> again_;
    Ref<TutorialButton> map_;
    Ref<PrimaryDecorator> againDecorator_;
    Ref<PrimaryDecorator> mapDecorator_;
    Ref<DisplayObject> backdrop_;
    Ref<LayoutGroup> staffColumn_;
    Ref<kernel::PersonVO> shownPerson_;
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
