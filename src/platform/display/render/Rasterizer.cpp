/*
 * Records an object into the renderer's frame list, draws that list into a texture kept between
 * calls, and reads the pixels back into a bitmap.
 */
#include "platform/display/render/Rasterizer.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/render/Painter.h"
#include "platform/display/render/Renderer.h"
#include "platform/gpu/Context.h"

namespace display {

gpu::Bitmap Rasterizer::draw(gpu::Context* context, DisplayObject& object, const Matrix& matrix, int width,
                             int height) {
    if (!context || context->isDisposed() || width <= 0 || height <= 0)
        return gpu::Bitmap(std::max(width, 0), std::max(height, 0));
    prepare(*context, width, height);

    // Painter::paint applies the object's own matrix first, so its inverse is put in front here to
    // cancel it, leaving just the requested matrix.
    const Matrix toPixels = object.matrix().inverted().then(matrix);
    const Rect canvas{0, 0, 1.0 * width, 1.0 * height};
    renderer_->frame().clear();
    Painter(renderer_->frame(), toPixels, canvas, matrix.largestScale()).paint(object);
    renderer_->drawListToTexture(renderer_->frame(), *target_);
    return context->readTexture(*target_);
}

void Rasterizer::prepare(gpu::Context& context, int width, int height) {
    if (!renderer_ || &renderer_->context() != &context) {
        renderer_ = make<Renderer>(context);
        target_ = nullptr;
    }
    if (!target_ || !target_->isValid() || target_->width() != width || target_->height() != height) {
        target_ = context.createTexture(width, height);
    }
}

}  // namespace display
