#pragma once

#include <map>

#include "platform/display/render/DrawList.h"
#include "platform/gpu/Context.h"

namespace display {

/// Sends draw lists to one GPU context.
class Renderer final : public virtual Object {
public:
    /// The body of a fragment shader's `main`. It sets `result` from `sampler0`, `uv`, `tint` and
    /// `fragmentConstants`, and must be a constant: programs are told apart by its address.
    using Shader = const char*;

    static constexpr Shader TEXTURED = "result = texture(sampler0, uv) * tint;";

    /// Draws one whole texture over another.
    struct Pass {
        gpu::Texture& source;
        gpu::Texture& target;
        Shader shader = TEXTURED;
        std::span<const float> constants{};
        gpu::BlendFactor sourceFactor = gpu::BlendFactor::One;
        gpu::BlendFactor targetFactor = gpu::BlendFactor::Zero;
    };

    explicit Renderer(gpu::Context& context);

    gpu::Context& context() const { return *context_; }
    /// The list that `drawFrame` draws, in the back buffer's pixels.
    DrawList& frame() { return frame_; }
    /// Sets all the state that it needs, and leaves no slot bound and no scissor on.
    void drawFrame();

    /// For pages and filters, while a frame is being drawn. The target is cleared first.
    void drawToTexture(const DrawList& list, const Rect& area, gpu::Texture& target);
    /// Like `drawFrame`, but into a texture that is cleared to transparent black first, outside any frame.
    void drawListToTexture(const DrawList& list, gpu::Texture& target);
    void runPass(const Pass& pass);

private:
    /// The state that every list is drawn with, and how it is left afterwards.
    void beginDrawing();
    void endDrawing(const gpu::Sampling& previousSampling);
    void preparePages(const DrawList& list);
    void drawBatches(const DrawList& list, const Rect& area);
    void applyState(const DrawList::State& state, gpu::Texture* texture, const Rect& area);
    void project(const Rect& area, bool topRowFirst);
    void uploadQuads();
    void useShader(Shader shader);

    Ref<gpu::Context> context_;
    Ref<gpu::VertexBuffer> vertices_;
    Ref<gpu::IndexBuffer> indices_;
    std::map<Shader, Ref<gpu::Program>> programs_;
    Shader currentShader_ = nullptr;
    DrawList frame_;
    std::vector<QuadVertices> quads_;
};

}  // namespace display
