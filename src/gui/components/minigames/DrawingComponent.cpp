/*
 * Reveals a pattern's filled picture under the finger and counts how much of the reference has
 * been covered. Each brush stroke goes point by point into two separate records: the mask bitmap,
 * which decides what is seen, and the cells, which decide the score. Changes to the mask reach the
 * screen through one texture update per frame, whereas the count is current at once.
 */
#include "gui/components/minigames/DrawingComponent.h"

#include "assets/AtlasImage.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace gui {
namespace {

Ref<assets::AtlasImage> patternImage(const std::string& pattern, const char* kind, double factor) {
    auto image = make<assets::AtlasImage>("minigames/drawing/" + pattern + kind);
    image->readjustSize();
    image->setScale(factor);
    return image;
}

}  // namespace

DrawingComponent::DrawingComponent(const std::string& pattern, const gpu::Bitmap* reference, double factor)
    : factor_(factor), blockSize_(numbers::toInt32(std::ceil(1 / factor))) {
    empty_ = patternImage(pattern, "_empty", factor);
    filled_ = patternImage(pattern, "_filled", factor);
    addChild(*empty_);
    addChild(*filled_);
    right_ = left_ + numbers::toInt32(filled_->width());
    bottom_ = top_ + numbers::toInt32(filled_->height());
    // The mask has the picture's size before scaling: a shown width of 200 at a factor of 0.5
    // makes 400 pixels. At least one pixel is kept each way.
    mask_ = gpu::Bitmap(std::max(numbers::toInt32(filled_->width() / factor), 1),
                        std::max(numbers::toInt32(filled_->height() / factor), 1));
    maskImage_ = make<display::Image>(display::Texture::fromBitmap(mask_));
    filled_->setMask(maskImage_);
    if (reference) readTargets(*reference);
}

// The last row and the last column never count as covered: the row is no target at all, the column's opaque pixels
// count in the total but can never be hit.
void DrawingComponent::readTargets(const gpu::Bitmap& reference) {
    measured_ = true;
    const int width = reference.width();
    const int height = reference.height();
    referenceWidth_ = width;
    cells_.assign(static_cast<std::size_t>(width) * std::max(height, 0), NONE);
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The top byte is the alpha, so half-transparent edge pixels are no targets. A fully
            // opaque image of 4 by 3 gives a total of 8 but only 6 targets.
            if ((reference.pixel(x, y) >> 24) != 0xFF) continue;
            ++total_;
            if (x < width - 1) cells_[static_cast<std::size_t>(y) * width + x] = TARGET;
        }
    }
}

void DrawingComponent::addPaint(double x, double y, int radius) {
    const int cx = numbers::toInt32(x);
    const int cy = numbers::toInt32(y);
    bool changed = false;
    // The square around the centre leaves out its far edge: a radius of 3 at 10 tries 7 to 12. The
    // rounded-up distance then cuts the corners, so an offset of 2 and 2 (2.83, so 3) is painted
    // and one of 3 and 1 (3.16, so 4) is not.
    for (int px = cx - radius; px < cx + radius; ++px) {
        if (px < left_ || px > right_) continue;
        for (int py = cy - radius; py < cy + radius; ++py) {
            if (py < top_ || py > bottom_) continue;
            const bool inBrush = px == cx || py == cy || std::ceil(std::hypot(px - cx, py - cy)) <= radius;
            if (inBrush && paintPoint(px, py)) changed = true;
        }
    }
    if (changed) scheduleUpdate();
}

// Returns whether the mask changed, which alone calls for a new texture. At a factor of 0.5, point
// 10 fills mask pixels 20 and 21 each way.
bool DrawingComponent::paintPoint(int px, int py) {
    bool changed = false;
    const int fromX = factor_ == 1 ? px : numbers::toInt32(px / factor_);
    const int fromY = factor_ == 1 ? py : numbers::toInt32(py / factor_);
    const int size = factor_ == 1 ? 1 : blockSize_;
    for (int bx = fromX; bx < fromX + size; ++bx) {
        for (int by = fromY; by < fromY + size; ++by) {
            if (bx >= mask_.width() || by >= mask_.height() || mask_.pixel(bx, by) == OPAQUE_WHITE) continue;
            mask_.setPixel(bx, by, OPAQUE_WHITE);
            changed = true;
        }
    }
    // `px` needs its own limit because the cells lie row after row: one too far right would hit
    // the next row. A `py` too far down is caught by the size check.
    if (measured_ && px < referenceWidth_ && px >= 0 && py >= 0) {
        const std::size_t at = static_cast<std::size_t>(py) * referenceWidth_ + px;
        if (at < cells_.size() && cells_[at] == TARGET) {
            // A cell turns from target to hit only once, so painting over it again does not raise
            // the share.
            cells_[at] = HIT;
            ++current_;
        }
    }
    return changed;
}

void DrawingComponent::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    display::FrameScheduler::instance().delayCall(bind(this, &DrawingComponent::updateTexture));
}

void DrawingComponent::updateTexture() {
    updatePending_ = false;
    if (maskImage_) maskImage_->setTexture(display::Texture::fromBitmap(mask_));
}

void DrawingComponent::clear() {
    // The update follows at once below, so the one waiting for the next frame is dropped. `total_`
    // stays, since the targets are the same.
    display::FrameScheduler::instance().cancel(bind(this, &DrawingComponent::updateTexture));
    updatePending_ = false;
    for (auto& cell : cells_) {
        if (cell == HIT) cell = TARGET;
    }
    current_ = 0;
    mask_.fill(0);
    updateTexture();
}

void DrawingComponent::dispose() {
    // An update still waiting for the next frame must not run on the component after its disposal.
    display::FrameScheduler::instance().cancel(bind(this, &DrawingComponent::updateTexture));
    updatePending_ = false;
    if (filled_) filled_->setMask(nullptr);
    maskImage_ = nullptr;
    mask_ = gpu::Bitmap();
    cells_.clear();
    display::Container::dispose();
}

}  // namespace gui
