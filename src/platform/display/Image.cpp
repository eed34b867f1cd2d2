#include "platform/display/Image.h"

#include "platform/display/render/Painter.h"
#include "platform/gpu/Bitmap.h"

namespace display {

namespace {

/// Tiles smaller than this many points would be countless, so such a texture is stretched instead.
constexpr double MIN_TILE_SIDE = 0.25;

/// The four edges of the three slices along one axis, in the texture and in the image.
struct Slices {
    std::array<double, 4> source;
    std::array<double, 4> target;
};

Slices slice(double textureSize, double gridStart, double gridEnd, double imageSize, double scale) {
    gridStart = std::clamp(gridStart, 0.0, textureSize);
    gridEnd = std::clamp(gridEnd, 0.0, textureSize);
    // Borders that leave no middle still have a line between them that can be stretched.
    constexpr double HALF_LINE = 0.001;
    if (gridEnd <= gridStart) {
        const double middle = (gridStart + gridEnd) / 2;
        gridStart = std::max(middle - HALF_LINE, 0.0);
        gridEnd = std::min(middle + HALF_LINE, textureSize);
    }

    // The borders undo the image's scale, and shrink together when the image is too small for them.
    const double borders = gridStart + textureSize - gridEnd;
    const double shrink = std::min(1 / std::abs(scale), borders > 0 ? imageSize / borders : 1);
    return {{0, gridStart, gridEnd, textureSize},
            {0, gridStart * shrink, imageSize - (textureSize - gridEnd) * shrink, imageSize}};
}

Rect cell(const std::array<double, 4>& columns, const std::array<double, 4>& rows, int column, int row) {
    return Rect::fromEdges(columns[column], rows[row], columns[column + 1], rows[row + 1]);
}

}  // namespace

Image::Image(Texture* texture) : Quad(0, 0), texture_(texture) {
    readjustSize();
}

void Image::readjustSize() {
    if (texture_) setUnscaledSize(texture_->width(), texture_->height());
}

void Image::paint(Painter& painter) {
    if (!texture_) return;
    if (tiled_ && std::min(texture_->width(), texture_->height()) >= MIN_TILE_SIDE) return paintTiles(painter);
    if (scale9Grid_) return paintSlices(painter);
    painter.drawTexture(*texture_, localBounds(), color());
}

void Image::paintSlices(Painter& painter) const {
    const Rect size = localBounds();
    const Slices columns = slice(texture_->width(), scale9Grid_->x, scale9Grid_->right(), size.width, scaleX());
    const Slices rows = slice(texture_->height(), scale9Grid_->y, scale9Grid_->bottom(), size.height, scaleY());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawTexture(*texture_, cell(columns.source, rows.source, column, row),
                                cell(columns.target, rows.target, column, row), color());
        }
    }
}

void Image::paintTiles(Painter& painter) const {
    const Point scale{std::abs(scaleX()), std::abs(scaleY())};
    const Point size{localBounds().width * scale.x, localBounds().height * scale.y};
    if (!std::isfinite(size.x + size.y)) return;

    const Painter unscaled = painter.within({.a = 1 / scale.x, .d = 1 / scale.y});
    for (double y = 0; y < size.y; y += texture_->height()) {
        for (double x = 0; x < size.x; x += texture_->width()) {
            const double width = std::min(texture_->width(), size.x - x);
            const double height = std::min(texture_->height(), size.y - y);
            unscaled.drawTexture(*texture_, {0, 0, width, height}, {x, y, width, height}, color());
        }
    }
}

Picture::Picture(gpu::Bitmap pixels)
    : Image(Texture::fromBitmap(pixels)), pixels_(std::make_shared<gpu::Bitmap>(std::move(pixels))) {}

Picture::Picture(const Picture* original) : Image(original->texture()), pixels_(original->pixels_) {}

}  // namespace display
