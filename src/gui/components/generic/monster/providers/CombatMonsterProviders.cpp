#include "gui/components/generic/monster/providers/CombatMonsterProviders.h"

#include <cmath>

#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

/// How long a card waits before it looks again at a fight health that is still unset.
constexpr double HEALTH_RETRY_MS = 100;

/// The fight's health is still unset while the fight is being built.
double knownOr(double value, double fallback) {
    return std::isnan(value) ? fallback : value;
}

bool healthKnown(const kernel::CombatMonsterVO& monster) {
    return !std::isnan(monster.getCurrentHP()) && !std::isnan(monster.getMaxHealth());
}

}  // namespace

Object* CombatUserMonsterProvider::vo() const {
    return cm_;
}

void CombatUserMonsterProvider::setVo(Object* vo) {
    cm_ = dynamic_cast<kernel::CombatMonsterVO*>(vo);
    doCheckHealth_ = true;
    MonsterProvider::setVo(cm_ ? cm_->monster.get() : nullptr);
    if (auto* background = parts().background()) background->interactionVO = cm_.get();
}

void CombatUserMonsterProvider::destructor() {
    MonsterProvider::destructor();
    healthRetry_.cancel();
    cm_ = nullptr;
}

double CombatUserMonsterProvider::currentHealth() const {
    return cm_ ? knownOr(cm_->getCurrentHP(), 0) : 0;
}

double CombatUserMonsterProvider::maxHealth() const {
    // The card reads the maximum whenever it draws its bar, which is the moment to look whether it is known yet.
    const_cast<CombatUserMonsterProvider*>(this)->checkHealth();
    return cm_ ? knownOr(cm_->getMaxHealth(), 1) : 1;
}

void CombatUserMonsterProvider::checkHealth() {
    if (!cm_ || !doCheckHealth_) return;
    if (!healthKnown(*cm_)) {
        if (!healthRetry_.pending())
            healthRetry_ = runtime::setTimeout(bind(this, &CombatUserMonsterProvider::checkHealth), HEALTH_RETRY_MS);
        return;
    }
    doCheckHealth_ = false;
    if (cm_->monster) cm_->monster->invalidate();
}

void CombatOpponentMonsterProvider::setVo(Object* vo) {
    auto* entry = dynamic_cast<CombatOpponentEntry*>(vo);
    cm_ = entry ? entry->combatMonster.get() : nullptr;
    OpponentMonsterProvider::setVo(vo);
}

void CombatOpponentMonsterProvider::destructor() {
    OpponentMonsterProvider::destructor();
    healthRetry_.cancel();
    cm_ = nullptr;
}

double CombatOpponentMonsterProvider::currentHealth() const {
    return cm_ ? knownOr(cm_->getCurrentHP(), 0) : 0;
}

double CombatOpponentMonsterProvider::maxHealth() const {
    const_cast<CombatOpponentMonsterProvider*>(this)->checkHealth();
    return cm_ ? knownOr(cm_->getMaxHealth(), 1) : 1;
}

void CombatOpponentMonsterProvider::checkHealth() {
    if (!cm_) return;
    if (!healthKnown(*cm_)) {
        if (!healthRetry_.pending())
            healthRetry_ =
                runtime::setTimeout(bind(this, &CombatOpponentMonsterProvider::checkHealth), HEALTH_RETRY_MS);
        return;
    }
    // Nothing tells a reserve card that its monster's fight health changed, so the card keeps looking: every drawing
    // asks for the next one.
    if (cm_->monster) cm_->monster->invalidate();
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
