#include "gui/components/tutorial/TutorialButton.h"

#include "assets/AtlasImage.h"

namespace gui {

namespace {

// Only atlas images and their loaders can be rebuilt. For null or another kind of object the
// result is null, and the copy gets no icon for that state.
Ref<DisplayObject> copyOfIcon(DisplayObject* icon) {
    if (const auto* image = dynamic_cast<assets::AtlasImage*>(icon)) {
        auto copy = make<assets::AtlasImage>(image->textureName());
        copy->setScaleXY(image->scaleX(), image->scaleY());
        return copy;
    }
    if (const auto* loader = dynamic_cast<AtlasImageLoader*>(icon)) {
        auto copy = make<AtlasImageLoader>(loader->textureName(), !loader->maintainAspectRatio());
        // Copies the explicit size rather than the current one, so that a loader without a fixed
        // size stays that way.
        copy->setSize(loader->explicitWidth(), loader->explicitHeight());
        copy->setScaleXY(loader->scaleX(), loader->scaleY());
        return copy;
    }
    return nullptr;
}

}  // namespace

void copyButtonLook(const Button& original, Button& copy) {
    copy.setStyleNames(original.styleNames());
    copy.setLabel(original.label());
    copy.setLabelOffsetX(original.labelOffsetX());
    copy.setLabelOffsetY(original.labelOffsetY());
    copy.setIconPosition(original.iconPosition());
    copy.setIconOffsetX(original.iconOffsetX());
    copy.setIconOffsetY(original.iconOffsetY());
    for (const auto state : {ButtonState::Up, ButtonState::Disabled, ButtonState::Down}) {
        if (const auto icon = copyOfIcon(original.icon(state))) copy.setIcon(state, icon);
    }
}

void TutorialButton::dispose() {
    // Lets go of whatever the factory has captured.
    tutorialCloneFactory = nullptr;
    TutorialControl::dispose();
}

Ref<Control> TutorialButton::createTutorialClone() {
    if (tutorialCloneFactory) return tutorialCloneFactory();
    // The offsets come with the style, which a button that has not been drawn yet has not got.
    applyStyles();
    auto clone = make<Button>();
    copyButtonLook(*this, *clone);
    return clone;
}

}  // namespace gui
