/*
 * Translates numeric render-state codes into the GPU's enumerations and applies them to the
 * context. The setters refuse a bad code at once, and prepareContext translates the stored codes
 * again for each draw. Renderer calls setupRenderTarget first, which binds and clears a target
 * unless the previous settings had the same one, and then prepareContext, whose state holds for
 * the draw that follows. The settings also listen for a change of context, to set up both again on
 * the new one.
 */
#include "platform/scene3d/render/ShaderSettings.h"

#include "platform/scene3d/graph/Math.h"
#include "platform/scene3d/material/TextureResource.h"
#include "platform/scene3d/render/Context3DResource.h"

namespace scene3d {
namespace {

// The position of a code is the value of its gpu::Compare, as compareOf casts the index: EQUAL
// stands at 1 and becomes gpu::Compare(1). The order must therefore follow that enumeration.
constexpr std::array<unsigned, 8> COMPARE_CODES{CompareCode::NEVER,         CompareCode::EQUAL, CompareCode::GREATER,
                                                CompareCode::GREATER_EQUAL, CompareCode::LESS,  CompareCode::LESS_EQUAL,
                                                CompareCode::NOT_EQUAL,     CompareCode::ALWAYS};

/// The GPU's fronts wind clockwise, which is how the engine's backs do.
constexpr std::array FACES{gpu::Face::None, gpu::Face::Front, gpu::Face::Back, gpu::Face::FrontAndBack};

// A blending code packs two factors: the source in the low 16 bits, the destination above them. So
// 0x00020001 means source 1 and destination 2.
constexpr unsigned FACTOR_BITS = 16;

gpu::Compare compareOf(unsigned code, std::string_view use) {
    const int index = lists::indexOf(COMPARE_CODES, code);
    if (index < 0) throw std::invalid_argument(fmt::format("Invalid {} value: {}", use, code));
    return static_cast<gpu::Compare>(index);
}

gpu::Compare depthCompareOf(unsigned code) {
    return compareOf(code, "depth test");
}

gpu::Compare stencilCompareOf(unsigned code) {
    return compareOf(code, "stencil compare mode");
}

/// For the enumerations whose codes are their positions.
template <class Enumeration>
Enumeration byNumber(unsigned number, Enumeration last, std::string_view use) {
    // `last` must be the highest member of the enumeration, since larger numbers are refused. The
    // callers pass Zero, so a factor or action added after Zero would need a new bound there.
    if (number > static_cast<unsigned>(last)) {
        throw std::invalid_argument(fmt::format("Invalid {} value: {}", use, number));
    }
    return static_cast<Enumeration>(number);
}

std::pair<gpu::BlendFactor, gpu::BlendFactor> factorsOf(unsigned blending) {
    return {byNumber(blending & ((1 << FACTOR_BITS) - 1), gpu::BlendFactor::Zero, "blend factor"),
            byNumber(blending >> FACTOR_BITS, gpu::BlendFactor::Zero, "blend factor")};
}

gpu::StencilAction actionOf(unsigned code) {
    return byNumber(code, gpu::StencilAction::Zero, "stencil action");
}

}  // namespace

std::optional<unsigned> Blending::fromName(std::string_view name) {
    static constexpr std::pair<std::string_view, unsigned> MODES[]{
        {"opaque", OPAQUE}, {"alpha", ALPHA}, {"additive", ADDITIVE}, {"light", LIGHT}, {"modulate", MODULATE}};
    for (const auto& [modeName, code] : MODES) {
        // Names must match exactly, including case; an unknown one gives no value rather than an
        // exception.
        if (modeName == name) return code;
    }
    return std::nullopt;
}

bool Blending::keepsDestination(unsigned code) {
    return ((code >> FACTOR_BITS) & 0xFF) != static_cast<unsigned>(gpu::BlendFactor::Zero);
}

void RenderTarget::bindAndClear(Context3DResource& context) const {
    // Without a texture, or while it yields no surface, the drawing goes to the back buffer.
    if (gpu::Texture* surface = texture ? texture->getTexture(context) : nullptr) {
        context.setRenderToTexture(*surface, useDepthAndStencil, antiAlias, surfaceSelector);
    } else {
        context.setRenderToBackBuffer();
    }
    const Vec4 color = unpackColor(backgroundColor);
    // The defaults of `clear` apply to the rest, so depth and stencil are cleared along with the
    // colour.
    context.clear(color.r, color.g, color.b, color.a);
}

void ShaderSettings::setDepthTest(unsigned code) {
    // Called for its exception alone. As it comes before the assignment, a refused code leaves the
    // old value in place; the setters below work the same way.
    depthCompareOf(code);
    depthTest_ = code;
}

void ShaderSettings::setBlending(unsigned code) {
    factorsOf(code);
    blending_ = code;
}

void ShaderSettings::setTriangleCulling(unsigned code) {
    // The code is an index into FACES, so 0 to 3 are valid and 4 throws.
    if (code >= FACES.size()) throw std::invalid_argument(fmt::format("Invalid triangle culling value: {}", code));
    triangleCulling_ = code;
}

void ShaderSettings::setStencilCompareMode(unsigned code) {
    stencilCompareOf(code);
    stencilCompareMode_ = code;
}

// The tie to a context is not carried over: the copy starts to listen in its own first
// setupRenderTarget. Its render target equals the original's, so drawing one right after the other
// does not clear the target in between.
Ref<ShaderSettings> ShaderSettings::clone() const {
    const auto copy = make<ShaderSettings>();
    copy->priority = priority;
    copy->renderTarget = renderTarget;
    copy->depthWriteEnabled = depthWriteEnabled;
    copy->scissorRectangle = scissorRectangle;
    copy->depthSortDrawCalls = depthSortDrawCalls;
    copy->stencilTriangleFace = stencilTriangleFace;
    copy->stencilActionOnBothPass = stencilActionOnBothPass;
    copy->stencilActionOnDepthFail = stencilActionOnDepthFail;
    copy->stencilActionOnDepthPassStencilFail = stencilActionOnDepthPassStencilFail;
    copy->stencilReferenceValue = stencilReferenceValue;
    copy->stencilReadMask = stencilReadMask;
    copy->stencilWriteMask = stencilWriteMask;
    copy->depthTest_ = depthTest_;
    copy->blending_ = blending_;
    copy->triangleCulling_ = triangleCulling_;
    copy->stencilCompareMode_ = stencilCompareMode_;
    return copy;
}

void ShaderSettings::setupRenderTarget(Context3DResource& context, RenderTarget& backBuffer,
                                       const ShaderSettings* previous) {
    // Stored before the early return below, because onContextChanged needs it even if this call
    // binds nothing.
    backBuffer_ = backBuffer;
    // Settings pass through here on every frame, so the check keeps them from adding their
    // listener again each time.
    if (followed_ != &context) context.contextChanged.add(bind(this, &ShaderSettings::onContextChanged));
    followed_ = context;
    // Only the directly preceding settings are compared. The first mesh of a frame has none before
    // it, so its target is always bound and cleared.
    if (previous && previous->renderTarget == renderTarget) return;
    (renderTarget ? *renderTarget : backBuffer).bindAndClear(context);
}

// Sets each kind of state on every call, so that nothing is left over from the mesh drawn before;
// the context drops what has not changed. The stencil face and the stencil actions have no
// checking setter, so a bad code there throws only here.
void ShaderSettings::prepareContext(Context3DResource& context) {
    const auto [source, destination] = factorsOf(blending_);
    context.setScissorRectangle(scissorRectangle)
        .setDepthTest(depthWriteEnabled, depthCompareOf(depthTest_))
        .setBlendFactors(source, destination)
        .setCulling(FACES.at(triangleCulling_))
        .setStencilReferenceValue(stencilReferenceValue, stencilReadMask, stencilWriteMask)
        .setStencilActions(FACES.at(stencilTriangleFace), stencilCompareOf(stencilCompareMode_),
                           actionOf(stencilActionOnBothPass), actionOf(stencilActionOnDepthFail),
                           actionOf(stencilActionOnDepthPassStencilFail))
        .setColorMask(colorMask & ColorMask::RED, colorMask & ColorMask::GREEN, colorMask & ColorMask::BLUE,
                      colorMask & ColorMask::ALPHA);
}

void ShaderSettings::onContextChanged(Context3DResource& context) {
    // Passing no previous settings forces the target to be bound and cleared, as the new context
    // has not seen it yet.
    setupRenderTarget(context, *backBuffer_, nullptr);
    prepareContext(context);
}

}  // namespace scene3d
