/*
 * Maps areas of texture pages to sizes in points. Whether it comes from a bitmap, a colour, a file
 * or an atlas, a texture refers to a page and holds its size, the rectangle its pixels fill and
 * their coordinates as fractions of the page. The textures of an atlas share one page, so
 * disposing one of them disposes the page for all.
 */
#include "platform/display/Texture.h"

#include "platform/display/render/TexturePage.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Xml.h"

namespace display {

namespace {

Rect areaOf(const TexturePage& page) {
    return {0, 0, 1.0 * page.width(), 1.0 * page.height()};
}

Ref<Texture> wholePage(TexturePage& page, double scale) {
    return make<Texture>(page, scale, areaOf(page));
}

Rect readRect(const runtime::Xml& element, const std::array<std::string_view, 4>& names) {
    const auto number = [&](int index) { return numbers::fromText(element.attribute(names[index])); };
    return {number(0), number(1), number(2), number(3)};
}

bool liesWithin(const Rect& region, const Rect& page) {
    return !region.isEmpty() && region.x >= 0 && region.y >= 0 && region.right() <= page.width &&
           region.bottom() <= page.height;
}

}  // namespace

Ref<Texture> Texture::fromBitmap(gpu::Bitmap bitmap, double scale) {
    return wholePage(*make<StoredPage>(std::move(bitmap)), scale);
}

Ref<Texture> Texture::fromColor(double width, double height, std::uint32_t argb) {
    // One pixel is enough, as it is stretched over the size set below.
    const auto texture = fromBitmap(gpu::Bitmap(1, 1, argb));
    texture->size_ = {width, height};
    texture->content_ = {0, 0, width, height};
    return texture;
}

Ref<Texture> Texture::fromFile(std::string bytes, double scale, const Callback<>& onDamaged) {
    if (const auto header = gpu::TextureFile::readHeader(bytes)) {
        // The file's density multiplies the scale: at density 2 and scale 1, 100 pixels are 50
        // points.
        return wholePage(*make<StoredPage>(*header, std::move(bytes), onDamaged), scale * header->density);
    }
    auto bitmap = gpu::Bitmap::decode(bytes);
    // Bytes that are neither a texture file nor a decodable bitmap give null.
    return bitmap ? fromBitmap(std::move(*bitmap), scale) : nullptr;
}

void Texture::updatePixels(gpu::Bitmap bitmap) {
    auto* page = dynamic_cast<StoredPage*>(page_.get());
    if (!page) throw std::logic_error("This texture's page cannot take new pixels");
    // The size and the coordinates are not computed again, and other textures on the page change
    // with it.
    page->replacePixels(std::move(bitmap));
}

Texture::Texture(TexturePage& page, double scale, const Rect& region, const std::optional<Rect>& frame)
    : page_(page), scale_(scale) {
    // The frame is the outline before trimming, placed relative to the region. At scale 2, a
    // region of 40 by 30 with the frame (-5, -10, 50, 50) gives a size of 25 by 25 and content of
    // 20 by 15 at (2.5, 5).
    const Rect outline = frame.value_or(Rect{0, 0, region.width, region.height});
    size_ = {outline.width / scale, outline.height / scale};
    content_ = {-outline.x / scale, -outline.y / scale, region.width / scale, region.height / scale};

    // Smoothing would mix the neighbours on the page into a region's outer half pixel.
    const Rect sampled = region == areaOf(page) ? region : region.inflated(-0.5, -0.5);
    // On a page 100 wide, a region from 10 to 30 is sampled from 0.105 to 0.295.
    coordinates_ = Matrix{.a = 1.0 / page.width(), .d = 1.0 / page.height()}.map(sampled);
}

Texture::~Texture() = default;

void Texture::dispose() {
    page_->dispose();
}

bool Texture::isDisposed() const {
    return page_->isDisposed();
}

TextureAtlas::TextureAtlas(Texture& page, const runtime::Xml& regions) : page_(page) {
    for (const runtime::Xml& element : regions.children("SubTexture")) {
        const std::string name = element.attribute("name");
        const Rect region = readRect(element, {"x", "y", "width", "height"});
        const Rect frame = readRect(element, {"frameX", "frameY", "frameWidth", "frameHeight"});
        // A bad region costs only its own entry; `texture` then returns null for that name, unless
        // another element supplies it.
        if (!liesWithin(region, areaOf(page.page()))) {
            runtime::warn("atlas region is not on its page: " + name);
            continue;
        }
        textures_[name] =
            make<Texture>(page.page(), page.scale(), region, frame.isEmpty() ? std::nullopt : std::optional(frame));
    }
}

Texture* TextureAtlas::texture(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureAtlas::collect(const std::string& prefix, std::map<std::string, Ref<Texture>>& found) const {
    // The names are sorted, so those with the prefix follow one another and the first mismatch
    // ends the loop. `insert` keeps an entry that `found` already has, so the atlas collected
    // first wins.
    auto entry = textures_.lower_bound(prefix);
    for (; entry != textures_.end() && entry->first.starts_with(prefix); ++entry) found.insert(*entry);
}

}  // namespace display
