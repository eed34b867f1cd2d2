#pragma once

#include <string>
#include <utility>

#include "platform/core/core.h"
#include "platform/runtime/input.h"

struct SDL_Window;
union SDL_Event;

namespace runtime {

/// The application's one window and its OpenGL ES 3 context, which has a depth and a stencil buffer. It feeds `input()`
/// and the activation events. Until it is opened it only has a size, which is enough for laying things out.
class Window {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    /// The program's status when it ended because its display went away.
    static constexpr int DISPLAY_LOST_STATUS = 3;

    ~Window();

    /// Ends the program at once because its display has gone: says so on the standard error stream and in the log,
    /// lets the stores write what they hold, gives what is on its way to a server (the log's record of the end among
    /// it) a moment to leave, and ends with `DISPLAY_LOST_STATUS`, without the destructors that would wait on the dead
    /// display for good.
    [[noreturn]] static void endForLostDisplay();

    /// Shows the window at its present size; does nothing more when it is open. False if there is no display.
    bool open(const std::string& title = "Quorbits");
    bool isOpen() const { return window_ != nullptr; }

    /// Opens the window if need be, and makes a context current unless one is. False if the driver offers none.
    bool createContext();
    /// Everything on the GPU is lost with it.
    void destroyContext();
    bool hasContext() const { return context_ != nullptr; }
    /// Shows the frame that has been drawn.
    void present();

    /// In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Keeps the context, and raises `resized` on a change.
    void resize(int width, int height);

    void minimize();
    /// Keeps the screen from dimming and locking.
    void keepAwake();

    /// Why `open` or `createContext` last failed.
    const std::string& lastError() const { return lastError_; }

    Event<> resized;

private:
    class EventPump;

    bool fail();
    bool createSurface(const std::string& title, int width, int height);
    void handle(const SDL_Event& event);
    void handleWindowChange(int change);
    void movePointer(PointerEvent::Phase phase, int x, int y) const;
    void readSize();
    void setSize(int width, int height);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Ref<EventPump> pump_;
    int width_ = DEFAULT_WIDTH;
    int height_ = DEFAULT_HEIGHT;
    std::string lastError_;
};

/// The size of the shape of `width` by `height` that fills as much of an area as it can, and no more than that size:
/// a window that opens on a small screen shrinks to fit it and keeps its shape.
std::pair<int, int> fittedSize(int width, int height, int areaWidth, int areaHeight);

/// Between tests the window and its context stay, since they are slow to make; size and listeners are reset.
Window& window();

}  // namespace runtime
