#pragma once

#include <string>

#include "platform/core/core.h"

namespace gpu {
class Context;
}

namespace scene3d {

class Context3DResource;
class Renderer;
class Scene;
struct RenderTarget;

/// Shows a scene in the back buffer. It asks the surface for a GPU context, and takes up each one that replaces it.
/// A frame is `scene.update(time)` followed by `draw()`; leaving out the second changes nothing but the picture.
class Viewport final : public virtual Object {
public:
    Viewport(Scene& scene, std::string profile);

    Scene& scene() const { return *scene_; }
    /// In pixels. It sizes the back buffer and the scene's view.
    void setSize(int width, int height);
    /// 0xRRGGBBAA.
    void setBackgroundColor(std::uint32_t color);
    bool visible = true;

    /// False until the first context has arrived, and while it is lost.
    bool isReady() const;
    /// Raised once, in a later turn, when the first context has arrived.
    Event<> onInitialized;
    /// Null until then.
    Context3DResource* context() const { return context_; }

    /// Draws the scene, raises `beforePresent` and presents; nothing unless the viewport is ready and visible.
    void draw();
    /// For drawing on top of the scene. The cached 3D state has been forgotten and all slots are empty by then.
    Event<gpu::Context&> beforePresent;

    /// Of the scene's last drawing.
    int numDrawCalls() const;
    int numTriangles() const;

protected:
    void constructed() override;

private:
    void takeContext();
    void configureBackBuffer();

    Ref<Scene> scene_;
    std::string profile_;
    Ref<Renderer> renderer_;
    Ref<RenderTarget> backBuffer_;
    Ref<Context3DResource> context_;
};

}  // namespace scene3d
