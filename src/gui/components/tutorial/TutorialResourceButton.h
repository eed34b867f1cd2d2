#pragma once

#include "gui/components/common/ResourceButton.h"
#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// A button with its costs that tutorials can point at. It registers itself with the tutorial components while it
/// lives, since it usually comes after its screen was registered.
class TutorialResourceButton : public TutorialControl<ResourceButton> {
public:
    explicit TutorialResourceButton(const std::string& highlightId);
    void dispose() override;

    Ref<Control> createTutorialClone() override;
    void tutorialInteraction() override { button().trigger(); }
};

}  // namespace gui
