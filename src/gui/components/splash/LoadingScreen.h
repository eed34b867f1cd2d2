#pragma once

#include "gui/toolkit.h"

namespace display {
class MovieClip;
class Quad;
}  // namespace display

namespace gui {

/// The busy overlay while somebody holds the loader lock. It takes every touch, dims the interface or hides it, and
/// shows its little animation only after half a second, so that a short wait shows none.
class LoadingScreen final : public LayoutGroup {
public:
    LoadingScreen();
    void dispose() override;

    bool hideAll() const { return hideAll_; }
    void setHideAll(bool hideAll);

    Signal<> onInitialized;
    /// A touch began on the screen.
    Signal<> onInfo;

protected:
    void initialize() override;

private:
    void handleTouch(TouchEvent& event);
    double backgroundAlpha() const;

    /// Where the previous animation stopped, so that one loading screen after another plays on instead of restarting.
    static int lastFrame;
    static const core::OnReset forgetLastFrame;

    bool hideAll_ = false;
    Ref<display::Quad> background_;
    Ref<display::MovieClip> animation_;
};

}  // namespace gui
