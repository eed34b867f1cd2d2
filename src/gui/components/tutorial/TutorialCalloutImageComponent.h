#pragma once

#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// A picture that explains itself in a callout, and that tutorials can point at.
class TutorialCalloutImageComponent : public TutorialControl<LayoutGroupCallout> {
public:
    explicit TutorialCalloutImageComponent(const std::string& highlightId = {}) : TutorialControl(highlightId) {}

    /// The name of an atlas texture; empty shows nothing.
    const std::string& texture() const { return image_->textureName(); }
    void setTexture(const std::string& name) { image_->setTextureName(name); }

    Ref<Control> createTutorialClone() override {
        auto clone = make<TutorialCalloutImageComponent>();
        clone->setTexture(texture());
        return clone;
    }
    void tutorialInteraction() override { show(); }

private:
    Ref<AtlasImageLoader> image_ = add<AtlasImageLoader>();
};

}  // namespace gui
