#pragma once

#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace display {

/// A quad that shows a texture: stretched, in nine slices or tiled. Without a texture it draws nothing.
class Image : public Quad {
public:
    /// Starts at the texture's size.
    explicit Image(Texture* texture = nullptr);

    Texture* texture() const { return texture_; }
    /// Keeps the image's size; see `readjustSize`.
    void setTexture(Texture* texture) { texture_ = texture; }
    /// Takes the texture's size as the unscaled size.
    void readjustSize();

    /// The part of the texture that stretches when the image is scaled; the borders around it keep their thickness.
    const std::optional<Rect>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<Rect> grid) { scale9Grid_ = grid; }
    /// A tiled image repeats the texture at its natural size, however it is scaled.
    bool tiled() const { return tiled_; }
    void setTiled(bool tiled) { tiled_ = tiled; }

    void paint(Painter& painter) override;

private:
    void paintSlices(Painter& painter) const;
    void paintTiles(Painter& painter) const;

    Ref<Texture> texture_;
    std::optional<Rect> scale9Grid_;
    bool tiled_ = false;
};

/// An image of a loaded picture file, whose pixels can be read. Several may share the same pixels.
class Picture final : public Image {
public:
    explicit Picture(gpu::Bitmap pixels);
    /// Shares the pixels of another.
    explicit Picture(const Picture* original);

    const gpu::Bitmap& pixels() const { return *pixels_; }

private:
    std::shared_ptr<const gpu::Bitmap> pixels_;
};

}  // namespace display
