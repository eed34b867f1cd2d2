#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"

#include <cmath>

#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

/// The fight's health is still unset while the fight is being built.
double knownOr(double value, double fallback) {
    return std::isnan(value) ? fallback : value;
}

}  // namespace

Object* CombatUserMonsterProvider::vo() const {
    return cm_;
}

void CombatUserMonsterProvider::setVo(Object* vo) {
    cm_ = dynamic_cast<kernel::CombatMonsterVO*>(vo);
    MonsterProvider::setVo(cm_ ? cm_->monster.get() : nullptr);
    if (auto* background = parts().background()) background->interactionVO = cm_.get();
}

void CombatUserMonsterProvider::destructor() {
    MonsterProvider::destructor();
    cm_ = nullptr;
}

double CombatUserMonsterProvider::currentHealth() const {
    return cm_ ? knownOr(cm_->getCurrentHP(), 0) : 0;
}

double CombatUserMonsterProvider::maxHealth() const {
    return cm_ ? knownOr(cm_->getMaxHealth(), 1) : 1;
}

void CombatOpponentMonsterProvider::setVo(Object* vo) {
    auto* entry = dynamic_cast<CombatOpponentEntry*>(vo);
    cm_ = entry ? entry->combatMonster.get() : nullptr;
    OpponentMonsterProvider::setVo(vo);
}

void CombatOpponentMonsterProvider::destructor() {
    OpponentMonsterProvider::destructor();
    cm_ = nullptr;
}

double CombatOpponentMonsterProvider::currentHealth() const {
    return cm_ ? knownOr(cm_->getCurrentHP(), 0) : 0;
}

double CombatOpponentMonsterProvider::maxHealth() const {
    return cm_ ? knownOr(cm_->getMaxHealth(), 1) : 1;
}

void CombatMonsterCardComponent::setCombatMonster(kernel::CombatMonsterVO* monster) {
    combatMonster_ = monster;
    setMonster(monster ? monster->monster.get() : nullptr);
}

void CombatMonsterCardComponent::dispose() {
    combatMonster_ = nullptr;
    MonsterCardComponent::dispose();
}

double CombatMonsterCardComponent::maxHp() const {
    return combatMonster_ ? knownOr(combatMonster_->getMaxHealth(), 0) : 0;
}

double CombatMonsterCardComponent::hp() const {
    return combatMonster_ ? knownOr(combatMonster_->getCurrentHP(), 0) : 0;
}

}  // namespace gui
