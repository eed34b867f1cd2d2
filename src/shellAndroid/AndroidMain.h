#pragma once

#include <string>

#include "platform/core/core.h"

namespace display {
class Image;
class Stage;
}  // namespace display
namespace gpu {
class Context;
}
namespace kernel {
class SimplePackedSound;
}
namespace scene3d {
class Scene;
class Viewport;
}  // namespace scene3d
namespace gui {
class TindercragTheme;
}
namespace shell {
class Shell;
class StartupSequence;
}  // namespace shell

namespace shellAndroid {

class TindercragScreenDensityScaleFactorManager;

/// What the runtime makes when the application starts. It finds a GPU profile, draws the 3D scene with the 2D
/// interface over it in every frame, loads what the sign-in view needs and hands over to it, and quiets everything
/// while the application is in the background.
class AndroidMain final : public virtual Object {
public:
    /// The runtime ends with this when another game holds the storage.
    static constexpr int STORAGE_IN_USE_STATUS = 2;

    AndroidMain();

    /// Takes the storage for this process; if another game holds it, says so and asks the runtime to end. Before
    /// anything else, since a second game must end without touching a file. Taking it again is harmless.
    static bool holdStorage();

    /// The 2D root, once it exists.
    shell::Shell* shell() const { return shell_; }
    display::Stage* stage() const { return stage_; }
    /// Shows the 3D scene, and the 2D interface over it, once a GPU profile has been found.
    scene3d::Viewport* viewport() const { return viewport_; }

protected:
    void constructed() override;

private:
    void removeUnfinishedWrites() const;
    void trace(const std::string& line) const;

    void profileProbed(const std::string& profile, bool success);
    void viewportInitialized();
    void rootCreated();
    void splashLoaded();
    void hudLoaded();
    void packedFilesLoaded();
    void genericLoaded();

    void followSystemVolume();
    void applyVolume(double volume);

    void frame(double seconds);
    void drawOverScene(gpu::Context& context);
    void uncaughtError(const std::exception& error);
    void reportRenderError(const std::exception& error);
    void resizeViewport();
    void showLogo();
    void placeLogo();
    void removeLogo();

    void deactivate();
    void activate();

    bool activated_ = false;
    double sceneTime_ = 0;
    Ref<kernel::SimplePackedSound> startSound_;
    Ref<scene3d::Scene> scene_;
    Ref<scene3d::Viewport> viewport_;
    Ref<display::Stage> stage_;
    /// Only until the splash atlas has loaded.
    Ref<display::Image> logo_;
    Ref<TindercragScreenDensityScaleFactorManager> scaler_;
    Ref<shell::Shell> shell_;
    Ref<gui::TindercragTheme> theme_;
    Ref<shell::StartupSequence> startup_;
};

}  // namespace shellAndroid
