#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/gpu/Bitmap.h"

namespace gpu {
class Texture;
struct TextureFile;
}  // namespace gpu

namespace display {

class Renderer;

/// Pixels that can be put on the GPU when they are about to be drawn, and put there again after a context loss.
class TexturePage : public virtual Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether it hides all that lies behind it, so that it can be drawn without blending.
    bool isOpaque() const { return opaque_; }
    /// Differs between any two pictures that pages have held.
    std::uint64_t revision() const { return revision_; }

    /// The pixels on the GPU, with premultiplied alpha; null if there are none to draw.
    virtual gpu::Texture* prepare(Renderer& renderer) = 0;
    /// Does some of the work of `prepare` before the page is first drawn, at most `allowance` bytes of pixels, which
    /// it counts down. True once nothing is left to do ahead: the page is ready, or cannot be made ready ahead.
    virtual bool prepareAhead(Renderer&, std::size_t& /*allowance*/) { return true; }
    virtual void dispose() { disposed_ = true; }
    bool isDisposed() const { return disposed_; }

protected:
    /// Announces a new picture of that size.
    void revise(int width, int height, bool opaque = false);

private:
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    bool disposed_ = false;
    std::uint64_t revision_ = 0;
};

/// A page whose pixels come from main memory. One made from a file keeps only the compressed bytes, and its pixels
/// go to the GPU within the budget of decoded pages (`gpu::PageBudget`): it is let go when others need the room and
/// it was not drawn in the frame, and decoded again when it is next drawn.
class StoredPage final : public TexturePage {
public:
    explicit StoredPage(gpu::Bitmap bitmap);
    /// `onDamaged` is called once if the file's pixels turn out to be damaged when they are first decoded.
    StoredPage(const gpu::TextureFile& header, std::string file, const Callback<>& onDamaged = {});
    ~StoredPage() override;

    gpu::Texture* prepare(Renderer& renderer) override;
    /// A page from a file is decoded a band at a time, into room that the budget has free: a page drawn now is never
    /// let go for one that may be drawn later.
    bool prepareAhead(Renderer& renderer, std::size_t& allowance) override;
    /// Whether its pixels are on the GPU, so that drawing it decodes nothing.
    bool isPrepared() const;
    void dispose() override;
    /// Takes a new picture of the same size, which goes into the same GPU texture when it is next drawn.
    void replacePixels(gpu::Bitmap bitmap);

private:
    /// Half a MB of a page 2048 pixels wide.
    static constexpr int UPLOAD_BAND_ROWS = 64;

    using Step = gpu::Bitmap::BandDecoder::Step;

    bool reserveRoom();
    /// Begins decoding the file into the page's texture.
    void startDecoding(Renderer& renderer);
    Step decodeBand();
    /// Decodes the bands left; false, with the page disposed, where its pixels turn out damaged.
    bool finishDecoding();
    /// Gives the budget back the pixels of a page from a file, which can be decoded again.
    void letGo();
    std::size_t decodedSize() const;

    gpu::Bitmap bitmap_;
    /// A page made from pixels keeps them premultiplied from its first upload on, so that no upload copies them.
    bool premultiplied_ = false;
    bool uploaded_ = false;
    std::string file_;
    Callback<> onDamaged_;
    bool refusedRoom_ = false;
    Ref<gpu::Texture> texture_;
    /// The decoding of the file under way, begun ahead of the first drawing or in it.
    std::unique_ptr<gpu::Bitmap::BandDecoder> decoder_;
};

}  // namespace display
