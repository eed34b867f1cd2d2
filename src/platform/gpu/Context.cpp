/*
 * Carries out the renderers' state calls, clears and draws on an OpenGL ES context that it opens
 * through the runtime's window. Most setters go straight to the driver and keep beside that only
 * what later calls must combine or restore, such as the write masks, the scissor, the stencil and
 * the bound textures. Shader constants and mipmaps wait: setters mark them stale, and the next
 * draw brings them up to date before it is issued. The present step closes the frame, holds the
 * program back until the driver has caught up, and starts new counts. Once the context is
 * disposed, the driver object is gone, and its absence is what the methods test.
 */
#include "platform/gpu/Context.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/gpu/PageBudget.h"
#include "platform/runtime/Window.h"

namespace gpu {

namespace {

// Vertex offsets and strides count 32-bit words, and indices are 32 bits wide too, so this turns
// both into bytes.
constexpr int WORD_SIZE = 4;
constexpr int VALUES_PER_REGISTER = 4;
/// Frames handed to the driver and not yet drawn, at most, when a present returns. With one, the driver draws a frame
/// while the next is made, as with a window's two buffers; with more, a driver that draws in software sets up more
/// frames in waiting over time, and keeps each.
constexpr int FRAMES_IN_FLIGHT = 1;
/// A driver that has not drawn a frame by then is stuck; the game goes on rather than hang with it.
constexpr GLuint64 FRAME_WAIT_NS = 1'000'000'000;

// Each in the order of its enumeration.
constexpr GLenum COMPARES[] = {GL_NEVER, GL_EQUAL, GL_GREATER, GL_GEQUAL, GL_LESS, GL_LEQUAL, GL_NOTEQUAL, GL_ALWAYS};
// The first entry only fills the place of `Face::None`; the callers deal with that value before
// they look up a face.
constexpr GLenum FACES[] = {GL_NONE, GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
constexpr GLenum ACTIONS[] = {GL_DECR, GL_DECR_WRAP, GL_INCR, GL_INCR_WRAP, GL_INVERT, GL_KEEP, GL_REPLACE, GL_ZERO};
constexpr GLenum FACTORS[] = {
    GL_DST_ALPHA, GL_DST_COLOR, GL_ONE,  GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA,
    GL_SRC_ALPHA, GL_SRC_COLOR, GL_ZERO, GL_ONE_MINUS_SRC_COLOR};
constexpr int COMPONENTS[] = {1, 2, 3, 4, 4};

// The enumerator's number is the index, and nothing checks it: a table needs an entry for each
// enumerator, and a new enumerator needs one at the same place.
template <class Table, class Enum>
auto lookUp(const Table& table, Enum value) {
    return table[static_cast<int>(value)];
}

void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// The slot setters call this before they count the call or look at the driver, so a wrong slot
// throws even on a disposed context.
void requireSlot(int slot) {
    if (slot < 0 || slot >= Context::SLOT_COUNT) throw std::out_of_range(fmt::format("There is no GPU slot {}.", slot));
}

// The context made last, which the constructor of the next one disposes.
Weak<Context> liveContext;

}  // namespace

/// The driver's context and the objects that belong to it as a whole, all of which go with it.
class Context::Driver {
public:
    // The context must exist before the first GL call. The renderbuffer gets only a name here; its
    // storage is made by `renderTo`, when a target first asks for depth.
    Driver() {
        if (!runtime::window().createContext()) throw Error("No GPU context: " + runtime::window().lastError());
        glFrontFace(GL_CW);
        glDisable(GL_DITHER);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depthAndStencil_);
    }
    // The fences are deleted first because that is a GL call and needs the context that the last
    // line destroys.
    ~Driver() {
        for (GLsync fence : frameFences_)
            if (fence) glDeleteSync(fence);
        runtime::window().destroyContext();
    }

