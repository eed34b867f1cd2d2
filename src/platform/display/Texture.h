#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace gpu {
class Bitmap;
}
namespace runtime {
class Xml;
}

namespace display {

class TexturePage;

/// A picture that images show: a whole page of pixels or a region of one. Making one needs no GPU; the page is
/// uploaded when it is first drawn, and again after the GPU context was lost.
class Texture final : public virtual Object {
public:
    /// `scale` is the number of pixels to a point.
    static Ref<Texture> fromBitmap(gpu::Bitmap bitmap, double scale = 1);
    static Ref<Texture> fromColor(double width, double height, std::uint32_t argb);
    /// From the bytes of a texture page (whose density multiplies the scale), a PNG or a JPEG; null if damaged. A
    /// page's pixels are decoded only when it is first drawn, and `onDamaged` is called if they are damaged then.
    static Ref<Texture> fromFile(std::string bytes, double scale = 1, const Callback<>& onDamaged = {});

    /// `region` and `frame` are in pixels. A frame restores a transparent border that was trimmed off: its position
    /// is minus the trimmed left and top, its size the untrimmed one.
    Texture(TexturePage& page, double scale, const Rect& region, const std::optional<Rect>& frame = {});
    ~Texture() override;

    /// In points, with the frame.
    double width() const { return size_.x; }
    double height() const { return size_.y; }
    double scale() const { return scale_; }

    /// For a texture made `fromBitmap`: shows new pixels of the same size, as a picture painted frame by frame does,
    /// without making a new page or GPU texture.
    void updatePixels(gpu::Bitmap bitmap);

    /// Frees the page's pixels. Every texture of that page keeps its size and draws nothing.
    void dispose();
    bool isDisposed() const;

    TexturePage& page() const { return *page_; }
    /// The part of the texture, in points, that has pixels.
    const Rect& content() const { return content_; }
    /// Where that part lies on the page, from 0 to 1.
    const Rect& coordinates() const { return coordinates_; }

private:
    Ref<TexturePage> page_;
    double scale_;
    Point size_;
    Rect content_;
    Rect coordinates_;
};

using TextureList = std::vector<Ref<Texture>>;

/// The named regions of one page.
class TextureAtlas final : public virtual Object {
public:
    /// `regions` is the root of a region list. A region that does not lie on the page is left out.
    TextureAtlas(Texture& page, const runtime::Xml& regions);

    Texture* texture(const std::string& name) const;
    /// Adds the textures whose names begin with `prefix`.
    void collect(const std::string& prefix, std::map<std::string, Ref<Texture>>& found) const;
    /// The whole page.
    Texture& page() const { return *page_; }
    void dispose() { page_->dispose(); }

private:
    Ref<Texture> page_;
    std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace display
