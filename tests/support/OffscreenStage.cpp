/*
 * Sizes the window to the scaled stage, lets the event loop's frames advance the stage, and draws
 * it into a bitmap on request.
 */
#include "support/OffscreenStage.h"

#include "platform/core/numbers.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"

namespace support {

OffscreenStage::OffscreenStage(double width, double height, double contentScale)
    : stage_(make<display::Stage>(width, height)) {
    embedFonts();
    // The defaults give 446 x 2.88 = 1284.48 and 250 x 2.88 = 720, so the window is 1284 x 720
    // while the viewport keeps the fraction.
    runtime::window().resize(numbers::toInt32(numbers::round(width * contentScale)),
                             numbers::toInt32(numbers::round(height * contentScale)));
    stage_->setViewPort({0, 0, width * contentScale, height * contentScale});
    stage_->start();
    runtime::events().frame.add(bind(stage_.get(), &display::Stage::advance));
}

OffscreenStage::~OffscreenStage() {
    stage_->dispose();
    if (context_) context_->dispose();
}

gpu::Bitmap OffscreenStage::render(std::uint32_t background) {
    // Turns one byte of the colour into 0 to 1: for 0xFF8000, shift 16 gives 1 and shift 8 gives
    // 128 / 255.
    const auto channel = [background](int shift) { return (background >> shift & 0xFF) / 255.0; };
    stage_->onValidate.emit();
    context().clear(channel(16), channel(8), channel(0));
    stage_->draw(context());
    return context().drawToBitmap();
}

gpu::Context& OffscreenStage::context() {
    if (!context_ || context_->isDisposed()) context_ = make<gpu::Context>();
    return *context_;
}

}  // namespace support
