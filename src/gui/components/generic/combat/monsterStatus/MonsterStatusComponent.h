#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/enums/MonsterEnums.h"
#include "platform/controls/DragDrop.h"

namespace kernel {
class ICombatEffect;
}

namespace gui {

class LayerList;
class MonsterPowerComponent;
class ProgressBarComponent;

/// The panel that floats over a fighting monster: its name, level, element and health. It follows the monster on the
/// screen, fades while the monster leaves its place, and raises `onTapped` when tapped. Setters mark a value and apply
/// it once the parts exist.
class BaseMonsterStatusComponent : public LayoutGroupLocaled {
public:
    static constexpr double WIDTH = 110;

    BaseMonsterStatusComponent();
    void dispose() override;

    void setMonsterTitle(const std::string& title);
    void setMonsterLevel(std::uint32_t level);
    void setMonsterElement(kernel::ElementE element);
    /// Shows the health at once.
    void setHp(double current, double max);
    /// Lets the bar run from `start` by `delta`, within `max`.
    void updateHp(double delta, double start, double max);
    /// The monster's power in the fight, and its own; the badge names the change when they differ.
    void setMonsterPower(double modified, double original);
    MonsterPowerComponent* powerBadge() const { return power_; }
    /// The continuous effects on the monster, in the order of the icons.
    const std::vector<Ref<kernel::ICombatEffect>>& combatEffects() const { return combatEffects_; }
    void setCombatEffects(std::vector<Ref<kernel::ICombatEffect>> effects);
    LayerList* effectRow() const { return effects_; }

    /// Puts the panel at that spot over its monster, or as near to it as the room kept free at the sides allows.
    void place(double x, double y);
    /// How far in from the screen's left and right edges the panel keeps clear: the reserve drawers lie there, and
    /// reach further in while they are pulled out.
    void setSideRoom(double left, double right);
    double leftRoom() const { return leftRoom_; }
    double rightRoom() const { return rightRoom_; }

    void show();
    void hide();
    bool hidden() const { return hidden_; }
    double current() const { return current_; }
    double max() const { return max_; }

    /// A tap on the panel.
    Signal<> onTapped;

protected:
    void initialize() override;
    void draw() override;

private:
    void followTouch(TouchEvent& event);
    void tappedEffect(Object* item, DisplayObject* part);
    void applyPower();
    void showEffects();
    void fitName();
    void applyPlace();

    double placeX_ = 0;
    double leftRoom_ = 0;
    double rightRoom_ = 0;
    std::string title_;
    std::uint32_t level_ = 0;
    kernel::ElementE element_ = kernel::ElementE::NEUTRAL;
    double current_ = 0;
    double max_ = 0;
    double animationDelta_ = numbers::NOT_SET;
    double animationStart_ = numbers::NOT_SET;
    double modifiedPower_ = numbers::NOT_SET;
    double originalPower_ = numbers::NOT_SET;
    bool powerDirty_ = false;
    bool hidden_ = true;
    int touchId_ = -1;
    Ref<Label> name_;
    Ref<Label> levelLabel_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<ProgressBarComponent> health_;
    Ref<MonsterPowerComponent> power_;
    std::vector<Ref<kernel::ICombatEffect>> combatEffects_;
    Ref<LayerList> effects_;
};

/// The player's panel, on which a reserve monster dragged out of the drawer is dropped to come in.
class UserMonsterStatusComponent final : public BaseMonsterStatusComponent, public controls::DropTarget {
public:
    UserMonsterStatusComponent();
    void dispose() override;

    /// Whether a dropped monster may come in now: only while the player may act.
    void setCanAccept(bool canAccept);

    /// With the monster of the dropped card.
    Signal<kernel::MonsterVO*> onDropped;

private:
    void entered(const controls::DragData& data);
    void left(const controls::DragData& data);
    void dropped(const controls::DragData& data, Point at);

    bool canAccept_ = true;
    Weak<DisplayObject> current_;
};

/// The opponent's panel.
class OpponentMonsterStatusComponent final : public BaseMonsterStatusComponent {};

}  // namespace gui
