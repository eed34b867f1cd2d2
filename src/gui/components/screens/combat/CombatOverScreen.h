#pragma once

#include "gui/components/core/Screen.h"
#include "kernel/enums/MonsterEnums.h"

namespace gui {

class PrimaryDecorator;
class TutorialButton;

/// Shown over the arena when a fight is over: what the fight brought, one line after the other (experience, the
/// stage's progress, the chest), and two ways on, the same location again or back to the map. A tap skips the reveal.
/// It owns the result once it is given one.
class CombatOverScreen final : public Screen {
public:
    static constexpr double LINE_SECONDS = 0.375;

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
    /// Whether the lines and buttons are all in place.
    bool done() const { return done_; }

    /// Puts everything at its end place at once.
    void abortAnimations();
    void reenableTouch();

    Signal<> onAgain;
    Signal<> onMap;

protected:
    void initialize() override;
    void draw() override;
    void updateUser() override;

private:
    bool canBuild() const;
    void build();
    void showLocation(kernel::RarityE chestRarity, bool chestWon);
    void addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon, int amount,
                 const kernel::TextParameters& parameters);
    void reveal();
    void arrive();
    void tapped(TouchEvent& event);
    void buttonTapped(Signal<>& signal);

    Ref<kernel::CombatResultVO> result_;
    Ref<kernel::ChamberSlotVO> slot_;
    std::string continentId_;
    bool tutorial_ = false;
    bool built_ = false;
    bool done_ = false;
    Ref<LayoutGroup> left_;
    Ref<LayoutGroup> lines_;
    Ref<LayoutGroup> buttonBar_;
    Ref<TutorialButton> again_;
    Ref<TutorialButton> map_;
    Ref<PrimaryDecorator> againDecorator_;
    Ref<PrimaryDecorator> mapDecorator_;
    Ref<DisplayObject> backdrop_;
};

}  // namespace gui
