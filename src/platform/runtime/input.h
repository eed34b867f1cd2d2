#pragma once

#include <string>

#include "platform/core/core.h"

namespace runtime {

/// The finger, in window pixels from the top left. The left mouse button stands in for it.
struct PointerEvent {
    enum class Phase { Began, Moved, Ended, Hover };

    Phase phase = Phase::Hover;
    double x = 0;
    double y = 0;
    int id = 0;
};

enum class Key {
    Other = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    End = 35,
    Home = 36,
    Left = 37,
    Right = 39,
    Delete = 46,
    A = 65,
    V = 86,
    /// The device's back key. The keyboard's Escape arrives as this.
    Back = 16777238,
};

struct KeyEvent {
    /// Keeps the key from the ordinary listeners and from its default action.
    void preventDefault() { defaultPrevented = true; }

    Key key = Key::Other;
    bool control = false;
    bool defaultPrevented = false;
};

/// What the player does. The window raises these events; tests raise them too, with no window needed.
struct Input {
    /// Raises `keyDownCapture` and then, unless it was prevented there, `keyDown`. A back key that nobody prevents
    /// sends the application to the background, as on a phone.
    void pressKey(KeyEvent event);
    /// Raises `pointer`, and `click` when the finger lifts.
    void movePointer(const PointerEvent& event);

    Event<PointerEvent> pointer;
    /// A finger lifted anywhere in the window, whatever lies under it. It is raised before `pointer`, so a listener
    /// added in answer to a tap does not hear that same tap.
    Event<PointerEvent> click;
    Event<KeyEvent&> keyDownCapture;
    Event<KeyEvent&> keyDown;
    /// Typed characters, as UTF-8.
    Event<std::string> text;
};

Input& input();

}  // namespace runtime
