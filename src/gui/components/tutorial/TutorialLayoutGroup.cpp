/*
 * Lets a group take part in a tutorial while its visibility depends on more than the clone. The
 * base class saves and restores the visibility around the tutorial, and showUnlessCloned() decides
 * what shows in between. Owners hear of each change through `onToggleTutorial`.
 */
#include "gui/components/tutorial/TutorialLayoutGroup.h"

namespace gui {

TutorialLayoutGroup::TutorialLayoutGroup(CloneFactory cloneFactory, const Callback<Object*>& onInteraction,
                                         const std::string& highlightId, Object* vo, Object* interactionVO)
    : TutorialControl(highlightId),
      vo(vo),
      interactionVO(interactionVO),
      cloneFactory_(cloneFactory),
      onInteraction_(onInteraction.weak()) {}

void TutorialLayoutGroup::dispose() {
    onToggleTutorial.dispose();
    onInteraction_ = nullptr;
    vo = nullptr;
    interactionVO = nullptr;
    TutorialControl::dispose();
}

Ref<Control> TutorialLayoutGroup::createTutorialClone() {
    // The factory gets `vo` as it is at this moment, which may be null.
    if (cloneFactory_) return cloneFactory_(vo);
    return make<LayoutGroup>();
}

void TutorialLayoutGroup::enterTutorial() {
    if (isInTutorial()) return;
    TutorialControl::enterTutorial();
    // Must follow the base call, which hides the group. An enabled group without a reward stays
    // hidden; a disabled or rewarding one is shown again.
    showUnlessCloned();
    onToggleTutorial.execute(isEnabled());
}

void TutorialLayoutGroup::leaveTutorial() {
    // Without a tutorial to leave, listeners get no signal.
    if (!isInTutorial()) return;
    TutorialControl::leaveTutorial();
    onToggleTutorial.execute(false);
}

void TutorialLayoutGroup::setIsEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    TutorialControl::setIsEnabled(enabled);
    if (!isInTutorial()) return;
    // Enabling the group during a tutorial hides it in favour of its clone, and disabling it
    // brings it back, unless a reward keeps it visible.
    showUnlessCloned();
    onToggleTutorial.execute(enabled);
}

void TutorialLayoutGroup::setRewarding(bool rewarding) {
    // Setting the same value again leaves the visibility alone.
    if (std::exchange(rewarding_, rewarding) != rewarding) showUnlessCloned();
}

}  // namespace gui