    /// Marks the end of a frame that has been handed to the driver, and waits until the one FRAMES_IN_FLIGHT frames
    /// before it has been drawn, as a window's buffers make a program wait.
    void frameSent() {
        // `nextFence_` names the slot filled longest ago. With one slot, frame 5 waits here for
        // the fence of frame 4 and then leaves its own in its place. The first frame finds the
        // slot empty and does not wait.
        GLsync& oldest = frameFences_[nextFence_];
        if (oldest) {
            // No flush flag is needed: `present` calls `glFlush` before `frameSent`, which sends
            // off the fence made at the end of the previous frame. The result is ignored, so a
            // wait that times out goes on like one that succeeded.
            glClientWaitSync(oldest, 0, FRAME_WAIT_NS);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        nextFence_ = (nextFence_ + 1) % FRAMES_IN_FLIGHT;
    }

    // One framebuffer and one depth and stencil buffer serve all texture targets. The storage is
    // made anew only when the size differs from the last that needed depth: 512x512 with depth,
    // 256x256 without and 512x512 with depth again allocate once. Depth left by one target is
    // therefore still there for the next of the same size until it is cleared.
    void renderTo(GLenum side, GLuint texture, std::pair<int, int> size, bool depthAndStencil) {
        if (depthAndStencil && size != depthSize_) {
            depthSize_ = size;
            glBindRenderbuffer(GL_RENDERBUFFER, depthAndStencil_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.first, size.second);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, side, texture, 0);
        // Binding 0 detaches the buffer that an earlier target may have left, whose size need not
        // match this texture.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthAndStencil ? depthAndStencil_ : 0);
    }

    GLuint sampler(Sampling sampling) {
        // A new key gets the name 0, which GL gives to no sampler, so 0 means not made yet. The
        // reference lets `glGenSamplers` write into the map itself. Three yes-or-no choices make
        // at most eight samplers.
        GLuint& name = samplers_[{sampling.smooth, sampling.repeat, sampling.mipmaps}];
        if (name != 0) return name;

        const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
        const GLint mipmapFilter = sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glGenSamplers(1, &name);
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, filter);
        // Only minification can use mipmaps. A mipmap filter is set just where asked for, since a
        // texture whose smaller levels were not made would count as incomplete under it.
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? mipmapFilter : filter);
        glSamplerParameteri(name, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(name, GL_TEXTURE_WRAP_T, wrap);
        return name;
    }

private:
    GLuint framebuffer_ = 0;
    GLuint depthAndStencil_ = 0;
    // Starts as 0 by 0, so the first target with depth allocates the storage.
    std::pair<int, int> depthSize_;
    std::map<std::array<bool, 3>, GLuint> samplers_;
    std::array<GLsync, FRAMES_IN_FLIGHT> frameFences_{};
    int nextFence_ = 0;
};

// The previous context goes first, and its `onDisposed` handlers run before the new driver exists.
// If the driver then throws, the previous one is already disposed.
Context::Context() {
    if (liveContext) liveContext->dispose();
    driver_ = std::make_unique<Driver>();
    liveContext = this;
    // A bound sampler overrides the filtering and wrapping of the texture itself, so from the
    // start these depend on the slot alone.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) glBindSampler(slot, driver_->sampler({}));
    configureBackBuffer(runtime::window().width(), runtime::window().height());
}

// Defined here because `Driver` is complete only in this place. Destruction alone does not raise
// `onDisposed`; only `dispose` does.
Context::~Context() = default;

// The driver goes first, so the context already counts as disposed while the references are
// released and the handlers run; a handler that calls `dispose` again returns at once.
void Context::dispose(bool recreate) {
    if (isDisposed()) return;
    driver_.reset();
    target_ = nullptr;
    program_ = nullptr;
    textures_ = {};
    totalMemory_ = 0;
    onDisposed.emit(recreate);
}

// The size is kept even without a driver. The viewport is applied again because the scissor's
// position also depends on the back buffer's height.
void Context::configureBackBuffer(int width, int height, int, bool) {
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    if (!isDisposed()) applyViewport();
}

Bitmap Context::drawToBitmap() {
    requireDriver();
    setRenderToBackBuffer();
    Bitmap frame(backBufferWidth_, backBufferHeight_);
    glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.data());

    // The driver's first row is the bottom one.
    const int rowSize = frame.width() * Bitmap::CHANNELS;
    const auto row = [&](int y) { return frame.data() + static_cast<std::ptrdiff_t>(y) * rowSize; };
    // Swaps rows from the outside in. With 5 rows, 0 changes with 4 and 1 with 3, and the middle
    // row stays.
    for (int y = 0; y < frame.height() / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(frame.height() - 1 - y));
    for (std::uint8_t *rgba = row(0), *end = row(frame.height()); rgba != end; rgba += Bitmap::CHANNELS) rgba[3] = 0xFF;
    return frame;
}

