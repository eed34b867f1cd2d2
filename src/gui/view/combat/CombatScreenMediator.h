#pragma once

#include "gui/components/screens/combat/CombatScreen.h"
#include "gui/view/core/MediatorWithUser.h"
#include "kernel/vo/item/UseFunctionalItemVO.h"

namespace gui {

/// Connects the combat screen with the fight for the screen's whole life, rematches included: it turns the fight's
/// data into the action slots, drives whether the player may choose, and turns the player's choices into the fight's
/// requests.
class CombatScreenMediator final : public MediatorWithUser<CombatScreen> {
public:
    static constexpr auto SCREEN_ID = "combat";

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void onCombatData(kernel::CombatDataVO* data);
    void updatePlayerSide(kernel::CombatDataVO& data);
    void updateOpponentSide(kernel::CombatDataVO& data);
    void onReady();
    void onAttackSelected(kernel::ActionVO* action);
    void onSwap(kernel::MonsterVO* monster);
    void onUseItem(const kernel::UseFunctionalItemVO& use);
    void onExit();
    void onCombatOver();
    void onReplay();
    void onInactive(const std::string& id);
    void onReactive(const std::string& id);

    Ref<kernel::CombatDataVO> data_;
    std::vector<std::string> skus_;
    bool combatEnds_ = false;
    bool ambientPending_ = true;
    bool startSoundPending_ = true;
    bool active_ = true;
};

}  // namespace gui
