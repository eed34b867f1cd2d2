#pragma once

// What a view can declare about itself to the commands, mediators and managers that handle it.

#include "kernel/Signal.h"
#include "kernel/vo/fwd.h"
#include "platform/display/Geometry.h"

namespace gui {

/// A view that must not be shown before its texture atlases are loaded.
class IAtlasInterested : public virtual Object {
public:
    /// Paths such as "assets/{X}/chests". The same at every call, since what is taken is later given back.
    virtual std::vector<std::string> listAtlasInterest() const = 0;
};

/// A view that shows the current user.
class IWithUser : public virtual Object {
public:
    virtual kernel::UserVO* user() const = 0;
    virtual void setUser(kernel::UserVO* user) = 0;
};

/// A view that owns sources or targets of reward animations, and offers them only while it is shown.
class IRewardAnimationTheater : public virtual Object {
public:
    virtual void registerRewardAnimationParticipants() = 0;
    virtual void unregisterRewardAnimationParticipants() = 0;
};

/// A view of the tutorial layer. Its controls keep animating while popups are open, as those of popups do.
class ITutorialScreen : public virtual Object {};

/// A view whose panels and controls stand over the arena, which a mini-game's pieces keep clear of.
class IArenaPanels : public virtual Object {
public:
    /// The bounds of those that are shown, in stage coordinates.
    virtual std::vector<display::Rect> panelBounds() const = 0;
};

/// A screen that wants to know when it leaves the screen stack.
class IStackedScreen : public virtual Object {
public:
    /// Executed just before the screen is disposed.
    kernel::Signal<> onPopped;
};

}  // namespace gui
