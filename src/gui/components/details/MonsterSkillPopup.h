#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

class MonsterEquipmentListComponent;
class MultiLineLabel;

/// Lets the player choose the mastery of one skill: the skill's description, its masteries, and the description of
/// the chosen one. A tap on an unlocked mastery raises `onSelected`; the popup follows the skill's changes.
class MonsterSkillPopup : public PopupNoFooter {
public:
    static constexpr double GAP = 5;
    static constexpr double MARGIN = 10;

    explicit MonsterSkillPopup(kernel::MonsterSkillVO* skill);
    void dispose() override;

    kernel::MonsterSkillVO* skill() const { return skill_; }
    void setSkill(kernel::MonsterSkillVO* skill);

    MonsterEquipmentListComponent& masteries() const { return *list_; }
    std::string skillText() const;
    std::string masteryText() const;

    Signal<kernel::MonsterMasteryVO*> onSelected;

protected:
    void initialize() override;
    void draw() override;

private:
    void watch(bool watching);
    void update() { invalidate(Invalid::Data); }
    void redraw();
    void onMasterySelected(kernel::MonsterEquipmentVO* equipment, DisplayObject*);

    Ref<kernel::MonsterSkillVO> skill_;
    Ref<MultiLineLabel> description_;
    Ref<MonsterEquipmentListComponent> list_;
    Ref<MultiLineLabel> masteryDescription_;
};

}  // namespace gui
