#pragma once

#include "platform/core/core.h"
#include "platform/display/Geometry.h"
#include "platform/gpu/Bitmap.h"

namespace gpu {
class Context;
class Texture;
}  // namespace gpu

namespace display {

class DisplayObject;
class Renderer;

/// Draws display objects into pictures in main memory, away from any stage: for textures that show 2D content, such
/// as an animated clip on a mesh of the 3D scene.
class Rasterizer final : public virtual Object {
public:
    /// The object as it looks now, smoothed, through `matrix` from its own coordinates (its placement in a parent
    /// does not count) to the picture's pixels, on transparent black. Leaves the back buffer as the target and no
    /// texture bound. Without a usable context, or with an empty size, the picture is transparent.
    gpu::Bitmap draw(gpu::Context* context, DisplayObject& object, const Matrix& matrix, int width, int height);

private:
    void prepare(gpu::Context& context, int width, int height);

    Ref<Renderer> renderer_;
    Ref<gpu::Texture> target_;
};

}  // namespace display
