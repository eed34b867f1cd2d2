/*
 * Offers its view to the shared combat info while registered, and passes monster positions on to
 * it.
 */
#include "gui/view/combat/AnimatedCombatInfoMediator.h"

#include "gui/GUINotifications.h"
#include "platform/display/Stage.h"

namespace gui {

void AnimatedCombatInfoMediator::onRegister() {
    addKernelHandler(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
                     bind(this, &AnimatedCombatInfoMediator::onPosition));
    kernel::AnimatedCombatInfo::instance().addComponent(&view());
}

void AnimatedCombatInfoMediator::onRemove() {
    kernel::AnimatedCombatInfo::instance().killComponent();
    view().dispose();
}

void AnimatedCombatInfoMediator::onPosition(const kernel::MonsterScreenPositionVO& position) {
    // Points are divided by the stage's content scale: at scale 2, (200, 100) becomes (100, 50).
    // Without a stage they stay unchanged.
    const double scale = view().stage() ? view().stage()->contentScale() : 1;
    view().setLinkPosition(position.screenName, {position.point.x / scale, position.point.y / scale});
}

}  // namespace gui
