#pragma once

#include <functional>

#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// A button that tutorials can point at: `TutorialButton(highlightId, styleName, label)`, each optional.
class TutorialButton : public TutorialControl<Button> {
public:
    using TutorialControl::TutorialControl;
    void dispose() override;

    Ref<Control> createTutorialClone() override;
    void tutorialInteraction() override { trigger(); }

    /// Makes the clone in place of a plain copy of the button.
    std::function<Ref<Control>()> tutorialCloneFactory;
};

/// Gives `copy` the style names, label, offsets and atlas icons of `original`.
void copyButtonLook(const Button& original, Button& copy);

}  // namespace gui
