#pragma once

#include <optional>
#include <string>

#include "platform/core/core.h"
#include "platform/gpu/Bitmap.h"
#include "platform/scene3d/render/codes.h"

namespace gpu {
class Texture;
}

namespace scene3d {

class Context3DResource;

/// A texture of the 3D side. It keeps its pixels only until they are on the GPU, so after a loss of the context its
/// owner has to set them again. A texture page may also be kept as its file, undecoded, until it is wanted.
class TextureResource : public virtual Object {
public:
    /// With a size and no content, it can be rendered into.
    explicit TextureResource(int width = 0, int height = 0) : width_(width), height_(height) {}

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    /// A `SamplerCode::Format`.
    virtual unsigned format() const { return SamplerCode::RGBA; }
    /// False for a mere name, as a scene file gives it; shaders treat such a map as absent.
    virtual bool hasContent() const { return width_ > 0; }

    void setContentFromBitmapData(gpu::Bitmap bitmap);
    /// Reads a texture page, within the budget of decoded pages (`gpu::PageBudget`). Damaged bytes, or a page that
    /// finds no room, give false and change nothing.
    bool setContentFromATF(std::string_view bytes);
    /// Keeps the file of a texture page and reads only its header, which gives the size; the pixels wait for
    /// `decodeKeptFile`, or for the first draw at the latest. Bytes without a sound header give false and change
    /// nothing.
    bool keepATF(std::string bytes);
    bool hasKeptFile() const { return !file_.empty(); }
    /// Decodes a kept file into the pixels that wait for the GPU; true when there was nothing to decode. Damaged
    /// pixels, or a page that finds no room among the decoded pages, give false and leave the texture without content.
    bool decodeKeptFile();

    /// Null once disposed, and from a loss of the context until the content has been set again.
    virtual gpu::Texture* getTexture(Context3DResource& context);
    Event<TextureResource&> contextLost;

    virtual void dispose();

private:
    void onContextChanged();
    /// Room in the budget of decoded pages for pixels of that size, or a warning.
    bool findRoom(int width, int height);

    int width_;
    int height_;
    std::optional<gpu::Bitmap> pending_;
    std::string file_;
    bool awaitingContent_ = false;
    Ref<gpu::Texture> texture_;
};

}  // namespace scene3d
