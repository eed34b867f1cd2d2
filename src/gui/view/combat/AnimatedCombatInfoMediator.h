#pragma once

#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "platform/mvc/Mediator.h"

namespace gui {

/// Lets the floating combat texts play on the view, over the monsters where the scene says they stand.
class AnimatedCombatInfoMediator final : public mvc::Mediator<AnimatedCombatInfoComponent> {
protected:
    void onRegister() override;
    void onRemove() override;

private:
    void onPosition(const kernel::MonsterScreenPositionVO& position);
};

}  // namespace gui
