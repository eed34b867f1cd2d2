#pragma once

#include "gui/components/details/MonsterPopup.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicPopupMediator.h"

namespace gui {

/// Shows a monster in full on "SHOW_MONSTER_POPUP", and mediates it once its atlases are there.
class ShowMonsterPopupCommand final : public LoadAtlasCommand<kernel::MonsterVO*> {
public:
    void execute(kernel::MonsterVO* monster) override;
};

/// Asks for the shown monster's full detail; the popup fills in as the monster's record does.
class MonsterPopupMediator final : public BasicPopupMediator<MonsterPopup> {
protected:
    void onRegister() override;
};

}  // namespace gui
