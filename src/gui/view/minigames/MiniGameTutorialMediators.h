#pragma once

#include "gui/components/minigames/MiniGameTutorialPopups.h"
#include "gui/view/core/BasicPopupMediator.h"

namespace gui {

/// However the tutorial popup closes, the game starts; a ticked box first marks the game's tutorial as known.
class BaseMiniGamesTutorialPopupMediator : public BasicPopupMediatorWithUser<BaseMiniGamesTutorialPopup> {
protected:
    void onAction() override;
    void onClose() override;

private:
    bool closed_ = false;
};

template <class Popup>
class MiniGameTutorialPopupMediator final : public MediatorFor<Popup, BaseMiniGamesTutorialPopupMediator> {};

using DrawingTutorialPopupMediator = MiniGameTutorialPopupMediator<DrawingTutorialPopup>;
using RapidClickingTutorialPopupMediator = MiniGameTutorialPopupMediator<RapidClickingTutorialPopup>;
using TimingTutorialPopupMediator = MiniGameTutorialPopupMediator<TimingTutorialPopup>;
using WhackAMoleTutorialPopupMediator = MiniGameTutorialPopupMediator<WhackAMoleTutorialPopup>;

/// Opens the tutorial popup of a game; any id but the first three gets the drawing game's.
void showMiniGameTutorial(const mvc::Actor& actor, const std::string& gameId);

}  // namespace gui
