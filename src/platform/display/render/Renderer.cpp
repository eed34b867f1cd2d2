/*
 * Draws filled draw lists with the GPU, to the back buffer or to a texture. Drawing runs between
 * beginDrawing and endDrawing, which set up and release the shared state of the context. The pages
 * of a list are prepared first; a layer among them may come back here through drawToTexture and
 * runPass, and these use the same quad storage, vertex buffer and current shader. Only after that
 * is the target chosen, the list's quads uploaded together, and each batch drawn as a range of
 * them.
 */
#include "platform/display/render/Renderer.h"

#include <bit>

#include "platform/core/numbers.h"
#include "platform/display/render/TexturePage.h"

namespace display {

namespace {

using gpu::BlendFactor;

// Two triangles share the diagonal between corners 1 and 2, top right and bottom left.
constexpr std::array<std::uint32_t, 6> QUAD_INDICES{0, 1, 2, 1, 3, 2};
constexpr int INDICES_PER_QUAD = QUAD_INDICES.size();
// Four floats and four colour bytes make 5 words, so the colour starts at word 4.
constexpr int WORDS_PER_VERTEX = sizeof(Vertex) / sizeof(float);

constexpr Renderer::Shader PLAIN = "result = tint;";

constexpr auto VERTEX_SHADER = R"(
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 color;
uniform vec4 vertexConstants[1];
out vec2 uv;
flat out vec4 tint;
void main() {
    gl_Position = vec4(positionAndUv.xy * vertexConstants[0].xy + vertexConstants[0].zw, 0.0, 1.0);
    uv = positionAndUv.zw;
    tint = color;
})";

// The text goes through fmt::format: doubled braces come out as single ones, and the empty pair
// takes the shader's body.
constexpr auto FRAGMENT_SHADER = R"(
uniform sampler2D sampler0;
uniform vec4 fragmentConstants[3];
in vec2 uv;
flat in vec4 tint;
out vec4 result;
void main() {{ {} }})";

// Zero overwrites the target. Screen gives s + d * (1 - s), and the normal case is blending for
// premultiplied colours.
BlendFactor targetFactorOf(DrawList::Blending blending) {
    if (blending == DrawList::Blending::Opaque) return BlendFactor::Zero;
    return blending == DrawList::Blending::Screen ? BlendFactor::OneMinusSourceColor : BlendFactor::OneMinusSourceAlpha;
}

// Edges are rounded, not sizes, so that neighbouring clips meet without a gap or overlap. With the
// area at 0, a clip from 10.4 to 20.6 covers 10 to 21, and one from 20.6 to 30.4 covers 21 to 30.
gpu::PixelRect scissorFor(const Rect& clip, const Rect& area) {
    const Rect visible = clip.intersection(area);
    // What is visible lies inside the area, where rounding halves up is rounding them away from zero.
    const auto column = [&](double x) { return numbers::toInt32(numbers::round(x - area.x)); };
    const auto row = [&](double y) { return numbers::toInt32(numbers::round(y - area.y)); };
    return {column(visible.x), row(visible.y), column(visible.right()) - column(visible.x),
            row(visible.bottom()) - row(visible.y)};
}

}  // namespace

Renderer::Renderer(gpu::Context& context)
    : context_(context),
      vertices_(context.createVertexBuffer(WORDS_PER_VERTEX)),
      indices_(context.createIndexBuffer()) {}

void Renderer::drawFrame() {
    const gpu::Sampling previousSampling = context_->samplingAt(0);
    beginDrawing();
    // Has to precede the choice of the back buffer, since a layer that renders itself switches the
    // target.
    preparePages(frame_);
    const Rect area{0, 0, 1.0 * context_->backBufferWidth(), 1.0 * context_->backBufferHeight()};
    context_->setRenderToBackBuffer();
    project(area, false);
    drawBatches(frame_, area);
    endDrawing(previousSampling);
}

void Renderer::drawListToTexture(const DrawList& list, gpu::Texture& target) {
    const gpu::Sampling previousSampling = context_->samplingAt(0);
    beginDrawing();
    drawToTexture(list, {0, 0, 1.0 * target.width(), 1.0 * target.height()}, target);
    context_->setRenderToBackBuffer();
    endDrawing(previousSampling);
}

void Renderer::beginDrawing() {
    context_->setDepthTest(false, gpu::Compare::Always);
    context_->setCulling(gpu::Face::None);
    context_->setStencilActions();
    context_->setColorMask(true, true, true, true);
    context_->setVertexBufferAt(0, vertices_, 0, gpu::VertexFormat::Float4);
    context_->setVertexBufferAt(1, vertices_, offsetof(Vertex, color) / sizeof(float), gpu::VertexFormat::Bytes4);
    // Forgets the shader, so that the first useShader call sets its program whatever the context
    // was using before.
    currentShader_ = nullptr;
}

void Renderer::endDrawing(const gpu::Sampling& previousSampling) {
    context_->setScissorRectangle(nullptr);
    context_->setTextureAt(0, nullptr);
    context_->setSamplingAt(0, previousSampling);
    context_->setVertexBufferAt(0, nullptr);
    context_->setVertexBufferAt(1, nullptr);
}

