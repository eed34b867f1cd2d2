/*
 * Lets the tutorial popup stand between a mini-game's screen and its start, which onClose sends.
 */
#include "gui/view/minigames/MiniGameTutorialMediators.h"

#include "kernel/messages/KernelNotifications.h"

namespace gui {

void BaseMiniGamesTutorialPopupMediator::onAction() {
    // OK closes the popup like its close button.
    view().goBack();
}

void BaseMiniGamesTutorialPopupMediator::onClose() {
    // Closing can be signalled more than once, and a second START_MINI_GAME would give the go
    // again.
    if (closed_) return;
    closed_ = true;
    if (view().seen()) sendKernel(kernel::KernelNotifications::MARK_MINI_TUTORIAL, view().gameId());
    send(GUINotifications::START_MINI_GAME);
    BasicPopupMediatorWithUser::onClose();
}

namespace {

template <class Popup>
void show(const mvc::Actor& actor) {
    const auto popup = make<Popup>();
    actor.mediate<MiniGameTutorialPopupMediator<Popup>>(*popup);
}

}  // namespace

// The ids repeat the constants of MiniGameMediators.h; one changed there but not here would open
// the drawing tutorial.
void showMiniGameTutorial(const mvc::Actor& actor, const std::string& gameId) {
    if (gameId == "whackamole") return show<WhackAMoleTutorialPopup>(actor);
    if (gameId == "timing") return show<TimingTutorialPopup>(actor);
    if (gameId == "rapidclicking") return show<RapidClickingTutorialPopup>(actor);
    show<DrawingTutorialPopup>(actor);
}

}  // namespace gui
