#pragma once

#include <optional>
#include <tuple>

#include "platform/gpu/Context.h"
#include "platform/scene3d/render/codes.h"

namespace scene3d {

/// The 3D side's way to the GPU context. It remembers the state that it has sent, and passes on only changes.
class Context3DResource final : public virtual Object {
public:
    explicit Context3DResource(gpu::Context& context) : context_(context) {}

    gpu::Context& context() const { return *context_; }
    /// For the context that replaces a lost one.
    void setContext(gpu::Context& context);
    Event<Context3DResource&> contextChanged;

    /// Forgets the state, because someone else is about to change it.
    void invalidate();
    /// `invalidate`, and leaves every texture and vertex slot empty for the 2D renderer.
    void handOver();

    Context3DResource& setProgram(gpu::Program* program);
    Context3DResource& setDepthTest(bool depthMask, gpu::Compare passCompareMode);
    Context3DResource& setBlendFactors(gpu::BlendFactor source, gpu::BlendFactor destination);
    Context3DResource& setCulling(gpu::Face triangleCulling);
    Context3DResource& setColorMask(bool red, bool green, bool blue, bool alpha);
    /// None switches the scissor off.
    Context3DResource& setScissorRectangle(const std::optional<gpu::PixelRect>& rectangle);
    Context3DResource& setRenderToTexture(gpu::Texture& texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                                          int surfaceSelector = 0);
    Context3DResource& setRenderToBackBuffer();
    Context3DResource& setTextureAt(int sampler, gpu::Texture* texture);
    Context3DResource& setSamplingAt(int sampler, gpu::Sampling sampling);
    Context3DResource& setVertexBufferAt(int index, gpu::VertexBuffer* vertexBuffer, int bufferOffset = 0,
                                         gpu::VertexFormat format = gpu::VertexFormat::Float4);
    Context3DResource& setStencilReferenceValue(unsigned reference = 0, unsigned readMask = 255,
                                                unsigned writeMask = 255);
    Context3DResource& setStencilActions(gpu::Face triangleFace = gpu::Face::FrontAndBack,
                                         gpu::Compare compareMode = gpu::Compare::Always,
                                         gpu::StencilAction onBothPass = gpu::StencilAction::Keep,
                                         gpu::StencilAction onDepthFail = gpu::StencilAction::Keep,
                                         gpu::StencilAction onDepthPassStencilFail = gpu::StencilAction::Keep);
    bool enabledErrorChecking() const { return errorChecking_; }
    void enableErrorChecking(bool enabled);

    /// Never cached.
    Context3DResource& setProgramConstantsFromVector(gpu::ProgramKind kind, int firstRegister,
                                                     std::span<const float> values, int registerCount = -1);

    /// What the GPU refuses in these two is traced, and the frame goes on.
    Context3DResource& clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
                             unsigned stencil = CLEAR_STENCIL, unsigned mask = gpu::ClearMask::ALL);
    Context3DResource& drawTriangles(gpu::IndexBuffer& indexBuffer, int firstIndex = 0, int numTriangles = -1);

    void dispose(bool recreate = false);

private:
    using VertexSlot = std::tuple<Ref<gpu::VertexBuffer>, int, std::optional<gpu::VertexFormat>>;

    /// All that `invalidate` forgets.
    struct State {
        Ref<gpu::Program> program;
        std::optional<std::pair<bool, gpu::Compare>> depthTest;
        std::optional<std::pair<gpu::BlendFactor, gpu::BlendFactor>> blendFactors;
        std::optional<gpu::Face> culling;
        std::optional<std::array<bool, 4>> colorMask;
        std::optional<gpu::PixelRect> scissor;
        std::array<Ref<gpu::Texture>, gpu::Context::SLOT_COUNT> textures;
        std::optional<std::array<unsigned, 3>> stencilReference;
        std::optional<std::tuple<gpu::Face, gpu::Compare, std::array<gpu::StencilAction, 3>>> stencilActions;
    };

    Ref<gpu::Context> context_;
    State state_;
    std::array<VertexSlot, gpu::Context::SLOT_COUNT> vertexSlots_;
    std::tuple<Ref<gpu::Texture>, bool, int, int> target_;
    bool errorChecking_ = false;
};

}  // namespace scene3d
