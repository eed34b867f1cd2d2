/*
 * Stands in front of a gpu::Context and leaves out calls that would set what is already set. Most
 * setters compare their arguments with the remembered ones and pass them on only when something
 * differs; constants, clears and draws always go through. This holds only while all changes come
 * through here: when other code uses the context, handOver comes before and invalidate after it.
 * setContext must come first, because every other call that reaches the GPU uses the context it
 * stores.
 */
#include "platform/scene3d/render/Context3DResource.h"

#include "platform/runtime/Device.h"
#include "platform/scene3d/geometry/primitives.h"

namespace scene3d {
namespace {

/// Stores the value, and tells whether that was a change.
template <class Held, class Value>
bool changes(Held& held, const Value& value) {
    // Pairs, tuples and arrays are compared as a whole, so one differing part is enough for a
    // change.
    if (held == value) return false;
    held = value;
    return true;
}

// Traces a gpu::Error and carries on, so one failed clear or draw does not end the frame. Other
// exceptions pass through.
template <class Call>
void guarded(const Call& call) {
    try {
        call();
    } catch (const gpu::Error& error) {
        runtime::trace(error.what());
    }
}

}  // namespace

void Context3DResource::setContext(gpu::Context& context) {
    // Stored before the signal, so that listeners already reach the new context through this
    // object.
    context_ = context;
    contextChanged.emit(*this);
}

// Forgets what was set, so that the next setters reach the context again. The render target and
// the error checking are not forgotten.
void Context3DResource::invalidate() {
    state_ = {};
    // Clearing the buffer is enough: any real buffer then differs from the slot, whatever its
    // offset and format.
    for (auto& slot : vertexSlots_) std::get<0>(slot) = nullptr;
}

// Leaves the context with no vertex buffers or textures bound and with default sampling, for code
// that does not know what was set here.
void Context3DResource::handOver() {
    invalidate();
    for (int slot = 0; slot < gpu::Context::SLOT_COUNT; ++slot) {
        // Goes straight to the context. The remembered buffer is null by now, so the setter of
        // this class could take null for no change and leave the old buffer bound.
        context_->setVertexBufferAt(slot, nullptr);
        context_->setTextureAt(slot, nullptr);
        setSamplingAt(slot, {});
    }
}

Context3DResource& Context3DResource::setProgram(gpu::Program* program) {
    if (changes(state_.program, program)) context_->setProgram(program);
    return *this;
}

Context3DResource& Context3DResource::setDepthTest(bool depthMask, gpu::Compare passCompareMode) {
    // Mask and comparison are set by one call, so a change in either passes on both.
    if (changes(state_.depthTest, std::pair(depthMask, passCompareMode))) {
        context_->setDepthTest(depthMask, passCompareMode);
    }
    return *this;
}

Context3DResource& Context3DResource::setBlendFactors(gpu::BlendFactor source, gpu::BlendFactor destination) {
    if (changes(state_.blendFactors, std::pair(source, destination))) context_->setBlendFactors(source, destination);
    return *this;
}

Context3DResource& Context3DResource::setCulling(gpu::Face triangleCulling) {
    if (changes(state_.culling, triangleCulling)) context_->setCulling(triangleCulling);
    return *this;
}

Context3DResource& Context3DResource::setColorMask(bool red, bool green, bool blue, bool alpha) {
    if (changes(state_.colorMask, std::array{red, green, blue, alpha})) context_->setColorMask(red, green, blue, alpha);
    return *this;
}

Context3DResource& Context3DResource::setScissorRectangle(const std::optional<gpu::PixelRect>& rectangle) {
    // Without a rectangle the context gets a null pointer.
    if (changes(state_.scissor, rectangle)) context_->setScissorRectangle(rectangle ? &*rectangle : nullptr);
    return *this;
}

Context3DResource& Context3DResource::setRenderToTexture(gpu::Texture& texture, bool enableDepthAndStencil,
                                                         int antiAlias, int surfaceSelector) {
    // The settings count as well as the texture: the same texture with another antiAlias or
    // surface is set again.
    if (changes(target_, decltype(target_)(texture, enableDepthAndStencil, antiAlias, surfaceSelector))) {
        context_->setRenderToTexture(texture, enableDepthAndStencil, antiAlias, surfaceSelector);
    }
    return *this;
}

Context3DResource& Context3DResource::setRenderToBackBuffer() {
    // A null texture stands for the back buffer, so the context is called only when a texture was
    // the target. The other settings may stay, as the next texture differs from null anyway.
    if (std::exchange(std::get<0>(target_), nullptr)) context_->setRenderToBackBuffer();
    return *this;
}

Context3DResource& Context3DResource::setTextureAt(int sampler, gpu::Texture* texture) {
    // `at` throws std::out_of_range for a sampler beyond the remembered ones, before the context
    // is called.
    if (changes(state_.textures.at(sampler), texture)) context_->setTextureAt(sampler, texture);
    return *this;
}

Context3DResource& Context3DResource::setSamplingAt(int sampler, gpu::Sampling sampling) {
    // Compared with the context's own answer, not with a remembered value, so this stays right
    // after invalidate and inside handOver.
    if (context_->samplingAt(sampler) != sampling) context_->setSamplingAt(sampler, sampling);
    return *this;
}

Context3DResource& Context3DResource::setVertexBufferAt(int index, gpu::VertexBuffer* vertexBuffer, int bufferOffset,
                                                        gpu::VertexFormat format) {
    // The same buffer at another offset or in another format is a change: moving from offset 0 to
    // 3 within one buffer is passed on.
    if (changes(vertexSlots_.at(index), VertexSlot(vertexBuffer, bufferOffset, format))) {
        context_->setVertexBufferAt(index, vertexBuffer, bufferOffset, format);
    }
    return *this;
}

Context3DResource& Context3DResource::setStencilReferenceValue(unsigned reference, unsigned readMask,
                                                               unsigned writeMask) {
    if (changes(state_.stencilReference, std::array{reference, readMask, writeMask})) {
        context_->setStencilReferenceValue(reference, readMask, writeMask);
    }
    return *this;
}

Context3DResource& Context3DResource::setStencilActions(gpu::Face triangleFace, gpu::Compare compareMode,
                                                        gpu::StencilAction onBothPass, gpu::StencilAction onDepthFail,
                                                        gpu::StencilAction onDepthPassStencilFail) {
    // Gathered into one array so that all three actions are compared and remembered together.
    const std::array actions{onBothPass, onDepthFail, onDepthPassStencilFail};
    if (changes(state_.stencilActions, std::tuple(triangleFace, compareMode, actions))) {
        context_->setStencilActions(triangleFace, compareMode, onBothPass, onDepthFail, onDepthPassStencilFail);
    }
    return *this;
}

void Context3DResource::enableErrorChecking(bool enabled) {
    if (changes(errorChecking_, enabled)) context_->setErrorChecking(enabled);
}

Context3DResource& Context3DResource::setProgramConstantsFromVector(gpu::ProgramKind kind, int firstRegister,
                                                                    std::span<const float> values, int registerCount) {
    // Never compared: the values are not remembered, so each call uploads them.
    context_->setProgramConstantsFromVector(kind, firstRegister, values, registerCount);
    return *this;
}

Context3DResource& Context3DResource::clear(double red, double green, double blue, double alpha, double depth,
                                            unsigned stencil, unsigned mask) {
    guarded([&] { context_->clear(red, green, blue, alpha, depth, stencil, mask); });
    return *this;
}

Context3DResource& Context3DResource::drawTriangles(gpu::IndexBuffer& indexBuffer, int firstIndex, int numTriangles) {
    // Draws with whatever the setters have left in the context, so they must come before it.
    guarded([&] { context_->drawTriangles(indexBuffer, firstIndex, numTriangles); });
    return *this;
}

void Context3DResource::dispose(bool recreate) {
    context_->dispose(recreate);
    // Without a recreation the shared primitives are invalidated too; with one they are left
    // alone.
    if (!recreate) primitives::invalidateShared();
}

}  // namespace scene3d