// Goes through `setRenderToTexture`, which marks the mipmaps as stale although nothing is drawn,
// so the next draw that samples them makes them again. Of a cube texture, the side with selector 0
// is read.
Bitmap Context::readTexture(Texture& texture) {
    requireDriver();
    setRenderToTexture(texture);
    // A texture's first row is the bitmap's top row: nothing to turn over.
    Bitmap picture(texture.width(), texture.height());
    glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    setRenderToBackBuffer();
    picture.unpremultiply();
    return picture;
}

void Context::present() {
    if (!isDisposed()) {
        runtime::window().present();
        // A window's swap hands the frame to the driver to be drawn, and its buffers hold the program back while the
        // driver is behind; that of a surface without a display does neither. A driver that draws in
        // software then goes on gathering the commands of frame after frame, with what they need: hundreds of MB at
        // a load, and some 80 MB of frames in waiting that it never gives back.
        glFlush();
        driver_->frameSent();
        PageBudget::endFrame();
    }
    // Done without a driver as well, so the counts start from zero for each frame even after the
    // context was disposed.
    presentedCounts_ = std::exchange(counts_, {});
}

void Context::finish() const {
    if (!isDisposed()) glFinish();
}

Ref<Texture> Context::createTexture(int width, int height) {
    requireDriver();
    return make<Texture>(*this, width, height, false);
}

Ref<Texture> Context::createCubeTexture(int size) {
    requireDriver();
    return make<Texture>(*this, size, size, true);
}

Ref<VertexBuffer> Context::createVertexBuffer(int wordsPerVertex) {
    requireDriver();
    return make<VertexBuffer>(*this, wordsPerVertex);
}

Ref<IndexBuffer> Context::createIndexBuffer() {
    requireDriver();
    return make<IndexBuffer>(*this);
}

Ref<Program> Context::createProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    requireDriver();
    return make<Program>(*this, vertexSource, fragmentSource);
}

// Uniform values belong to a GL program, so both sets of registers are marked as unsent and go to
// the new program at its next draw. Null is accepted here; a draw then throws.
void Context::setProgram(Program* program) {
    if (!acceptStateCall()) return;
    glUseProgram(program ? program->name() : 0);
    program_ = program;
    constantsSent_ = {};
}

// Only writes the registers in main memory, so it needs no driver and is not counted as a state
// call. Later calls before a draw overwrite earlier ones, and only the final values are sent.
void Context::setProgramConstantsFromVector(ProgramKind kind, int firstRegister, std::span<const float> values,
                                            int registerCount) {
    const int first = firstRegister * VALUES_PER_REGISTER;
    const int count = registerCount < 0 ? lists::count(values) : registerCount * VALUES_PER_REGISTER;
    auto& registers = constants_[static_cast<int>(kind)];
    // Each kind holds 256 registers, or 1024 values. Three registers from 254 on would end at 1016
    // + 12 = 1028 and throw. With a count of -1, six values fill one register and half of the
    // next, whose other half keeps its old values.
    if (first < 0 || count > lists::count(values) || first + count > lists::count(registers)) {
        throw std::out_of_range("The constants do not fit the registers.");
    }
    std::copy_n(values.data(), count, registers.data() + first);
    constantsSent_[static_cast<int>(kind)] = false;
}

void Context::setDepthTest(bool depthMask, Compare passCompareMode) {
    if (!acceptStateCall()) return;
    depthMask_ = depthMask;
    // GL writes no depth while the test is off. So `Always` with the mask on keeps the test
    // enabled, and only `Always` without writing switches it off.
    setEnabled(GL_DEPTH_TEST, depthMask || passCompareMode != Compare::Always);
    glDepthFunc(lookUp(COMPARES, passCompareMode));
    applyWriteMasks();
}

void Context::setBlendFactors(BlendFactor source, BlendFactor destination) {
    if (!acceptStateCall()) return;
    // One and Zero replace the target's colour by the source, which is what drawing without
    // blending does.
    setEnabled(GL_BLEND, source != BlendFactor::One || destination != BlendFactor::Zero);
    glBlendFunc(lookUp(FACTORS, source), lookUp(FACTORS, destination));
}

void Context::setCulling(Face faceToCull) {
    if (!acceptStateCall()) return;
    setEnabled(GL_CULL_FACE, faceToCull != Face::None);
    if (faceToCull != Face::None) glCullFace(lookUp(FACES, faceToCull));
}

void Context::setColorMask(bool red, bool green, bool blue, bool alpha) {
    if (!acceptStateCall()) return;
    colorMask_ = {red, green, blue, alpha};
    applyWriteMasks();
}

