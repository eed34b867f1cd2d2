#pragma once

#include "platform/controls/Control.h"

namespace display {
class Image;
class Texture;
}  // namespace display

namespace controls {

/// How a picture that keeps its aspect ratio meets a box of another shape. Either way it is centred.
enum class ScaleMode { ShowAll, Cover };

/// A picture as a control. It measures as large as its texture; given only one side, it derives the other from the
/// aspect ratio that it keeps.
class ImageLoader : public Control {
public:
    explicit ImageLoader(display::Texture* source = nullptr);
    ~ImageLoader() override;

    display::Texture* source() const;
    virtual void setSource(display::Texture* source);
    /// On by default. Off, the picture is stretched, sliced or tiled over the whole box.
    bool maintainAspectRatio() const { return maintainAspectRatio_; }
    virtual void setMaintainAspectRatio(bool maintain);
    void setScaleMode(ScaleMode mode) { setAndInvalidate(scaleMode_, mode, Invalid::Styles); }
    const std::optional<display::Rect>& scale9Grid() const;
    virtual void setScale9Grid(std::optional<display::Rect> grid);
    bool tiled() const;
    virtual void setTiled(bool tiled);
    /// The tint that the texture is multiplied by.
    std::uint32_t color() const;
    void setColor(std::uint32_t color);
    /// A negative padding lets the picture reach beyond the box.
    using Control::padding;
    using Control::setPadding;

protected:
    void draw() override;

private:
    Size measure(Size texture);
    void placeImage(Size texture);

    Ref<display::Image> image_;
    bool maintainAspectRatio_ = true;
    ScaleMode scaleMode_ = ScaleMode::ShowAll;
};

}  // namespace controls
