#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/toolkit.h"

namespace gui {

class MonsterEquipmentComponent;
class MultiLineLabel;
class PushDecorator;
class TutorialButton;

/// The card that describes one skill, talent or item of the details screen: its name, its figures in a fight, a
/// sentence on its state and, for the player's own monster, the equip, change and unequip buttons. A copy of the
/// tapped entry flies into the card as it fades in. It raises `onEquip` and `onUnequip`; a touch elsewhere closes it.
class MonsterEquipmentDetailsComponent : public LayoutGroupLocaled {
public:
    static constexpr double AVATAR_SIZE = 60;
    static constexpr double PADDING = 5;
    static constexpr double AVATAR_PUSH_SCALE = 0.9;
    static constexpr double WIDTH = 200;
    static constexpr double EXPANDED_WIDTH = 250;
    static constexpr double SCREEN_MARGIN = 10;
    static constexpr double POINTS_PER_SECOND = 150;
    static constexpr double MIN_FLIGHT_SECONDS = 0.15;
    static constexpr double FADE_IN_SECONDS = 0.1;
    static constexpr double FADE_OUT_SECONDS = 0.2;

    MonsterEquipmentDetailsComponent();
    void dispose() override;

    kernel::MonsterEquipmentVO* equipment() const { return equipment_; }
    void setEquipment(kernel::MonsterEquipmentVO* equipment);

    /// The bounds of the tapped entry, in the coordinates of the panel's parent.
    void show(Rect origin);
    void hide();

    /// While set, touches outside the card leave it open.
    bool tutorial = false;

    Signal<kernel::MonsterEquipmentVO*> onEquip;
    Signal<kernel::MonsterEquipmentVO*> onUnequip;

    // What the card shows, for checks.
    LayoutGroup& card() const { return *container_; }
    MonsterEquipmentComponent& avatar() const { return *avatar_; }
    TutorialButton& equipButton() const { return *equipButton_; }
    TutorialButton& unequipButton() const { return *unequipButton_; }
    bool avatarInteractive() const { return avatarInteractive_; }
    bool equipPulses() const;
    std::string titleText() const;
    std::string typeText() const;
    std::string rarityText() const;
    std::string damageText() const;
    std::string cooldownText() const;
    std::string activityText() const;
    bool activityShown() const;
    bool buttonsShown() const;
    double lineScale() const;

protected:
    void initialize() override;
    void draw() override;

private:
    void watch(bool watching);
    void update();
    void updateLines();
    void updateButtons();
    void rewrap(bool primary);
    bool isEditable() const;
    bool canEquipMore() const;
    bool canUnequip() const;
    bool hinted() const;
    bool ownedByPlayer() const;
    void flyIn();
    void showComplete();
    void resetAvatar();
    void hideComplete();
    void onStageTouch(TouchEvent& event);
    void onAvatarTouch(TouchEvent& event);
    void avatarDown();
    void avatarUp();
    void onEquipTriggered();
    void onUnequipTriggered();
    Ref<Label> line();
    Ref<LayoutGroup> divider();

    Ref<kernel::MonsterEquipmentVO> equipment_;
    bool avatarInteractive_ = false;
    std::optional<Rect> animateOrigin_;
    Rect animateTarget_{0, 0, AVATAR_SIZE, AVATAR_SIZE};
    int touchId_ = -1;
    bool avatarPressed_ = false;
    bool listening_ = false;
    bool primary_ = false;

    Ref<LayoutGroup> container_;
    Ref<Label> title_;
    Ref<AtlasImageLoader> rarityIcon_;
    Ref<AtlasImageLoader> elementIcon_;
    Ref<Label> type_;
    Ref<Label> elementLabel_;
    Ref<Label> rarityLabel_;
    Ref<Label> damage_;
    Ref<Label> charges_;
    Ref<Label> cooldown_;
    Ref<MultiLineLabel> description_;
    Ref<MultiLineLabel> activity_;
    Ref<LayoutGroup> expandedCont_;
    Ref<Label> titleExpanded_;
    Ref<MultiLineLabel> descriptionExpanded_;
    Ref<LayoutGroup> buttonCont_;
    Ref<LayoutGroup> buttonRow_;
    Ref<TutorialButton> equipButton_;
    Ref<TutorialButton> unequipButton_;
    Ref<PushDecorator> equipDecorator_;
    Ref<PushDecorator> unequipDecorator_;
    Ref<AtlasImageLoader> equipIcon_;
    Ref<MonsterEquipmentComponent> avatar_;
    Weak<display::Stage> stage_;
};

}  // namespace gui
