#pragma once

#include "gui/components/popout/SelectionFrame.h"

namespace gui {

class MonsterCardComponent;
class PushDecorator;
class TutorialButton;

/// A selection frame that shows a monster's card with its name, and a details button above it that pulses while the
/// monster has new equipment to put on. Owners add the buttons below.
class MonsterSelectionFrame : public SelectionFrame {
public:
    static constexpr auto DETAILS_BUTTON_ID = "MONSTER_SELECTION_FRAME_DETAILS_BUTTON";
    /// How far a button's price tags end within the button's right edge: the buttons fill the frame's width, and tags
    /// that reached past them would lie on the frame's rim.
    static constexpr double TAGS_WITHIN_BUTTON = 2;

    explicit MonsterSelectionFrame(Layout bottomButtonLayout);
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    void setMonster(kernel::MonsterVO* monster);
    TutorialButton* details() const { return details_; }
    std::string titleText() const { return title_ ? title_->text() : std::string(); }

protected:
    Ref<LayoutGroup> generateMain() override;
    std::vector<Ref<Control>> generateTopButtons() override;
    virtual void monsterUpdate();
    virtual Ref<MonsterCardComponent> generateMonsterCard();
    virtual double mainWidth() const { return 79; }
    virtual double mainHeight() const { return 115; }
    /// How far the name stands above its usual place, to keep clear of what the owner puts below the card.
    virtual double titleLift() const { return 0; }

    std::string modularRarityAtlas = "hud/bkg";
    bool monsterHidden = false;
    bool monsterLocked = false;
    bool monsterIsNew = false;

private:
    bool wantsPulse() const;
    Ref<PushDecorator> decorate();
    void showMonster();

    Ref<kernel::MonsterVO> monster_;
    Ref<MonsterCardComponent> card_;
    Ref<Label> title_;
    Ref<TutorialButton> details_;
};

}  // namespace gui