void Context::setScissorRectangle(const PixelRect* rectangle) {
    if (!acceptStateCall()) return;
    // The rectangle is copied, so the caller's need not outlive the call.
    scissor_ = rectangle ? std::optional(*rectangle) : std::nullopt;
    applyScissor();
}

void Context::setRenderToTexture(Texture& texture, bool depthAndStencil, int, int surfaceSelector) {
    if (!acceptStateCall()) return;
    driver_->renderTo(texture.sideTarget(surfaceSelector), texture.name(), {texture.width(), texture.height()},
                      depthAndStencil);
    // The new content will not match the smaller levels; `prepareTextures` makes them again when a
    // draw samples them.
    texture.mipmapsCurrent_ = false;
    // Must be set before `applyViewport`, which takes the size and the scissor's direction from
    // it.
    target_ = texture;
    applyViewport();
}

void Context::setRenderToBackBuffer() {
    if (!acceptStateCall()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target_ = nullptr;
    applyViewport();
}

void Context::setTextureAt(int slot, Texture* texture) {
    requireSlot(slot);
    if (!acceptStateCall()) return;
    glActiveTexture(GL_TEXTURE0 + slot);
    if (texture) {
        glBindTexture(texture->target(), texture->name());
    } else if (textures_[slot]) {
        // A texture unit has a separate binding for each kind of texture, so the old texture tells
        // which one to empty.
        glBindTexture(textures_[slot]->target(), 0);
    }
    textures_[slot] = texture;
}

void Context::setSamplingAt(int slot, Sampling sampling) {
    requireSlot(slot);
    if (!acceptStateCall()) return;
    glBindSampler(slot, driver_->sampler(sampling));
    samplings_[slot] = sampling;
}

// GL takes the buffer bound at the time of `glVertexAttribPointer`, so the binding comes first. No
// reference to the buffer is kept here, unlike a texture's in `setTextureAt`.
void Context::setVertexBufferAt(int slot, VertexBuffer* buffer, int offset, VertexFormat format) {
    requireSlot(slot);
    if (!acceptStateCall()) return;
    if (!buffer) return glDisableVertexAttribArray(slot);

    const bool bytes = format == VertexFormat::Bytes4;
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name());
    glEnableVertexAttribArray(slot);
    // Bytes are normalised, so 0 to 255 reach the shader as 0 to 1. An offset of 3 words becomes
    // 12 bytes.
    glVertexAttribPointer(slot, lookUp(COMPONENTS, format), bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes,
                          buffer->wordsPerVertex_ * WORD_SIZE,
                          reinterpret_cast<const void*>(std::intptr_t{offset} * WORD_SIZE));
}

void Context::setStencilReferenceValue(unsigned reference, unsigned readMask, unsigned writeMask) {
    if (!acceptStateCall()) return;
    stencil_.reference = reference;
    stencil_.readMask = readMask;
    stencil_.writeMask = writeMask;
    applyStencil();
    // The write mask is sent separately because `applyStencil` returns early while the test is
    // idle. The reference and read mask are then only stored, until actions that need the test are
    // set.
    applyWriteMasks();
}

void Context::setStencilActions(Face face, Compare compareMode, StencilAction onBothPass, StencilAction onDepthFail,
                                StencilAction onStencilFail) {
    if (!acceptStateCall()) return;
    stencil_.face = face;
    stencil_.compare = compareMode;
    // Reordered from the parameters into the order that `glStencilOpSeparate` expects.
    stencil_.actions = {onStencilFail, onDepthFail, onBothPass};
    applyStencil();
}

void Context::setErrorChecking(bool enabled) {
    if (acceptStateCall()) errorChecking_ = enabled;
}

void Context::clear(double red, double green, double blue, double alpha, double depth, unsigned stencil,
                    unsigned mask) {
    if (isDisposed()) return;
    // `glClear` obeys the write masks and the scissor, so they are opened here and put back from
    // the members afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0U);
    glDisable(GL_SCISSOR_TEST);

    glClearColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                 static_cast<float>(alpha));
    glClearDepthf(static_cast<float>(depth));
    glClearStencil(static_cast<GLint>(stencil));
    glClear((mask & ClearMask::COLOR ? GL_COLOR_BUFFER_BIT : 0) | (mask & ClearMask::DEPTH ? GL_DEPTH_BUFFER_BIT : 0) |
            (mask & ClearMask::STENCIL ? GL_STENCIL_BUFFER_BIT : 0));

    applyWriteMasks();
    applyScissor();
    ++counts_.clears;
    checkErrors();
}

