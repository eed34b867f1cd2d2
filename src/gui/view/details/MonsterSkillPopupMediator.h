#pragma once

#include "gui/components/details/MonsterSkillPopup.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "platform/mvc/Command.h"

namespace gui {

/// Opens the mastery choice of a skill, on "SHOW_SKILL_POPUP".
class ShowMonsterSkillPopupCommand final : public mvc::Command<kernel::MonsterSkillVO*> {
public:
    void execute(kernel::MonsterSkillVO* skill) override;
};

/// Equips or unequips the mastery that the player taps, and marks the skill's masteries as seen when it closes.
class MonsterSkillPopupMediator final : public BasicPopupMediator<MonsterSkillPopup> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void onSelected(kernel::MonsterMasteryVO* mastery);
    bool ownSkill() const;
};

void mapSkillPopupCommands(const mvc::Actor& module);

}  // namespace gui
