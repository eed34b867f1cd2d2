#pragma once

#include "gui/components/combat/popups/CombatMonsterPopup.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicPopupMediator.h"
#include "kernel/messages/combatMessages.h"

namespace gui {

/// Opens the popup of a fighting monster, on "SHOW_MONSTER_COMBAT_POPUP", once its atlases are loaded.
class ShowCombatMonsterPopupCommand final : public LoadAtlasCommand<kernel::CombatMonsterPopupRequest> {
public:
    void execute(const kernel::CombatMonsterPopupRequest& request) override;
};

/// Holds back the combat screen's queued choices while the popup is open, and brings the shown monster into the
/// arena when the player asks for it.
class CombatMonsterPopupMediator final : public BasicPopupMediatorWithUser<CombatMonsterPopup> {
protected:
    void onRegister() override;
    void onRemove() override;
    void onAction() override;
};

void mapCombatMonsterPopupCommands(const mvc::Actor& actor);
void unmapCombatMonsterPopupCommands(const mvc::Actor& actor);

}  // namespace gui
