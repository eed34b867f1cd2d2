/*
 * Shows a texture inside a padded box that it measures itself. Drawing first derives the control's
 * size from the texture and the limits, then fits the image into the size actually taken, which
 * may have another shape. Source, aspect ratio and scale mode ask for a new pass, while grid,
 * tiling and tint go straight to the image, as neither step reads them.
 */
#include "platform/controls/ImageLoader.h"

#include "platform/display/Image.h"

namespace controls {

ImageLoader::ImageLoader(display::Texture* source) : image_(add<display::Image>(source)) {
    setTouchableAsWhole();
}

ImageLoader::~ImageLoader() = default;

display::Texture* ImageLoader::source() const {
    return image_->texture();
}

void ImageLoader::setSource(display::Texture* source) {
    if (source == image_->texture()) return;
    image_->setTexture(source);
    invalidate(Invalid::Data);
}

void ImageLoader::setMaintainAspectRatio(bool maintain) {
    setAndInvalidate(maintainAspectRatio_, maintain, Invalid::Styles);
}

const std::optional<display::Rect>& ImageLoader::scale9Grid() const {
    return image_->scale9Grid();
}
void ImageLoader::setScale9Grid(std::optional<display::Rect> grid) {
    image_->setScale9Grid(grid);
}
bool ImageLoader::tiled() const {
    return image_->tiled();
}
void ImageLoader::setTiled(bool tiled) {
    image_->setTiled(tiled);
}
std::uint32_t ImageLoader::color() const {
    return image_->color();
}
void ImageLoader::setColor(std::uint32_t color) {
    image_->setColor(color);
}

void ImageLoader::draw() {
    const Size texture = source() ? Size{source()->width(), source()->height()} : Size{};
    // Both later steps divide by the texture's sides, so an absent or empty texture leaves just
    // the padding.
    if (texture.width <= 0 || texture.height <= 0) {
        return setMeasuredSize({padding().horizontal(), padding().vertical()});
    }
    setMeasuredSize(measure(texture));
    placeImage(texture);
}

Size ImageLoader::measure(Size texture) {
    double scale = 1;
    if (maintainAspectRatio_) {
        const Room limits = room();
        const Extent width = limits[X].inset(padding().horizontal());
        const Extent height = limits[Y].inset(padding().vertical());
        // The maximum can only shrink the picture: a 200 by 100 texture with a maximum width of
        // 150 gets 0.75 and measures 150 by 75.
        const double allowed = std::min({1.0, width.max / texture.width, height.max / texture.height});
        // An explicit width decides before an explicit height, and either one before the limits.
        // This relies on AUTO still counting as unset after the division.
        scale = valueOr(width.fixed / texture.width, valueOr(height.fixed / texture.height, allowed));
    }
    return {texture.width * scale + padding().horizontal(), texture.height * scale + padding().vertical()};
}

void ImageLoader::placeImage(Size texture) {
    const display::Rect box{padding().left, padding().top, std::max(0.0, actualWidth() - padding().horizontal()),
                            std::max(0.0, actualHeight() - padding().vertical())};
    display::Point scale{box.width / texture.width, box.height / texture.height};
    const bool covers = maintainAspectRatio_ && scaleMode_ == ScaleMode::Cover;
    // For a 200 by 100 texture in a 100 by 100 box the scales are 0.5 and 1: ShowAll takes 0.5 and
    // shows 100 by 50, Cover takes 1 and overflows sideways.
    if (maintainAspectRatio_) scale.x = scale.y = covers ? std::max(scale.x, scale.y) : std::min(scale.x, scale.y);

    image_->setUnscaledSize(texture.width, texture.height);
    image_->setScaleXY(scale.x, scale.y);
    image_->setPosition(box.center().x - texture.width * scale.x / 2, box.center().y - texture.height * scale.y / 2);
    // Cover cuts off what overflows; the other cases remove a clip left from an earlier pass.
    setClipRect(covers ? std::optional(box) : std::nullopt);
}

}  // namespace controls
