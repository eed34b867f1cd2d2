/*
 * Moves a texture's content from file bytes to decoded pixels to the GPU, holding it in one of
 * these forms at a time. Setters replace the waiting content and drop the GPU texture if the size
 * changes; `getTexture` decodes, creates and uploads whatever is still due. After a context loss
 * the owner is asked for content only if none is waiting here.
 */
#include "platform/scene3d/material/TextureResource.h"

#include "platform/gpu/PageBudget.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Device.h"
#include "platform/scene3d/render/Context3DResource.h"

namespace scene3d {

void TextureResource::setContentFromBitmapData(gpu::Bitmap bitmap) {
    if (bitmap.width() != width_ || bitmap.height() != height_) texture_ = nullptr;
    width_ = bitmap.width();
    height_ = bitmap.height();
    pending_ = std::move(bitmap);
    // Swapping with a temporary frees the storage, which `clear()` may keep.
    std::string().swap(file_);
    awaitingContent_ = false;
}

bool TextureResource::setContentFromATF(std::string_view bytes) {
    const auto header = gpu::TextureFile::readHeader(bytes);
    // Room is reserved before decoding, so a page that does not fit costs no decoding.
    if (!header || !findRoom(header->width, header->height)) return false;
    auto bitmap = gpu::Bitmap::decode(bytes);
    if (bitmap) {
        setContentFromBitmapData(std::move(*bitmap));
    } else if (hasContent()) {
        // The reservation was made for the page that failed, so it is made again for the size
        // still held.
        findRoom(width_, height_);
    } else {
        gpu::PageBudget::release(*this);
    }
    return bitmap.has_value();
}

bool TextureResource::findRoom(int width, int height) {
    if (gpu::PageBudget::reserve(*this, static_cast<std::size_t>(width) * height * gpu::Bitmap::CHANNELS)) return true;
    runtime::warn(fmt::format("a {} x {} texture page finds no room among the decoded pages", width, height));
    return false;
}

bool TextureResource::keepATF(std::string bytes) {
    const auto header = gpu::TextureFile::readHeader(bytes);
    if (!header) return false;
    if (header->width != width_ || header->height != height_) texture_ = nullptr;
    width_ = header->width;
    height_ = header->height;
    pending_.reset();
    file_ = std::move(bytes);
    awaitingContent_ = false;
    return true;
}

bool TextureResource::decodeKeptFile() {
    if (file_.empty()) return true;
    // The file is taken out first, so a damaged one is not decoded again at each draw.
    const std::string file = std::exchange(file_, {});
    auto bitmap = findRoom(width_, height_) ? gpu::Bitmap::decode(file) : std::nullopt;
    if (bitmap) {
        setContentFromBitmapData(std::move(*bitmap));
        return true;
    }
    width_ = 0;
    height_ = 0;
    texture_ = nullptr;
    gpu::PageBudget::release(*this);
    return false;
}

gpu::Texture* TextureResource::getTexture(Context3DResource& context) {
    // Whoever keeps a page undecoded decodes it before it is drawn; this is only the last resort.
    decodeKeptFile();
    if (awaitingContent_ || !hasContent()) return nullptr;
    if (!texture_) {
        texture_ = context.context().createTexture(width_, height_);
        context.contextChanged.add(bind(this, &TextureResource::onContextChanged));
    }
    if (pending_) texture_->upload(*std::exchange(pending_, std::nullopt));
    return texture_;
}

void TextureResource::onContextChanged() {
    if (!texture_ || texture_->isValid()) return;
    texture_ = nullptr;
    // Waiting pixels or a kept file can fill the new texture at the next draw.
    if (pending_ || !file_.empty()) return;
    // Set before the event, because a listener may set the content at once, which clears the flag
    // again. With no listener the texture is simply created anew, as a render target needs.
    awaitingContent_ = !contextLost.empty();
    contextLost.emit(*this);
}

void TextureResource::dispose() {
    if (texture_) texture_->dispose();
    texture_ = nullptr;
    pending_.reset();
    std::string().swap(file_);
    // The size stays, so this flag is what keeps `getTexture` at null until new content arrives.
    awaitingContent_ = true;
    contextLost.removeAll();
    gpu::PageBudget::release(*this);
}

}  // namespace scene3d
