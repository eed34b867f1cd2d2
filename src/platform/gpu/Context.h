#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/gpu/Bitmap.h"
#include "platform/gpu/Resources.h"
#include "platform/gpu/States.h"

namespace gpu {

/// What one frame asked of the GPU.
struct FrameCounts {
    int drawCalls = 0;
    int triangles = 0;
    /// Calls of the state setters, whether or not they changed anything.
    int stateCalls = 0;
    int clears = 0;
};

/// The GPU as the 2D and 3D renderers see it: a thin layer over OpenGL ES 3 that caches no state. Get one from a
/// `Surface`. Only one exists at a time: a new one disposes the previous. A disposed context ignores state, clears
/// and draws, and refuses to create resources.
class Context final : public virtual Object {
public:
    static constexpr int SLOT_COUNT = 8;
    static constexpr int REGISTER_COUNT = 256;

    /// Opens the runtime's window if need be. Throws if the driver offers no context.
    Context();
    ~Context() override;

    /// With `recreate`, the surface delivers a new context in a later turn.
    void dispose(bool recreate = false);
    bool isDisposed() const { return !driver_; }
    /// Raised by `dispose`, with its argument.
    Event<bool> onDisposed;

    /// The back buffer always has depth and stencil and is never multisampled, whatever is asked for.
    void configureBackBuffer(int width, int height, int antiAlias = 0, bool depthAndStencil = true);
    int backBufferWidth() const { return backBufferWidth_; }
    int backBufferHeight() const { return backBufferHeight_; }
    /// A copy of the frame drawn so far, opaque. Take it before `present`.
    Bitmap drawToBitmap();
    /// What has been rendered into the texture, with straight alpha. Leaves the back buffer as the target.
    Bitmap readTexture(Texture& texture);
    void present();
    /// Waits until the driver has carried out everything asked of it so far: for measuring whole frames.
    void finish() const;

    Ref<Texture> createTexture(int width, int height);
    Ref<Texture> createCubeTexture(int size);
    Ref<VertexBuffer> createVertexBuffer(int wordsPerVertex);
    Ref<IndexBuffer> createIndexBuffer();
    Ref<Program> createProgram(const std::string& vertexSource, const std::string& fragmentSource);

    void setProgram(Program* program);
    /// Four values to a register; a count of -1 takes all the values. Registers keep their values across programs.
    void setProgramConstantsFromVector(ProgramKind kind, int firstRegister, std::span<const float> values,
                                       int registerCount = -1);
    void setDepthTest(bool depthMask, Compare passCompareMode);
    void setBlendFactors(BlendFactor source, BlendFactor destination);
    void setCulling(Face faceToCull);
    void setColorMask(bool red, bool green, bool blue, bool alpha);
    /// Null switches the scissor off.
    void setScissorRectangle(const PixelRect* rectangle);
    void setRenderToTexture(Texture& texture, bool depthAndStencil = false, int antiAlias = 0, int surfaceSelector = 0);
    void setRenderToBackBuffer();
    void setTextureAt(int slot, Texture* texture);
    /// Stays with the slot until it is set again; the 2D renderer changes that of slot 0 and puts it back.
    void setSamplingAt(int slot, Sampling sampling);
    /// The offset counts 32-bit words.
    void setVertexBufferAt(int slot, VertexBuffer* buffer, int offset = 0, VertexFormat format = VertexFormat::Float4);
    void setStencilReferenceValue(unsigned reference, unsigned readMask = 255, unsigned writeMask = 255);
    void setStencilActions(Face face = Face::FrontAndBack, Compare compareMode = Compare::Always,
                           StencilAction onBothPass = StencilAction::Keep,
                           StencilAction onDepthFail = StencilAction::Keep,
                           StencilAction onStencilFail = StencilAction::Keep);
    /// Makes clears and draws throw the driver's errors, at the price of waiting for it.
    void setErrorChecking(bool enabled);
    Sampling samplingAt(int slot) const { return samplings_.at(slot); }

    /// Clears the whole target, whatever the write masks and the scissor say, and leaves those as they were.
    void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
               unsigned stencil = 0, unsigned mask = ClearMask::ALL);
    /// A count of -1 draws to the end of the buffer. Throws without a program or beyond the buffer's end.
    void drawTriangles(IndexBuffer& indices, int firstIndex = 0, int triangleCount = -1);

    /// Since the last `present`.
    const FrameCounts& counts() const { return counts_; }
    /// What the frame that was presented last asked of the GPU.
    const FrameCounts& presentedCounts() const { return presentedCounts_; }
    /// The bytes held by all resources.
    std::size_t totalMemory() const { return totalMemory_; }

private:
    friend class Resource;
    class Driver;

    struct Stencil {
        unsigned reference = 0;
        unsigned readMask = 255;
        unsigned writeMask = 255;
        Face face = Face::FrontAndBack;
        Compare compare = Compare::Always;
        std::array<StencilAction, 3> actions{StencilAction::Keep, StencilAction::Keep, StencilAction::Keep};
    };

    /// Counts a state call and tells whether there is a driver to send it to.
    bool acceptStateCall();
    void requireDriver() const;
    void applyViewport() const;
    void applyWriteMasks() const;
    void applyScissor() const;
    void applyStencil() const;
    void prepareTextures();
    void sendConstants();
    void checkErrors() const;

    std::unique_ptr<Driver> driver_;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    Ref<Texture> target_;
    Ref<Program> program_;
    std::array<Ref<Texture>, SLOT_COUNT> textures_;
    std::array<Sampling, SLOT_COUNT> samplings_;
    std::array<std::array<float, std::size_t{REGISTER_COUNT} * 4>, 2> constants_{};
    std::array<bool, 2> constantsSent_{};
    std::array<bool, 4> colorMask_{true, true, true, true};
    bool depthMask_ = true;
    std::optional<PixelRect> scissor_;
    Stencil stencil_;
    bool errorChecking_ = false;
    FrameCounts presentedCounts_;
    FrameCounts counts_;
    std::size_t totalMemory_ = 0;
};

}  // namespace gpu
