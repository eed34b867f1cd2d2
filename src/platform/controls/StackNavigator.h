#pragma once

#include "platform/controls/Control.h"
#include "platform/display/FrameScheduler.h"

namespace display {
class Quad;
}

namespace controls {

/// A change of screens in which the old one fades into a colour and the new one out of it.
struct ColorFade {
    std::uint32_t color = 0x000000;
    double seconds = 0;
};

/// Shows one of several named screens at its own size, and remembers the way back. The active screen changes at once;
/// a change during a transition cuts that one short. Screens that are not shown are off the stage, but not disposed.
class StackNavigator : public Control, public display::Animatable {
public:
    StackNavigator();
    ~StackNavigator() override;
    void dispose() override;

    void addScreen(const std::string& id, display::DisplayObject& screen) { screens_.set(id, screen); }
    /// Also drops the id from the history, and takes the screen off display. Null for an unknown id.
    Ref<display::DisplayObject> removeScreen(std::string id);
    display::DisplayObject* screen(const std::string& id) const { return screens_.get(id); }

    /// Clears the history and shows that screen without a fade.
    void setRootScreenID(const std::string& id);
    void pushScreen(const std::string& id);
    /// Does nothing while the history is empty.
    void popScreen();

    /// These are empty when there is none.
    const std::string& rootScreenID() const { return rootId_; }
    const std::string& activeScreenID() const { return activeId_; }
    display::DisplayObject* activeScreen() const { return screen(activeId_); }
    /// The screens beneath the active one, oldest first.
    const std::vector<std::string>& history() const { return history_; }

    void setPushTransition(ColorFade fade) { pushTransition_ = fade; }
    void setPopTransition(ColorFade fade) { popTransition_ = fade; }
    bool isTransitionActive() const { return transition_.has_value(); }

    /// Raised in a later frame than the change, even without a fade.
    Event<> onTransitionComplete;

protected:
    void draw() override;

private:
    void show(const std::string& id, ColorFade fade);
    void advanceTime(double seconds) override;
    void revealActiveScreen();

    OrderedMap<std::string, Ref<display::DisplayObject>> screens_;
    std::vector<std::string> history_;
    std::string rootId_;
    std::string activeId_;
    ColorFade pushTransition_;
    ColorFade popTransition_;
    std::optional<ColorFade> transition_;
    double elapsed_ = 0;
    Ref<display::DisplayObject> leaving_;
    Ref<display::Quad> cover_;
};

}  // namespace controls
