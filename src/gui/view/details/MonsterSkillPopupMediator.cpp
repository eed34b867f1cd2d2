/*
 * Opens the mastery choice of a skill, turns each selection into an equip or unequip message, and
 * clears the unseen marks of the player's own masteries on selection and on closing.
 */
#include "gui/view/details/MonsterSkillPopupMediator.h"

#include "gui/GUINotifications.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

using kernel::KernelNotifications;

}  // namespace

void ShowMonsterSkillPopupCommand::execute(kernel::MonsterSkillVO* skill) {
    if (!skill) return;
    mediate<MonsterSkillPopupMediator>(*make<MonsterSkillPopup>(skill));
}

// A missing skill or a skill without a parent monster counts as not owned, so no marks are cleared
// for it.
bool MonsterSkillPopupMediator::ownSkill() const {
    const auto* skill = view().skill();
    const auto* monster = skill ? skill->parent.get() : nullptr;
    return monster && monster->ownership == kernel::OwnershipE::USER;
}

void MonsterSkillPopupMediator::onRegister() {
    PopupMediatorBase::onRegister();
    view().onSelected.add(bind(this, &MonsterSkillPopupMediator::onSelected));
}

void MonsterSkillPopupMediator::onSelected(kernel::MonsterMasteryVO* mastery) {
    if (!mastery) return;
    // Keeps the mastery alive through the message, because it is still read afterwards.
    const Ref<kernel::MonsterMasteryVO> held(mastery);
    if (mastery->equipped())
        sendKernel(KernelNotifications::UNEQUIP_MONSTER_EQUIPMENT, mastery);
    else
        sendKernel(KernelNotifications::EQUIP_MONSTER_EQUIPMENT, mastery);
    // Clearing the mark here keeps onRemove from announcing this mastery a second time.
    if (mastery->newUnseen() && ownSkill()) {
        mastery->setNewUnseen(false);
        sendKernel(KernelNotifications::ADD_NEW_FLAG, mastery->seenId());
    }
}

void MonsterSkillPopupMediator::onRemove() {
    view().onSelected.remove(bind(this, &MonsterSkillPopupMediator::onSelected));
    // Skill and ownership are read before the base class cleans up, and the Ref holds the skill
    // for the loop below, which covers masteries never tapped too.
    const Ref<kernel::MonsterSkillVO> skill = view().skill();
    const bool own = ownSkill();
    PopupMediatorBase::onRemove();
    if (!skill || !own) return;
    for (const auto& [sku, mastery] : skill->masteries) {
        if (!mastery->newUnseen()) continue;
        mastery->setNewUnseen(false);
        sendKernel(KernelNotifications::ADD_NEW_FLAG, mastery->seenId());
    }
}

void mapSkillPopupCommands(const mvc::Actor& module) {
    module.map<ShowMonsterSkillPopupCommand>(GUINotifications::SHOW_SKILL_POPUP);
}

}  // namespace gui
