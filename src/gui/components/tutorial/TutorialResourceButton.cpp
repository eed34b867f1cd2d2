/*
 * Ties a cost button to the shared tutorial registry for as long as it lives, and builds the plain
 * copy that a tutorial shows over it.
 */
#include "gui/components/tutorial/TutorialResourceButton.h"

#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"

namespace gui {

TutorialResourceButton::TutorialResourceButton(const std::string& highlightId) : TutorialControl(highlightId) {
    TutorialComponents::instance().addComponent(*this);
}

void TutorialResourceButton::dispose() {
    // Leaves the registry before the base is disposed, so no lookup finds a half-disposed button.
    TutorialComponents::instance().removeComponent(*this);
    TutorialControl::dispose();
}

Ref<Control> TutorialResourceButton::createTutorialClone() {
    auto clone = make<ResourceButton>();
    clone->setStyleNames(styleNames());
    clone->setLabel(label());
    clone->setSize(width(), height());
    for (const auto& [resource, amount] : amounts_) clone->resource(resource, amount);
    return clone;
}

}  // namespace gui
