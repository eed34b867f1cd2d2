#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/log/LogVO.h"
#include "platform/display/DisplayObject.h"
#include "support/Simulation.h"
#include "support/journey/LogoutWatch.h"
#include "support/server/TestServer.h"

namespace display {
class Stage;
}
namespace scene3d {
class Scene;
}
namespace shell {
class Shell;
}
namespace shellAndroid {
class AndroidMain;
}

namespace support {

class Simulation;

/// The real client, offscreen on the simulation's clock, against a dev server: it is played through touches and the
/// back key alone, and looked at through what the stage shows.
///
///     game.startAs(players::afterTutorial);
///     game.waitForScreen("home");
///     game.tap("MAP_BUTTON");
class Game {
public:
    /// How long a wait may let the simulation's time run.
    static constexpr double DEFAULT_WAIT_MS = 120'000;

    Game(Simulation& simulation, TestServer& server);
    ~Game();

    /// Installs the built package with the server's addresses, and starts the client as the phone would.
    void start();
    /// Packaged settings that differ from the server's, such as {"configUrl", "http://..."}.
    std::map<std::string, std::string> settings;
    /// The window's size in pixels; when unset, the phone's, or the shape that `QUORBITS_JOURNEY_WINDOW` asks for.
    std::optional<std::pair<int, int>> window;
    /// The server gives the next new player this state first.
    void startAs(const devserver::DevServer::Setup& player);
    /// Ends the client and starts it again on the same storage and in the device's language, as after closing it.
    void restart();
    /// Ends the client as `restart` does, and leaves the next start to `start`.
    void end();

    /// A control by the id that tutorials highlight it by, its name, or the text that it shows; visible and on the
    /// stage. Null when there is none.
    display::DisplayObject* find(const std::string& control) const;
    /// The first visible object of that class on the stage.
    template <class View>
    View* find() const {
        return dynamic_cast<View*>(
            findWhere([](display::DisplayObject& object) { return dynamic_cast<View*>(&object); }));
    }

    /// Every visible object on the stage that passes the test, top layers last.
    std::vector<display::DisplayObject*> findAll(const std::function<bool(display::DisplayObject&)>& test) const;

    /// The first object of that class on the stage, seen or not.
    template <class View>
    View* findAnywhere() const {
        return dynamic_cast<View*>(
            findWhere([](display::DisplayObject& object) { return dynamic_cast<View*>(&object); }, true));
    }

    /// Waits for the control and touches its middle; fails the test when it does not come.
    void tap(const std::string& control, double limitMs = DEFAULT_WAIT_MS);
    /// As a player does with what lies off the screen or under another control: drags what is under the middle of the
    /// stage, the map for one, until a touch at the control's middle reaches the control. Fails the test when some
    /// drags do not bring it there. A finger put down elsewhere (`from`) drags what lies there, as a column that
    /// scrolls beside a part that stands still.
    void dragIntoReach(const std::string& control, std::optional<display::Point> from = std::nullopt);
    void pressBack();

    /// These fail the test and return false when the wait is over first.
    bool waitUntil(const std::function<bool()>& condition, const std::string& what, double limitMs = DEFAULT_WAIT_MS);
    template <class View>
    View* waitFor(double limitMs = DEFAULT_WAIT_MS) {
        waitUntil([this] { return find<View>() != nullptr; }, "a " + core::className(typeid(View)), limitMs);
        return find<View>();
    }
    /// Until the screen of that id is at the top of the stack.
    bool waitForScreen(const std::string& id, double limitMs = DEFAULT_WAIT_MS);

    /// Draws the next frame and saves it as `build/<preset>/screenshots/journey-<name>.png`.
    void screenshot(const std::string& name);

    /// Null before `start`.
    shell::Shell* shell() const;
    display::Stage* stage() const;
    /// The 3D scene beneath the stage, where a fight is drawn; null before `start`.
    scene3d::Scene* scene() const;

    /// What went wrong in a way that no warning says: textures, texts and sounds that were asked for but missing.
    const std::vector<std::string>& missing() const { return missing_; }
    /// The same, forgotten, for a part of a test in which they are expected.
    std::vector<std::string> takeMissing() { return std::exchange(missing_, {}); }
    /// Whether the loading screen is up, that is whether somebody holds the loader lock.
    bool loaderShown() const;

    /// Fails the test on a logout that it did not ask for, on every start of the client.
    LogoutWatch logouts;

private:
    display::DisplayObject* findWhere(const std::function<bool(display::DisplayObject&)>& test,
                                      bool hiddenToo = false) const;
    /// A touch at the control's middle reaches it, and not what lies over it.
    bool inReach(display::DisplayObject& control) const;
    void installPackage();
    void watchForMissingContent();

    Simulation& simulation_;
    TestServer& server_;
    Ref<shellAndroid::AndroidMain> client_;
    std::vector<std::string> missing_;
    Callback<std::string> onTextureMissing_;
    Callback<kernel::LogVO> onRecord_;
};

}  // namespace support
