/*
 * Keeps one scene drawn through whichever GPU context the surface currently delivers. Construction
 * subscribes to context creation before it requests a context; takeContext wraps the first
 * delivery and hands each later one to the same wrapper. The size is stored in the scene, from
 * where the back buffer is configured again whenever a context arrives.
 */
#include "platform/scene3d/render/Viewport.h"

#include "platform/gpu/Surface.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "platform/scene3d/render/Renderer.h"
#include "platform/scene3d/render/ShaderSettings.h"

namespace scene3d {

Viewport::Viewport(Scene& scene, std::string profile)
    : scene_(scene), profile_(std::move(profile)), renderer_(make<Renderer>()), backBuffer_(make<RenderTarget>()) {}

void Viewport::constructed() {
    gpu::Surface::instance().onContextCreated.add(bind(this, &Viewport::takeContext));
    gpu::Surface::instance().requestContext(profile_);
}

void Viewport::setSize(int width, int height) {
    // Each side is at least one pixel, so 0 x 480 becomes 1 x 480. Until a context is there the
    // size is only stored, and takeContext applies it.
    scene_->viewSize = Vec2(std::max(width, 1), std::max(height, 1));
    if (isReady()) configureBackBuffer();
}

void Viewport::setBackgroundColor(std::uint32_t color) {
    backBuffer_->backgroundColor = color;
}

bool Viewport::isReady() const {
    return context_ && !context_->context().isDisposed();
}

void Viewport::takeContext() {
    gpu::Context& delivered = *gpu::Surface::instance().context();
    const bool isFirst = !context_;
    if (isFirst) {
        context_ = make<Context3DResource>(delivered);
    } else {
        // The wrapper survives the replacement, so pointers obtained from context() stay valid.
        context_->invalidate();
        context_->setContext(delivered);
    }
    configureBackBuffer();
    if (isFirst) onInitialized.emit();
}

void Viewport::configureBackBuffer() {
    const glm::ivec2 size = scene_->viewSize;
    context_->context().configureBackBuffer(size.x, size.y);
}

void Viewport::draw() {
    if (!isReady() || !visible) return;
    renderer_->draw(*scene_, *context_, *backBuffer_);
    // Must precede the event, whose handlers draw with the raw context and bypass the wrapper.
    context_->handOver();
    beforePresent.emit(context_->context());
    context_->context().present();
}

int Viewport::numDrawCalls() const {
    return renderer_->numDrawCalls();
}

int Viewport::numTriangles() const {
    return renderer_->numTriangles();
}

}  // namespace scene3d
