#pragma once

#include "gui/components/generic/combat/monsterStatus/MonsterStatusComponent.h"
#include "gui/view/core/MediatorWithUser.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"

namespace gui {

/// Keeps a status panel on the monster of its slot: it takes the monster once the fight has started, places the panel
/// where the scene says the monster stands, and runs the health bar with each change of the fight.
/// The icons of the effects that lie on the monster in `slot`, out of all continuous effects of the fight: effects
/// that do not hold now are left out, and those of one list share an icon.
std::vector<Ref<kernel::ICombatEffect>> effectsInSlot(const std::vector<Ref<kernel::CombatEffect>>& effects,
                                                      const std::string& slot);

class BaseMonsterStatusMediator : public mvc::Mediator<BaseMonsterStatusComponent> {
protected:
    explicit BaseMonsterStatusMediator(std::string presentation) : presentation_(std::move(presentation)) {}
    void onRegister() override;
    void onRemove() override;

private:
    void onCombatData(kernel::CombatDataVO* data);
    void onStart();
    void onReplay();
    void take(kernel::CombatDataVO& data);
    void takeMonster(kernel::CombatMonsterVO& monster);
    void onHealth(const kernel::HealthChangeVO& change);
    void onPosition(const kernel::MonsterScreenPositionVO& position);
    double keptToItsHalf(double x, double width);
    void onTurnStart(kernel::TurnActionResultVO* action);
    void onNodeReceived(libraries::AnimationNodeVO* node);
    void onNodeComplete(libraries::AnimationNodeVO* node);
    void onTurnComplete();
    bool aimedHere(const libraries::AnimationNodeVO& node) const;
    void reappear();
    void showPower();
    void onTapped();
    void onEffects(const std::vector<Ref<kernel::CombatEffect>>& effects);

    const std::string presentation_;
    Ref<kernel::CombatMonsterVO> combatMonster_;
    Ref<kernel::CombatDataVO> heldData_;
    Ref<kernel::TurnActionResultVO> lastTurnAction_;
    bool combatStarted_ = false;
    bool placed_ = false;
    /// Hidden for a jump, a win or a loss of the monster.
    bool isAnimating_ = false;
    /// Hidden while the monster is away from its place.
    bool isMoving_ = false;
};

/// Also turns a reserve monster dropped on the player's panel into the swap that brings it in.
class UserMonsterStatusMediator final : public BaseMonsterStatusMediator {
public:
    using View = UserMonsterStatusComponent;
    UserMonsterStatusMediator();

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void dropped(kernel::MonsterVO* monster);
};

class OpponentMonsterStatusMediator final : public BaseMonsterStatusMediator {
public:
    using View = OpponentMonsterStatusComponent;
    OpponentMonsterStatusMediator();
};

}  // namespace gui
