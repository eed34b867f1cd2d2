#pragma once

#include "gui/toolkit.h"
#include "platform/display/Container.h"
#include "platform/gpu/Bitmap.h"

namespace assets {
class AtlasImage;
}  // namespace assets

namespace display {
class Image;
class Texture;
}  // namespace display

namespace gui {

/// A pattern's outline with its filled picture above it, which shows only where the finger has painted. With a
/// reference image it measures the share of the pattern's opaque pixels that has been painted over.
class DrawingComponent final : public display::Container {
public:
    static constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFF;

    /// Without a `reference` nothing is measured (the tutorial's canvas).
    DrawingComponent(const std::string& pattern, const gpu::Bitmap* reference, double factor);
    void dispose() override;

    /// Paints a round brush of that radius around the point, in the component's coordinates.
    void addPaint(double x, double y, int radius);
    /// Forgets every painted pixel.
    void clear();

    /// The covered share of the pattern; NaN when the reference has nothing to cover.
    double percent() const { return static_cast<double>(current_) / total_; }
    int total() const { return total_; }
    int current() const { return current_; }
    const gpu::Bitmap& mask() const { return mask_; }
    /// A new mask texture waits for the next frame.
    bool updatePending() const { return updatePending_; }

private:
    enum Cell : std::uint8_t { NONE, TARGET, HIT };

    void readTargets(const gpu::Bitmap& reference);
    bool paintPoint(int px, int py);
    void scheduleUpdate();
    void updateTexture();

    double factor_;
    int blockSize_;
    Ref<assets::AtlasImage> empty_;
    Ref<assets::AtlasImage> filled_;
    Ref<display::Image> maskImage_;
    gpu::Bitmap mask_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    bool measured_ = false;
    int referenceWidth_ = 0;
    std::vector<Cell> cells_;
    int total_ = 0;
    int current_ = 0;
    bool updatePending_ = false;
};

}  // namespace gui