void Context::drawTriangles(IndexBuffer& indices, int firstIndex, int triangleCount) {
    if (isDisposed()) return;
    if (!program_ || !program_->isValid()) throw Error("Nothing can be drawn without a program.");
    // Indices that make no full triangle are left out. With 12 indices and a start at 3, (12 - 3)
    // / 3 gives 3 triangles: a count of -1 draws these, and a count of 4 throws.
    const int available = (indices.indexCount() - firstIndex) / 3;
    const int triangles = triangleCount < 0 ? available : triangleCount;
    if (firstIndex < 0 || triangles < 0 || triangles > available) throw Error("The draw leaves its index buffer.");

    prepareTextures();
    sendConstants();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name());
    glDrawElements(GL_TRIANGLES, triangles * 3, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::intptr_t{firstIndex} * WORD_SIZE));
    ++counts_.drawCalls;
    counts_.triangles += triangles;
    checkErrors();
}

// Counts before it looks at the driver, so calls on a disposed context are counted too.
bool Context::acceptStateCall() {
    ++counts_.stateCalls;
    return !isDisposed();
}

void Context::requireDriver() const {
    if (isDisposed()) throw Error("The GPU context has been disposed.");
}

void Context::applyViewport() const {
    glViewport(0, 0, target_ ? target_->width() : backBufferWidth_, target_ ? target_->height() : backBufferHeight_);
    applyScissor();
}

void Context::applyWriteMasks() const {
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    glDepthMask(depthMask_);
    glStencilMask(stencil_.writeMask);
}

void Context::applyScissor() const {
    setEnabled(GL_SCISSOR_TEST, scissor_.has_value());
    if (!scissor_) return;
    // Rectangles are measured from the top, but GL counts the back buffer's rows from the bottom.
    // In a back buffer 600 high, y 50 and height 100 give 600 - 50 - 100 = 450. A texture's first
    // row is already its top, so there y stays.
    const int y = target_ ? scissor_->y : backBufferHeight_ - scissor_->y - scissor_->height;
    // GL refuses a negative size and would keep the previous scissor; with 0 nothing is drawn.
    glScissor(scissor_->x, y, std::max(scissor_->width, 0), std::max(scissor_->height, 0));
}

void Context::applyStencil() const {
    // A test that passes everything and keeps everything still costs a software rasteriser time for each pixel.
    const bool idle =
        stencil_.face == Face::None || (stencil_.compare == Compare::Always && stencil_.actions == Stencil().actions);
    setEnabled(GL_STENCIL_TEST, !idle);
    if (idle) return;

    // The calls below set only the chosen face. Both are first made to pass and keep everything,
    // or the other would go on with the test of an earlier call.
    glStencilFunc(GL_ALWAYS, 0, 0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const GLenum face = lookUp(FACES, stencil_.face);
    glStencilFuncSeparate(face, lookUp(COMPARES, stencil_.compare), static_cast<GLint>(stencil_.reference),
                          stencil_.readMask);
    glStencilOpSeparate(face, lookUp(ACTIONS, stencil_.actions[0]), lookUp(ACTIONS, stencil_.actions[1]),
                        lookUp(ACTIONS, stencil_.actions[2]));
}

// Makes mipmaps only for slots that sample them. A texture bound to two such slots is done once,
// as the first marks it current.
void Context::prepareTextures() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        Texture* texture = textures_[slot];
        if (!texture || !samplings_[slot].mipmaps || texture->mipmapsCurrent_) continue;
        glActiveTexture(GL_TEXTURE0 + slot);
        glGenerateMipmap(texture->target());
        texture->mipmapsCurrent_ = true;
    }
}

void Context::sendConstants() {
    for (std::size_t kind = 0; kind < constants_.size(); ++kind) {
        // Marks the kind as sent and skips it if it already was. `glUniform4fv` writes to the
        // program in use, which `setProgram` has set, and sends as many registers as that program
        // wants, from register 0 on.
        if (std::exchange(constantsSent_[kind], true)) continue;
        const Program::Constants& wanted = program_->constants_[kind];
        glUniform4fv(wanted.location, wanted.registerCount, constants_[kind].data());
    }
}

void Context::checkErrors() const {
    if (!errorChecking_) return;
    // An error stays with GL until it is asked for, so the one thrown after a draw may stem from
    // an earlier state call.
    if (const GLenum error = glGetError()) throw Error(fmt::format("The GPU reports error {:#x}.", error));
}

}  // namespace gpu
