#include "platform/runtime/Window.h"

#include <SDL.h>

#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/loop.h"

// Last, since it defines macros with common names.
#include <X11/Xlib.h>

namespace runtime {
namespace {

using Phase = PointerEvent::Phase;

constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 270;

constexpr std::pair<SDL_GLattr, int> CONTEXT_ATTRIBUTES[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    {SDL_GL_DEPTH_SIZE, 24},
    {SDL_GL_STENCIL_SIZE, 8},
};

constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},  {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},     {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_END, Key::End},     {SDLK_HOME, Key::Home},     {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right}, {SDLK_DELETE, Key::Delete}, {SDLK_a, Key::A},
    {SDLK_v, Key::V},
};

constexpr auto DISPLAY_LOST = "The connection to the display is lost, so the game ends";
/// How long the end of the game waits for its last words to reach the server.
constexpr std::chrono::milliseconds LAST_TRANSFERS_LIMIT{1000};

// A display that goes away (a desktop that logs out, a display server that crashes) is found by the window library in
// the middle of some call. Left to itself, the library would end the program through `exit`, whose destructors call
// into the dead connection again and then wait on it for good, deaf to every signal. So the game ends here at once.
int endOnLostDisplay(::Display* /*display*/) {
    Window::endForLostDisplay();
}

void watchForALostDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") XSetIOErrorHandler(endOnLostDisplay);
}

Key keyOf(SDL_Keycode code) {
    for (const auto& [known, key] : KEYS) {
        if (known == code) return key;
    }
    return Key::Other;
}

void pressKey(const SDL_KeyboardEvent& event) {
    const Key key = keyOf(event.keysym.sym);
    // Holding Escape a little too long must not close one screen after another.
    if (key == Key::Back && event.repeat) return;
    input().pressKey({.key = key, .control = (event.keysym.mod & KMOD_CTRL) != 0});
}

bool isOffscreen() {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
}

/// Where the desktop leaves no usable area to read, the size stays as it is.
std::pair<int, int> sizeOnScreen(int width, int height) {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return {width, height};
    return fittedSize(width, height, area.w, area.h);
}

const core::OnReset restoreWindow([] {
    window().resized.removeAll();
    window().resize(Window::DEFAULT_WIDTH, Window::DEFAULT_HEIGHT);
});

}  // namespace

class Window::EventPump final : public loop::Source {
public:
    bool poll() override {
        bool news = false;
        for (SDL_Event event; SDL_PollEvent(&event); news = true) window().handle(event);
        return news;
    }

    bool busy() const override { return false; }
};

std::pair<int, int> fittedSize(int width, int height, int areaWidth, int areaHeight) {
    // In whole numbers, so that the shape is kept without a rounding of reals: the area is relatively wider than the
    // shape when its width times the shape's height is the larger product.
    if (static_cast<long long>(areaWidth) * height >= static_cast<long long>(areaHeight) * width) {
        const int fittedHeight = std::min(height, areaHeight);
        return {static_cast<int>(static_cast<long long>(fittedHeight) * width / height), fittedHeight};
    }
    const int fittedWidth = std::min(width, areaWidth);
    return {fittedWidth, static_cast<int>(static_cast<long long>(fittedWidth) * height / width)};
}

void Window::endForLostDisplay() {
    static bool ending = false;
    if (!ending) {
        ending = true;
        // The log prints its lines only when asked to, and its records go to a server that the program may not reach
        // before it ends; whoever started the program reads the standard error stream.
        fmt::print(stderr, "{}\n", DISPLAY_LOST);
        warn(DISPLAY_LOST);
        events().exiting.emit();
        HttpClient::instance().deliverRunning(LAST_TRANSFERS_LIMIT);
    }
    std::_Exit(DISPLAY_LOST_STATUS);
}

Window::~Window() {
    destroyContext();
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(const std::string& title) {
    if (!window_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail();
        for (const auto& [attribute, value] : CONTEXT_ATTRIBUTES) SDL_GL_SetAttribute(attribute, value);
        // A desktop's screen may be smaller than the window's size, which would cut its edges off; an offscreen
        // surface keeps the size that it is asked for.
        const auto [width, height] = isOffscreen() ? std::pair(width_, height_) : sizeOnScreen(width_, height_);
        if (!createSurface(title, width, height)) return false;
        watchForALostDisplay();
        SDL_EnableScreenSaver();
        pump_ = make<EventPump>();
    }
    loop::addSource(*pump_);
    readSize();
    return true;
}

bool Window::createContext() {
    if (!open()) return false;
    if (context_) return true;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail();
    SDL_GL_SetSwapInterval(1);
    return true;
}

void Window::destroyContext() {
    if (context_) SDL_GL_DeleteContext(std::exchange(context_, nullptr));
}

void Window::present() {
    if (context_) SDL_GL_SwapWindow(window_);
}

void Window::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (window_ && isOffscreen()) {
        // An offscreen surface keeps the size that it was made with.
        if (!createSurface(SDL_GetWindowTitle(window_), width, height)) return;
    } else if (window_) {
        SDL_SetWindowSize(window_, width, height);
    }
    setSize(width, height);
}

void Window::minimize() {
    if (window_) SDL_MinimizeWindow(window_);
}

void Window::keepAwake() {
    SDL_DisableScreenSaver();
}

bool Window::fail() {
    lastError_ = SDL_GetError();
    return false;
}

bool Window::createSurface(const std::string& title, int width, int height) {
    SDL_Window* created = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!created) return fail();
    if (!isOffscreen()) SDL_SetWindowMinimumSize(created, MIN_WIDTH, MIN_HEIGHT);
    if (context_) SDL_GL_MakeCurrent(created, context_);
    if (window_) SDL_DestroyWindow(window_);
    window_ = created;
    return true;
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: requestExit(); break;
        case SDL_WINDOWEVENT: handleWindowChange(event.window.event); break;
        case SDL_KEYDOWN: pressKey(event.key); break;
        case SDL_TEXTINPUT: input().text.emit(event.text.text); break;
        case SDL_MOUSEMOTION:
            movePointer((event.motion.state & SDL_BUTTON_LMASK) ? Phase::Moved : Phase::Hover, event.motion.x,
                        event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            movePointer(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended, event.button.x,
                        event.button.y);
            break;
        default: break;
    }
}

void Window::handleWindowChange(int change) {
    switch (change) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: readSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); break;
        default: break;
    }
}

void Window::movePointer(Phase phase, int x, int y) const {
    // On a dense display the desktop counts in units larger than a pixel.
    int desktopWidth = 0;
    SDL_GetWindowSize(window_, &desktopWidth, nullptr);
    const double scale = static_cast<double>(width_) / desktopWidth;
    input().movePointer({.phase = phase, .x = x * scale, .y = y * scale});
}

void Window::readSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    setSize(width, height);
}

void Window::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resized.emit();
}

Window& window() {
    static Window instance;
    return instance;
}

}  // namespace runtime
