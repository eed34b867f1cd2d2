#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gpu {

/// A picture in main memory: RGBA bytes with straight alpha, top row first.
class Bitmap {
public:
    static constexpr int CHANNELS = 4;
    /// The largest side of a picture that the content may hold, and so of any that is decoded: the content build packs
    /// its pages to the same side (`tools/content/atlas.py`). A larger one is refused from its header, before its
    /// pixels are read, for a page of 8192 pixels a side is 256 MB decoded and may be a file of a few hundred KB.
    static constexpr int MAX_SIDE = 2048;

    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t argb = 0);

    /// Reads a PNG, a JPEG or a texture page. Damaged bytes give nothing.
    static std::optional<Bitmap> decode(std::string_view bytes);
    /// The same, for pixels that are needed only once, as on their way to the GPU: `take` is given the picture a band
    /// at a time, with the row at which the band begins, and the band is overwritten after it returns. A plain PNG
    /// comes in bands of `rows` rows, anything else in one band. False for damaged bytes, which may be found only
    /// after some bands were taken.
    static bool decodeInBands(std::string_view bytes, int rows, const std::function<void(Bitmap& band, int top)>& take);
    bool savePng(const std::string& path) const;

    class BandDecoder;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }

    /// 0xAARRGGBB. Pixels outside the picture read as 0 and ignore writes.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void fill(std::uint32_t argb);

    /// A copy of another size, each pixel of which is the average of those it covers.
    Bitmap resized(int width, int height) const;
    /// Multiplies the colours by their alpha.
    void premultiply();
    /// Divides the colours by their alpha; where alpha is 0 they stay.
    void unpremultiply();

    bool operator==(const Bitmap&) const = default;

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t offsetOf(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * CHANNELS; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

/// Decodes a picture as `Bitmap::decodeInBands` does, one band at each call, so that the work can be spread over
/// several turns. The bytes must stay as they are until it is done.
class Bitmap::BandDecoder {
public:
    enum class Step { More, Done, Damaged };

    BandDecoder(std::string_view bytes, int rows);
    ~BandDecoder();
    BandDecoder(const BandDecoder&) = delete;
    BandDecoder& operator=(const BandDecoder&) = delete;

    /// Hands the next band to `take`. `Done` once the last band has been taken; `Damaged` where the bytes turn out
    /// damaged, from then on.
    Step next(const std::function<void(Bitmap& band, int top)>& take);

private:
    struct Reading;

    std::string_view bytes_;
    int rows_;
    std::unique_ptr<Reading> reading_;
    Step state_ = Step::More;
};

}  // namespace gpu