// Relies on the state set by beginDrawing, and can be entered again from preparePages when a
// layer's list shows other layers. The nested drawing is over before this target is set and
// cleared.
void Renderer::drawToTexture(const DrawList& list, const Rect& area, gpu::Texture& target) {
    preparePages(list);
    context_->setRenderToTexture(target);
    context_->clear(0, 0, 0, 0);
    project(area, true);
    drawBatches(list, area);
}

void Renderer::runPass(const Pass& pass) {
    const auto corner = [](float x, float y) { return Vertex{x, y, x, y, {0xFF, 0xFF, 0xFF, 0xFF}}; };
    // Replaces the stored quads and the vertex buffer's contents, so a pass must not run between
    // the upload and the draws of a list. Position and texture coordinates are both 0 to 1, which
    // covers the whole target with the whole source.
    quads_.assign(1, {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)});
    uploadQuads();

    context_->setRenderToTexture(pass.target);
    project({0, 0, 1, 1}, true);
    useShader(pass.shader);
    context_->setProgramConstantsFromVector(gpu::ProgramKind::Fragment, 0, pass.constants);
    context_->setTextureAt(0, &pass.source);
    // Sampling and scissor are reset because an earlier batch may have left mipmaps on or a clip
    // set.
    context_->setSamplingAt(0, {});
    context_->setBlendFactors(pass.sourceFactor, pass.targetFactor);
    context_->setScissorRectangle(nullptr);
    context_->drawTriangles(*indices_, 0, 2);
}

/// Layers draw themselves here, before the list's own target is chosen, so that no target is left half-way.
void Renderer::preparePages(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) {
        if (batch.state.page) batch.state.page->prepare(*this);
    }
}

void Renderer::drawBatches(const DrawList& list, const Rect& area) {
    quads_.clear();
    for (const DrawList::Batch& batch : list.batches()) {
        quads_.insert(quads_.end(), batch.quads.begin(), batch.quads.end());
    }
    uploadQuads();

    int firstQuad = 0;
    for (const DrawList::Batch& batch : list.batches()) {
        // A layer finds its revision already rendered by preparePages and just returns its
        // picture. Rendering at this point would replace the uploaded quads and the target.
        gpu::Texture* texture = batch.state.page ? batch.state.page->prepare(*this) : nullptr;
        // A batch whose page yields no texture is skipped, while one without a page is plain
        // colour and still drawn.
        if (texture || !batch.state.page) {
            applyState(batch.state, texture, area);
            context_->drawTriangles(*indices_, firstQuad * INDICES_PER_QUAD, lists::count(batch.quads) * 2);
        }
        // Advances for skipped batches too, because their quads are in the buffer as well and
        // later ranges would otherwise be off.
        firstQuad += lists::count(batch.quads);
    }
}

void Renderer::applyState(const DrawList::State& state, gpu::Texture* texture, const Rect& area) {
    const gpu::PixelRect scissor = scissorFor(state.clip, area);
    useShader(texture ? TEXTURED : PLAIN);
    context_->setTextureAt(0, texture);
    context_->setSamplingAt(0, {.mipmaps = state.minified});
    // The source factor is One because the vertex colours are already multiplied by alpha.
    context_->setBlendFactors(BlendFactor::One, targetFactorOf(state.blending));
    context_->setScissorRectangle(&scissor);
}

// Maps the area to clip space from -1 to 1. For an area 100 wide from 0 the scale is 0.02 and the
// shift -1, so 0 goes to -1 and 100 to 1. On the back buffer y is flipped to put 0 at the top; in
// a texture 0 goes to -1, so that the top row is the one found at v = 0.
void Renderer::project(const Rect& area, bool topRowFirst) {
    const double scaleX = 2 / area.width;
    const double scaleY = (topRowFirst ? 2 : -2) / area.height;
    const std::array mapping{static_cast<float>(scaleX), static_cast<float>(scaleY),
                             static_cast<float>(-area.center().x * scaleX),
                             static_cast<float>(-area.center().y * scaleY)};
    context_->setProgramConstantsFromVector(gpu::ProgramKind::Vertex, 0, mapping);
}

void Renderer::uploadQuads() {
    vertices_->upload(quads_);
    // The index pattern does not depend on the quads, so the buffer is rewritten only when it is
    // too short. Rounding up to a power of two spares uploads: 5 quads make indices for 8, which
    // is 48.
    if (indices_->indexCount() >= lists::count(quads_) * INDICES_PER_QUAD) return;

    std::vector<std::uint32_t> indices;
    for (std::uint32_t quad = 0; quad < std::bit_ceil(quads_.size()); ++quad) {
        for (const std::uint32_t corner : QUAD_INDICES) indices.push_back(quad * 4 + corner);
    }
    indices_->upload(indices);
}

void Renderer::useShader(Shader shader) {
    if (std::exchange(currentShader_, shader) == shader) return;
    Ref<gpu::Program>& program = programs_[shader];
    // A program is built at the first use of its shader and then kept in the map.
    if (!program) program = context_->createProgram(VERTEX_SHADER, fmt::format(FRAGMENT_SHADER, shader));
    context_->setProgram(program);
}

}  // namespace display
