#pragma once

#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/view/core/BasicScreenMediator.h"

namespace gui {

/// Fetches the fight's result and chest for the combat-over screen and leads from it: to the same location again
/// through the grouping screen, or back to the map, which ends the fight.
class CombatOverScreenMediator final : public BasicScreenMediator<CombatOverScreen> {
public:
    static constexpr auto SCREEN_ID = "combatOver";
    std::string screenID() const override { return SCREEN_ID; }

protected:
    void onRegister() override;
    void onRemove() override;
    /// The back key leaves for the map too, as the map button does.
    void removeScreen() override;

private:
    void onResult(kernel::CombatResultVO* result);
    void onAgain();
    void onChest();
    void onSkipped(kernel::CombatLocationVO* location);
    void toMap();
    void onPopped();
    void onReplay();

    bool replay_ = false;
    bool leaving_ = false;
};

}  // namespace gui
