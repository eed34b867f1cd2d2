#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace display {
class MovieClip;
}

namespace gui {

/// Turns a locked picture into an unlocked one: a shine turns behind it, it swells and shrinks back, a padlock opens at
/// its lower left corner and sparks fly. Subclasses supply both pictures and set the size.
class UnlockAnimation : public LayoutGroup {
public:
    static constexpr double DURATION = 1.5;
    static constexpr double HALF_DURATION = 0.75;
    static constexpr double QUARTER_DURATION = 0.375;

    UnlockAnimation();
    void dispose() override;

    virtual void start();

    /// The pictures are at their largest.
    Signal<> onPeak;
    Signal<> onComplete;

    LayoutGroup* locked() const { return locked_; }
    LayoutGroup* unlocked() const { return unlocked_; }
    AtlasImageLoader* closedLock() const { return closedLock_; }

protected:
    void initialize() final;
    virtual Ref<LayoutGroup> createLocked() = 0;
    virtual Ref<LayoutGroup> createUnlocked() = 0;

private:
    void swell(DisplayObject& part, bool withSignals);

    Ref<display::Container> shine_;
    Ref<LayoutGroup> locked_;
    Ref<LayoutGroup> unlocked_;
    Ref<AtlasImageLoader> closedLock_;
    Ref<AtlasImageLoader> openLock_;
    Ref<display::MovieClip> sparks_;
};

/// An unlock animation with its title and description in the middle of the screen, for three seconds; then the box
/// rises and fades, and removes itself.
class UnlockOverlayAnimation : public LayoutGroupLocaled {
public:
    static constexpr double STAY_SECONDS = 1.5;
    static constexpr double EXIT_DELAY = 0.75;
    static constexpr double EXIT_SECONDS = 0.75;

    /// Puts itself on the layer; its data must be in place, since the content is built when it is shown.
    explicit UnlockOverlayAnimation(display::Container& layer);
    void dispose() override;

    bool started() const { return started_; }
    UnlockAnimation* animation() const { return animation_; }
    /// Takes the overlay off the screen at once, as when the player skips what brought it.
    void leave();
    /// Whether the overlay has left the screen.
    bool gone() const { return gone_; }
    /// Raised once, when the overlay leaves the screen.
    Signal<> onGone;

protected:
    void constructed() override;
    void initialize() override;
    void draw() override;

    virtual Ref<UnlockAnimation> createAnimation() = 0;
    virtual std::string title() const = 0;
    virtual std::string description() const = 0;

private:
    void begin();
    void exit();
    void finish();

    Weak<display::Container> layer_;
    Ref<UnlockAnimation> animation_;
    Ref<LayoutGroup> box_;
    bool started_ = false;
    bool gone_ = false;
};

}  // namespace gui
