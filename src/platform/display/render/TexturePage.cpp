/*
 * Brings a page's pixels to the GPU by one of two paths: a page made from pixels uploads its
 * bitmap whole, while a page made from a file reserves room in the page budget and then decodes
 * band by band straight into its texture. `prepare` finishes whatever is left before drawing, and
 * `prepareAhead` does part of the same work early. Both share `texture_`, `decoder_` and
 * `uploaded_`, and only `uploaded_` tells that the texture holds the whole picture.
 */
#include "platform/display/render/TexturePage.h"

#include "platform/display/render/Renderer.h"
#include "platform/gpu/PageBudget.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Device.h"

namespace display {

// The counter is shared by all pages and incremented before use, so 0 is never handed out.
void TexturePage::revise(int width, int height, bool opaque) {
    static std::uint64_t lastRevision = 0;
    width_ = width;
    height_ = height;
    opaque_ = opaque;
    revision_ = ++lastRevision;
}

StoredPage::StoredPage(gpu::Bitmap bitmap) : bitmap_(std::move(bitmap)) {
    revise(bitmap_.width(), bitmap_.height());
}

StoredPage::StoredPage(const gpu::TextureFile& header, std::string file, const Callback<>& onDamaged)
    : file_(std::move(file)), onDamaged_(onDamaged.weak()) {
    revise(header.width, header.height, header.format == gpu::TextureFile::Format::OpaqueRgb);
}

StoredPage::~StoredPage() = default;

gpu::Texture* StoredPage::prepare(Renderer& renderer) {
    if (isDisposed() || width() == 0 || height() == 0) return nullptr;
    if (isPrepared()) {
        if (!file_.empty()) gpu::PageBudget::use(*this);
        return texture_;
    }
    if (decoder_ && texture_ && texture_->isValid()) {
        // Begun ahead, in room reserved then.
        gpu::PageBudget::use(*this);
        return finishDecoding() ? texture_.get() : nullptr;
    }

    // A decoder still here has lost its texture and the bands in it, so decoding restarts from the
    // first band.
    decoder_.reset();
    if (!file_.empty() && !reserveRoom()) {
        // Drawn without it, and asked again in the next frame, when room may have been given back.
        if (!std::exchange(refusedRoom_, true)) {
            runtime::warn(
                fmt::format("a {} x {} texture page finds no room among the decoded pages", width(), height()));
        }
        return nullptr;
    }
    if (file_.empty()) {
        if (!texture_ || !texture_->isValid()) texture_ = renderer.context().createTexture(width(), height());
        // Works in place, so a second run on the same pixels would darken them; `replacePixels`
        // clears the flag for new ones.
        if (!std::exchange(premultiplied_, true)) bitmap_.premultiply();
        texture_->upload(bitmap_);
        uploaded_ = true;
        return texture_;
    }
    startDecoding(renderer);
    return finishDecoding() ? texture_.get() : nullptr;
}

bool StoredPage::prepareAhead(Renderer& renderer, std::size_t& allowance) {
    if (isDisposed() || file_.empty() || width() == 0 || height() == 0 || isPrepared()) return true;
    if (!decoder_ || !texture_ || !texture_->isValid()) {
        // Asking `fits` first keeps this from pushing out another page; without room, the work is
        // left to `prepare`.
        if (!gpu::PageBudget::fits(decodedSize()) || !reserveRoom()) return true;
        startDecoding(renderer);
    }
    const std::size_t bandBytes = static_cast<std::size_t>(width()) * UPLOAD_BAND_ROWS * gpu::Bitmap::CHANNELS;
    while (allowance > 0) {
        // A band that is begun is finished even if it exceeds the allowance: at 1000 pixels wide
        // it takes 256000 bytes, so 600000 allow three bands.
        allowance -= std::min(allowance, bandBytes);
        if (decodeBand() != Step::More) return true;
    }
    return false;
}

bool StoredPage::isPrepared() const {
    return texture_ && texture_->isValid() && uploaded_;
}

bool StoredPage::reserveRoom() {
    return gpu::PageBudget::reserve(*this, decodedSize(), bind(this, &StoredPage::letGo));
}

std::size_t StoredPage::decodedSize() const {
    return static_cast<std::size_t>(width()) * height() * gpu::Bitmap::CHANNELS;
}

void StoredPage::letGo() {
    texture_ = nullptr;
    uploaded_ = false;
    decoder_.reset();
}

/// A band at a time, so that a large page is never held decoded beside its texture.
void StoredPage::startDecoding(Renderer& renderer) {
    if (!texture_ || !texture_->isValid()) texture_ = renderer.context().createTexture(width(), height());
    uploaded_ = false;
    // The decoder reads from `file_` as it goes, so `file_` must stay unchanged until the decoder
    // is gone.
    decoder_ = std::make_unique<gpu::Bitmap::BandDecoder>(file_, UPLOAD_BAND_ROWS);
}

StoredPage::Step StoredPage::decodeBand() {
    const Step step = decoder_->next([this](gpu::Bitmap& band, int top) {
        if (!isOpaque()) band.premultiply();
        texture_->uploadRows(band, top);
    });
    if (step == Step::More) return step;
    decoder_.reset();
    if (step == Step::Done) {
        uploaded_ = true;
        return step;
    }
    runtime::warn(fmt::format("the pixels of a {} x {} texture page are damaged", width(), height()));
    // Copied because `dispose` clears `onDamaged_`; the handler then runs last, with the page
    // already disposed.
    const Callback<> report = onDamaged_;
    dispose();
    report();
    return step;
}

bool StoredPage::finishDecoding() {
    Step step = Step::More;
    while (step == Step::More) step = decodeBand();
    return step == Step::Done;
}

void StoredPage::replacePixels(gpu::Bitmap bitmap) {
    if (!file_.empty() || bitmap.width() != width() || bitmap.height() != height()) {
        throw std::logic_error("Only a page made from pixels takes new pixels, and only of its own size");
    }
    if (isDisposed()) return;
    bitmap_ = std::move(bitmap);
    premultiplied_ = false;
    // The new picture counts as not opaque, whatever the old one was.
    revise(width(), height());
    uploaded_ = false;
}

void StoredPage::dispose() {
    TexturePage::dispose();
    bitmap_ = {};
    decoder_.reset();
    // Swapping with an empty string frees the memory, which `clear` need not do.
    std::string().swap(file_);
    texture_ = nullptr;
    onDamaged_ = nullptr;
    gpu::PageBudget::release(*this);
}

}  // namespace display
