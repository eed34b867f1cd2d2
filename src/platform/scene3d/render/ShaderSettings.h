#pragma once

#include <optional>

#include "platform/core/core.h"
#include "platform/gpu/States.h"
#include "platform/scene3d/render/codes.h"

namespace scene3d {

class Context3DResource;
class TextureResource;

/// Where a pass draws: into a texture or, without one, into the back buffer.
struct RenderTarget final : public virtual Object {
    void bindAndClear(Context3DResource& context) const;

    /// 0xRRGGBBAA.
    std::uint32_t backgroundColor = 0x000000FF;
    Ref<TextureResource> texture;
    bool useDepthAndStencil = true;
    int antiAlias = 0;
    int surfaceSelector = 0;
};

/// The fixed-function state of a render pass, in the codes of "codes.h". Once applied, it applies itself again
/// whenever the GPU context is replaced.
class ShaderSettings final : public virtual Object {
public:
    /// A disabled pass draws nothing.
    bool enabled = true;
    /// Passes are drawn in descending priority.
    double priority = 0;
    /// Null for the back buffer.
    Ref<RenderTarget> renderTarget;
    bool depthWriteEnabled = true;
    /// None draws the whole target.
    std::optional<gpu::PixelRect> scissorRectangle;
    /// Draws the pass's meshes from the farthest to the nearest.
    bool depthSortDrawCalls = false;
    unsigned stencilTriangleFace = FaceCode::BOTH;
    unsigned stencilActionOnBothPass = StencilActionCode::KEEP;
    unsigned stencilActionOnDepthFail = StencilActionCode::KEEP;
    unsigned stencilActionOnDepthPassStencilFail = StencilActionCode::KEEP;
    unsigned stencilReferenceValue = CLEAR_STENCIL;
    unsigned stencilReadMask = 255;
    unsigned stencilWriteMask = 255;
    unsigned colorMask = ColorMask::ALL;

    // These setters throw for a code that means nothing, and then change nothing.
    unsigned depthTest() const { return depthTest_; }
    void setDepthTest(unsigned code);
    unsigned blending() const { return blending_; }
    void setBlending(unsigned code);
    unsigned triangleCulling() const { return triangleCulling_; }
    void setTriangleCulling(unsigned code);
    unsigned stencilCompareMode() const { return stencilCompareMode_; }
    void setStencilCompareMode(unsigned code);

    /// A copy that is enabled and writes all colour channels.
    Ref<ShaderSettings> clone() const;

    /// Binds and clears the target, unless the pass before drew into the same.
    void setupRenderTarget(Context3DResource& context, RenderTarget& backBuffer, const ShaderSettings* previous);
    void prepareContext(Context3DResource& context);

private:
    void onContextChanged(Context3DResource& context);

    unsigned depthTest_ = CompareCode::LESS;
    unsigned blending_ = Blending::OPAQUE;
    unsigned triangleCulling_ = FaceCode::BACK;
    unsigned stencilCompareMode_ = CompareCode::ALWAYS;
    Ref<RenderTarget> backBuffer_;
    Weak<Context3DResource> followed_;
};

}  // namespace scene3d
