#pragma once

#include "platform/controls/LayoutGroup.h"
#include "platform/controls/StackNavigator.h"

namespace gui {

/// Holds the stack of screens.
class ScreenLayer final : public controls::StackNavigator {
public:
    ScreenLayer();

    /// Whether screens change through a black fade; they do at first.
    void setTransition(bool fades);
    /// The screen that a pop would reveal, or empty.
    std::string nextScreenID() const { return history().empty() ? std::string() : history().back(); }
};

/// A layer whose views place themselves by their anchors.
class Layer : public controls::LayoutGroup {
public:
    Layer() : LayoutGroup(controls::AnchorLayout{}) {}
};

/// Reward animations, the team screen, mini-games.
class InteractionLayer final : public Layer {};
/// The root of the pop-up manager.
class PopupLayer final : public Layer {};
/// Tutorials and stories.
class TutorialLayer final : public Layer {};
/// The splash, download and loading screens.
class LoaderLayer final : public Layer {};

/// Alerts above everything else, which it dims. It is invisible while it is empty.
class ErrorLayer final : public Layer {
public:
    ErrorLayer();
};

/// The root of the interface: six layers that fill the stage, in the order of the accessors from the bottom up.
class DisplayLayers : public controls::LayoutGroup {
public:
    DisplayLayers();

    ScreenLayer& screenLayer() const { return *screenLayer_; }
    InteractionLayer& interactionLayer() const { return *interactionLayer_; }
    PopupLayer& popupLayer() const { return *popupLayer_; }
    TutorialLayer& tutorialLayer() const { return *tutorialLayer_; }
    LoaderLayer& loaderLayer() const { return *loaderLayer_; }
    ErrorLayer& errorLayer() const { return *errorLayer_; }

protected:
    /// Makes the popup layer the root of the pop-up manager.
    void initialize() override;

private:
    Ref<ScreenLayer> screenLayer_ = add<ScreenLayer>(controls::fill());
    Ref<InteractionLayer> interactionLayer_ = add<InteractionLayer>(controls::fill());
    Ref<PopupLayer> popupLayer_ = add<PopupLayer>(controls::fill());
    Ref<TutorialLayer> tutorialLayer_ = add<TutorialLayer>(controls::fill());
    Ref<LoaderLayer> loaderLayer_ = add<LoaderLayer>(controls::fill());
    Ref<ErrorLayer> errorLayer_ = add<ErrorLayer>(controls::fill());
};

}  // namespace gui
